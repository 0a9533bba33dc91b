/*
 * Names the folder after the running test and the process, and leaves making and removing it to
 * ScratchDataFolder.
 */
#pragma once
// A fresh data folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/ScratchDataFolder.h"

struct TempDataFolder : ScratchDataFolder {
  TempDataFolder() : ScratchDataFolder(PathForThisTest()) {}

  std::filesystem::path operator/(const std::string& name) const { return path / name; }

 private:
  // Call this only while a test runs: current_test_info is null otherwise, and it is dereferenced
  // here.
  static std::filesystem::path PathForThisTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("pottery-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
  }
};

#pragma once
// A fresh data folder for one test, removed afterwards.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

struct TempDataFolder {
  std::filesystem::path path;

  TempDataFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() /
           ("pottery-test-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    plat::DataFolder::SetOverride(path);
    plat::Preferences::UseFile({});
  }
  ~TempDataFolder() {
    plat::Preferences::UseFile({});
    plat::DataFolder::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

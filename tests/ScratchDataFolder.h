#pragma once
// A data folder made afresh at `path` and made the game's, the preferences store closed before
// and after; removed at the end. Tests (TempDataFolder) and benchmark programs (RunFolder)
// stand on it.
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

class ScratchDataFolder {
 public:
  explicit ScratchDataFolder(std::filesystem::path folder) : path(std::move(folder)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    plat::DataFolder::SetOverride(path);
    plat::Preferences::UseFile({});
  }
  ~ScratchDataFolder() {
    plat::Preferences::UseFile({});
    plat::DataFolder::SetOverride({});
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  const std::filesystem::path path;
};

#pragma once
// Set-up every benchmark program shares: a data folder of its own for the run, and the
// generated art.
//
//   const bench::RunFolder folder("collection");   // the game's data folder until the end
//   plat::Assets::SetDirectory(bench::AssetFolder());
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/DataFolder.h"
#include "tests/ScratchDataFolder.h"

namespace bench {

// pottery-bench-<program>-<process> under `base` (the temporary folder by default), made
// afresh and made the game's data folder, the preferences store closed before and after;
// removed at the end.
class RunFolder : public ScratchDataFolder {
 public:
  explicit RunFolder(std::string_view program, const std::filesystem::path& base = std::filesystem::temp_directory_path())
      : ScratchDataFolder(base / ("pottery-bench-" + std::string(program) + "-" + std::to_string(::getpid()))), root(path) {}

  // Makes the subfolder `name` the data folder and gives its path.
  std::filesystem::path Use(const std::string& name) const {
    const std::filesystem::path folder = root / name;
    std::filesystem::create_directories(folder);
    plat::DataFolder::SetOverride(folder);
    return folder;
  }

  const std::filesystem::path& root;
};

// The generated art: POTTERY_ASSETS where it is set, else the build's own.
inline std::filesystem::path AssetFolder() {
  if (const char* env = std::getenv("POTTERY_ASSETS"); env && *env) return env;
  return POTTERY_BENCH_ASSETS;
}

}  // namespace bench

#pragma once
// A fresh engine context for one measured run that still draws with the game's art and keeps
// the benchmark's own data folder. Both are engine state, so a context made afresh would start
// without them: the scenes would draw with blank stand-in textures (cheap, and not what a
// player sees) and read and write the player's real data folder.
//
//   const bench::FreshContext context(1234);   // a fixed seed; art and data folder carried over
//   const bench::ErrorWatch errors;              // ... build the scene, warm it up ...
//   errors.ExitIfAny("the making scene");        // its figures would be of some other scene
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Assets.h"
#include "platform/storage/DataFolder.h"

namespace bench {

class FreshContext {
 public:
  explicit FreshContext(uint32_t seed) : assets_(plat::Assets::Directory()), data_(plat::DataFolder::Path()), context_(seed) {
    plat::Assets::SetDirectory(assets_);
    plat::DataFolder::SetOverride(data_);
  }

 private:
  const std::filesystem::path assets_, data_;  // taken from the context this one replaces
  plat::EngineContext context_;
};

// The first error logged while it lives: a texture, sound or setting that failed to load makes
// the run measure a cheaper scene than the player's.
class ErrorWatch {
 public:
  ErrorWatch()
      : id_(plat::Debug::AddLogListener([this](plat::LogType type, std::string_view message) {
          if (first_.empty() && (type == plat::LogType::Error || type == plat::LogType::Exception)) first_ = message;
        })) {}
  ~ErrorWatch() { plat::Debug::RemoveLogListener(id_); }
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;

  void ExitIfAny(const char* what) const {
    if (first_.empty()) return;
    std::fprintf(stderr, "benchmark: %s logged an error, so its figures would mislead: %s\n", what, first_.c_str());
    std::exit(1);
  }

 private:
  std::string first_;
  const int id_;
};

}  // namespace bench

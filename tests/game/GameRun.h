#pragma once
// The game run through its command line on a data folder, in this process and offscreen, the
// way a player's start runs it: every scene registered, the first one the splash unless the
// arguments name another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/engine/Debug.h"
#include "platform/net/Reachability.h"
#include "platform/render/Assets.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/Files.h"
#include "tests/TempDataFolder.h"

// Runs the game on the folder with a script; the exit code, with every log line in `log` (an
// exception escaping a component marked "[exception]"). `afterRun` looks at the world the run
// leaves.
inline int RunGame(const TempDataFolder& folder, const std::string& script, std::string& log,
                   const std::vector<std::string>& extra = {}, const std::function<void(plat::World&)>& afterRun = {}) {
  using namespace plat;
  const std::filesystem::path file = folder.path.string() + "-script.txt";
  EXPECT_TRUE(Files::WriteTextAtomic(file, script));
  const int listener = Debug::AddLogListener(
      [&](LogType type, std::string_view m) { log += (type == LogType::Exception ? "[exception] " : "") + std::string(m) + "\n"; });
  Debug::SetEcho(false);
  Reachability::SetOverride(false);  // nothing from the network: the cached files are all there is
  Assets::SetDirectory(POTTERY_ASSETS);
  int code = -1;
  {
    World world;
    Cobalune::Pottery::Scenes::RegisterAll(world);
    const std::string dir = folder.path.string(), run = file.string();
    std::vector<const char*> argv = {"pottery", "--headless", "--run", run.c_str(), "--data-dir", dir.c_str(), "--frame-time", "0.25"};
    for (const std::string& e : extra) argv.push_back(e.c_str());
    std::string error;
    const auto options = ParseCommandLine(int(argv.size()), argv.data(), error);
    EXPECT_TRUE(options) << error;
    if (options) {
      Application app(*options);
      code = app.Run(world, Cobalune::Pottery::Scenes::kSplash);
      if (afterRun) afterRun(world);
    }
  }
  Reachability::SetOverride(std::nullopt);
  RemoteSettings::Reset();
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
  std::filesystem::remove(file);
  return code;
}

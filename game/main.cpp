// The game's entry point: options, assets, scenes, then the frame loop.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "game/ExportCommand.h"
#include "game/GameConfig.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Assets.h"

namespace {

// Generated art lives beside the program, in assets/ (or where POTTERY_ASSETS says).
std::filesystem::path AssetFolder(const char* argv0) {
  if (const char* env = std::getenv("POTTERY_ASSETS"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path program = ec ? std::filesystem::absolute(argv0, ec) : self;
  return program.parent_path() / "assets";
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = plat::ParseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pottery: %s\n%s", error.c_str(), plat::UsageText(argv[0]).c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(plat::UsageText(argv[0]).c_str(), stdout);
    return 0;
  }
  // Owns the engine's state for the whole program, like SDL_Init ... SDL_Quit.
  plat::EngineContext engine(options->seed != 0 ? options->seed : uint32_t(::getpid()));
  plat::Assets::SetDirectory(AssetFolder(argv[0]));
  Cobalune::Pottery::LoadAppConfig();
  if (!options->exportPot.empty()) return Cobalune::Pottery::RunExportCommand(*options);
  plat::World world;
  Cobalune::Pottery::Scenes::RegisterAll(world);
  Cobalune::Pottery::Scenes::RegisterScenarios();
  plat::Application app(*options);
  return app.Run(world, Cobalune::Pottery::Scenes::kSplash);
}

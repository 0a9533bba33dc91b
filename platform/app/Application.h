#pragma once
// The application: chooses a backend, opens it, loads the first scene and runs the frame loop.
//
//   window     SDL2 window with an OpenGL 3.3 core context; how a person plays
//   offscreen  the same renderer with no display (SDL's offscreen driver); --headless
//   null       no GL at all; logic only
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/World.h"

namespace plat {

enum class BackendKind { Window, Offscreen, Null };

struct AppOptions {
  BackendKind backend = BackendKind::Window;
  long frames = -1;        // stop after this many frames; -1 runs until the window closes
  std::string screenshot;  // PNG of the last frame
  std::string scene;       // first scene; empty for the game's own
  std::string dataDir;
  std::string remoteSettings;  // an http(s) address or a file; empty: the cached document only
  int width = 540;
  int height = 960;
  float frameSeconds = 0;  // fixed frame duration; 0: real time in a window, 1/60 otherwise
  uint32_t seed = 0;       // 0: from the clock
  std::string runScript;   // a scenario file to run (see Scenario.h), then exit
  std::string frameTimes;  // each frame's wall-clock milliseconds, written here at the end
  bool autoplay = false;   // run the game's built-in "autoplay" scenario, then exit
  bool help = false;
  // Taking a pot out of the game (--export POT --out FILE): no window, no game.
  std::string exportPot;
  std::string exportOut;
  float heightMm = 120;  // a print's height
  float wallMm = 3;      // and its wall thickness
  // A command-line tool that draws (an export), not the game: the run reads the data folder but
  // takes no hold on it and starts none of the game's stores and services (preferences, remote
  // settings); it ends when the tool calls plat::Quit.
  bool tool = false;
};

class DrawList;

// The layers over the GUI, bottom to top: the ad overlays (banners, a full-screen ad), then the
// toasts, so a message that arrives with a full-screen ad is still read.
void DrawTopLayers(DrawList& list, int width, int height);

// Parses the command line. Gives nothing and sets `error` for an unknown or malformed option.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error);
std::string UsageText(std::string_view program);

// The exit code of a game that could not have its data folder: another game holds it, or it
// cannot be made or locked.
inline constexpr int kExitDataFolderUnusable = 3;

class Application {
 public:
  explicit Application(AppOptions options) : options_(std::move(options)) {}
  // Runs until the window closes, the frame count is reached, the game quits (plat::Quit) or a
  // scenario ends. Returns the exit code.
  int Run(World& world, std::string_view firstScene);

 private:
  AppOptions options_;
};

}  // namespace plat

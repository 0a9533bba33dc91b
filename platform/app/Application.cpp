/*
 * Reads the command line into options and runs the game from them: it prepares the data folder and
 * the drawing backend, loads the first scene, then repeats frames until something ends the run. In
 * each turn of the loop events come in first, a scenario may then add its input, the registered
 * steps run in order with one shared frame time, and the picture is presented. The overlay draw
 * list links the steps: the render hook fills it with the interface, ads and toasts are added
 * after that, and it is emptied once rendered. The exit code gathers the outcome of a script, a
 * screenshot and the timing file.
 */
#include "platform/app/Application.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "platform/app/App.h"
#include "platform/app/Backend.h"
#include "platform/app/FrameTimes.h"
#include "platform/app/Scenario.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Random.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/render/DrawList.h"
#include "platform/render/Readback.h"
#include "platform/render/ScreenSampler.h"
#include "platform/services/Audio.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/AdKits.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"

namespace plat {

namespace {

// Succeeds only when the whole text is one number: "12" passes, while "12x" stops at the x and
// fails, as does empty text. On such a partial match `out` has already been set to 12, so callers
// must not use it after a false result.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

// Splits at the first x: "540x960" is cut at index 3 into 540 and 960. A second x, as in
// "540x960x2", leaves "960x2" for the height, which is refused. Either side may have been written
// when this returns false, so the caller drops the options altogether.
bool ParseSize(std::string_view text, int& w, int& h) {
  const size_t x = text.find('x');
  return x != std::string_view::npos && ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= 8192 && h <= 8192;
}

// Reads back the frame the backend holds at the moment of the call. A backend that draws nothing
// hands back no pixels, which counts as a failure like a failed write, so a run asked for a
// picture does not end with code 0 without one.
bool SaveFrame(Backend& backend, const std::string& path) {
  Image image;
  image.pixels = backend.ReadFrame(image.width, image.height);
  if (image.pixels.empty()) {
    Debug::LogError("No picture to save: this backend draws nothing");
    return false;
  }
  std::string error;
  if (!Files::WriteBytesAtomic(path, EncodePng(image), &error)) {
    Debug::LogError("Cannot save the screenshot: " + error);
    return false;
  }
  Debug::Log("Screenshot saved to " + path);
  return true;
}

// The exit code of a scripted run, with its outcome in the log.
int Conclude(const Scenario& scenario, Scenario::Next outcome) {
  // Any outcome other than Failed ends up as code 0, so callers come here only once the script is
  // over, not while it still asks for frames.
  if (outcome == Scenario::Next::Failed) {
    Debug::LogError(scenario.error());
    return 1;
  }
  Debug::Log(scenario.source() + ": all " + std::to_string(scenario.steps().size()) + " steps passed");
  return 0;
}

// Prints the reason itself when there is no scenario, so the caller has only to leave. With both
// options set the built-in scenario would win, but ParseCommandLine refuses that pair.
std::optional<Scenario> LoadScenario(const AppOptions& options) {
  std::string error;
  std::optional<Scenario> scenario = options.autoplay ? Scenario::BuiltIn(Scenario::kAutoplay, error)
                                                      : Scenario::Load(options.runScript, error);
  if (!scenario) std::fprintf(stderr, "pottery: %s\n", error.c_str());
  return scenario;
}

// The frame's services after the backend's events (and a script's input), in frame order.
void RegisterFrameServices(FrameSteps& frame, World& world, Backend& backend, const bool drawing) {
  // The steps below keep references to the input, the world and the backend, so they must be
  // cleared before any of these goes away; FrameServices sees to that.
  InputState& input = Input::State();
  frame.Add("ad kit events", [](float) { ads::Kits::DeliverEvents(); });           // before any game code of the frame
  frame.Add("ad simulation", [](float dt) { ads::Simulation::Step(dt); });         // unscaled: ads go on while the game is paused
  // Comes before the world's step, so game code sees the pointer and keys as the overlay left
  // them.
  frame.Add("ad overlay", [&input](float dt) { ads::Overlay::Step(input, dt); });  // a full-screen ad takes the pointer and keys
  frame.Add("http", [](float) { Http::Step(); });  // before the routines, so they resume in the frame a request finished
  frame.Add("world", [&world](float dt) { world.StepFrame(dt); });
  frame.Add("toasts", [](float dt) { Toast::Step(dt); });  // unscaled: toasts go on while the game is paused
  frame.Add("audio", [](float dt) { Audio::Step(dt); });   // after the frame's scene loads, so a track both scenes play goes on
  // The world's render hook has already put the interface into the list; ads and toasts join it
  // here. Clearing it after rendering keeps this frame's shapes out of the next one.
  frame.Add("top layers", [&input, &backend, drawing](float) {
    if (drawing) DrawTopLayers(OverlayDrawList(), input.screen.width, input.screen.height);
    backend.RenderOverlay(OverlayDrawList());
    OverlayDrawList().Clear();
  });
  // Follows the top layers, so the block is read after the overlay has been rendered. At most one
  // request is served a frame.
  frame.Add("screen sampler", [&backend](float) {
    if (const auto area = ScreenSampler::TakeRequest()) {
      ScreenSampler::Block& block = ScreenSampler::Served();
      block.area = *area;
      backend.ReadBlock(area->x, area->y, area->width, area->height, block.rgba);
    }
  });
  frame.Add("readback", [](float) { Readback::FinishFrame(); });  // keeps the finished frame when game code asked for it
  frame.Add("opened addresses", [](float) { Url::ReapFinished(); });
}

// The services a run registered leave the context with the run, on every way out.
struct FrameServices {
  explicit FrameServices(FrameSteps& registered) : steps(registered) {}
  ~FrameServices() { steps.Clear(); }
  FrameSteps& steps;
};

}  // namespace

// Written by hand beside ParseCommandLine: a new option there needs its own line here, or --help
// will not mention it.
std::string UsageText(std::string_view program) {
  std::string text = "Usage: " + std::string(program) + " [options]\n";
  text +=
      "  --headless            draw offscreen, with no window (frames default to 1/60 s)\n"
      "  --backend NAME        window, offscreen or null (no drawing at all)\n"
      "  --frames N            stop after N frames\n"
      "  --screenshot FILE     save the last frame as a PNG picture\n"
      "  --scene NAME          start in this scene\n"
      "  --data-dir DIR        keep the game's files in DIR\n"
      "  --remote-settings SRC read remote settings from SRC, an http(s) address or a file\n"
      "  --size WxH            window size in pixels (default 540x960)\n"
      "  --frame-time SECONDS  fixed duration of every frame\n"
      "  --seed N              seed of the random source\n"
      "  --frame-times FILE    write how long each frame took (number and milliseconds a line)\n"
      "  --run SCRIPT          run the steps of a scenario script, then exit (0 when all passed)\n"
      "  --autoplay            run the game's built-in scenario, then exit\n"
      "  --export POT --out FILE\n"
      "                        write the pot of that name from the collection of the data folder\n"
      "                        to FILE, with no window: .stl a solid for 3D printing, .glb a glTF\n"
      "                        model with its design and colour, .gif a picture of it turning\n"
      "  --height-mm H         a print's height in millimetres (default 120)\n"
      "  --wall-mm W           a print's wall thickness in millimetres (default 3)\n"
      "  --help                show this text\n";
  return text;
}

// Stops at the first bad option with `error` set and no options returned. When an option is
// repeated, the last one wins; --headless and --backend write the same field, so the later of
// those two decides as well.
std::optional<AppOptions> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves `i` onto the value, so the loop's own step goes past it. The next word is taken
    // whatever it looks like: in "--scene --headless" the scene's name becomes "--headless" and
    // the backend stays as it was.
    const auto value = [&](std::string_view& out) {
      // An empty value (an unset variable in a script) would silently mean the default: the
      // player's own data folder for --data-dir, a game instead of a script for --run.
      if (i + 1 >= argc || argv[i + 1] == nullptr || argv[i + 1][0] == '\0') {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    // Only noted here, so the rest of the line is still checked: "--help" followed by an unknown
    // option gives the error, not the help.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.backend = BackendKind::Offscreen;
    } else if (arg == "--backend") {
      if (!value(v)) return std::nullopt;
      if (v == "window") o.backend = BackendKind::Window;
      else if (v == "offscreen") o.backend = BackendKind::Offscreen;
      else if (v == "null") o.backend = BackendKind::Null;
      else {
        error = "unknown backend '" + std::string(v) + "' (window, offscreen or null)";
        return std::nullopt;
      }
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frames) || o.frames < 1) {
        error = "--frames needs a positive whole number, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--screenshot") {
      if (!value(v)) return std::nullopt;
      o.screenshot = v;
    } else if (arg == "--scene") {
      if (!value(v)) return std::nullopt;
      o.scene = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--remote-settings") {
      if (!value(v)) return std::nullopt;
      o.remoteSettings = v;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size needs WIDTHxHEIGHT, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--frame-time") {
      if (!value(v)) return std::nullopt;
      // The range is written as a negated "inside" test because the parser also accepts "nan", for
      // which every comparison is false; testing for "outside" would let it through. The
      // millimetre options below are tested the same way.
      if (!ParseNumber(v, o.frameSeconds) || !(o.frameSeconds > 0 && o.frameSeconds <= 1)) {
        error = "--frame-time needs seconds between 0 and 1, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else if (arg == "--frame-times") {
      if (!value(v)) return std::nullopt;
      o.frameTimes = v;
    } else if (arg == "--run") {
      if (!value(v)) return std::nullopt;
      o.runScript = v;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--export") {
      if (!value(v)) return std::nullopt;
      o.exportPot = v;
    } else if (arg == "--out") {
      if (!value(v)) return std::nullopt;
      o.exportOut = v;
    } else if (arg == "--height-mm" || arg == "--wall-mm") {
      if (!value(v)) return std::nullopt;
      float& size = arg == "--height-mm" ? o.heightMm : o.wallMm;
      if (!ParseNumber(v, size) || !(size > 0 && size <= 10000)) {
        error = std::string(arg) + " needs millimetres above 0 and up to 10000, not '" + std::string(v) + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
  }
  // Combinations are judged after the whole line has been read, so the order of the options does
  // not matter.
  if (!o.runScript.empty() && o.autoplay) {
    error = "--run and --autoplay cannot be combined";
    return std::nullopt;
  }
  if (o.exportPot.empty() != o.exportOut.empty()) {
    error = "--export and --out go together: the pot's name and the file to write";
    return std::nullopt;
  }
  // A frame count above 0 is the sign that --frames was given, since parsing accepts nothing below
  // 1.
  if (!o.exportPot.empty() && (!o.runScript.empty() || o.autoplay || o.frames > 0 || !o.screenshot.empty() || !o.scene.empty())) {
    error = "--export runs no game: it does not go with --run, --autoplay, --frames, --screenshot or --scene";
    return std::nullopt;
  }
  // A frame limit could end the loop in Run before the script had reached an outcome, and the exit
  // code would still be 0.
  if ((!o.runScript.empty() || o.autoplay) && (o.frames > 0 || !o.screenshot.empty())) {
    error = "--frames and --screenshot do not go with a scenario: its steps run the frames and take the pictures";
    return std::nullopt;
  }
  return o;
}

void DrawTopLayers(DrawList& list, int width, int height) {
  ads::Overlay::Draw(list, width, height);
  // The controls are looked up only while a toast shows, which keeps clear of them.
  if (Toast::Current()) Toast::Draw(list, width, height, ui::Canvas::ControlRects());
}

// Returns 0 for a good run, 2 for a scenario that cannot be loaded, kExitDataFolderUnusable when
// the folder cannot be held, and 1 for other failures. Locals are destroyed in reverse order, so
// where each is declared matters: the steps go before the backend, and the backend before the
// store is closed and the folder released.
int Application::Run(World& world, std::string_view firstScene) {
  std::optional<Scenario> scenario;
  // Loaded before the folder is touched, so a bad script ends the run without side effects there.
  if (!options_.runScript.empty() || options_.autoplay) {
    scenario = LoadScenario(options_);
    if (!scenario) return 2;
  }
  // Viewers and browsers open only for a person at a window; every other run records them.
  const bool desktop = options_.backend == BackendKind::Window && !scenario && !options_.tool;
  ShareSheet::SetMode(desktop ? ShareSheet::Mode::Desktop : ShareSheet::Mode::Record);
  Url::SetMode(desktop ? Url::Mode::Launch : Url::Mode::Record);
  App::ClearQuit();

  // Has to come before the hold is taken, so that the hold is on the folder the player named.
  if (!options_.dataDir.empty()) DataFolder::SetOverride(options_.dataDir);
  // Before anything reads or writes the folder: a second game on it writes nothing at all. A
  // tool only reads it, so it runs beside a game that holds it.
  std::optional<DataFolder::Hold> hold;
  if (!options_.tool) {
    std::string why;
    hold = DataFolder::Hold::Take(why);
    if (!hold) {
      const std::string message = "The game cannot start: " + why + ".";
      Debug::LogError(message);
      if (options_.backend == BackendKind::Window) ShowStartFailure(message);
      return kExitDataFolderUnusable;
    }
  }
  // Destroyed before the hold, on every way out: the store is closed while the folder is ours.
  struct StoreClosing {
    ~StoreClosing() { Preferences::Close(); }
  } const closeStoreFirst;
  // A seed of 0 stands for none, and the random source then keeps the state it already has.
  if (options_.seed != 0) Random::Seed(options_.seed);
  // The clean-up removes files, so it is left to runs that hold the folder; a tool has taken no
  // hold.
  if (!options_.tool) {
    DataFolder::RemoveLeftoverTemporaries(std::chrono::minutes(10));
    if (!Preferences::Available()) Toast::Show("Your coins and settings cannot be read; nothing is saved in this run");
    RemoteSettings::Start(options_.remoteSettings);  // the cached document at once, a fresh one later
  }

  std::unique_ptr<Backend> backend = options_.backend == BackendKind::Null
                                         ? MakeNullBackend()
                                         : MakeSdlBackend(options_.backend == BackendKind::Offscreen);
  std::string error;
  if (!backend->Open(options_, error)) {
    std::fprintf(stderr, "pottery: %s\n", error.c_str());
    return 1;
  }
  const bool drawing = backend->drawsPixels();
  // Draws the world first and then collects the interface in the overlay list, which the "top
  // layers" step renders later in the frame. The hook refers to this function's own backend.
  world.hooks().render = [&backend, drawing](World&) {
    backend->Render();
    if (drawing) ui::Canvas::DrawAll(OverlayDrawList());
  };
  gui::Install(world);

  OverlayDrawList().Clear();  // whatever was drawn before this run points at textures that may be gone
  InputState& input = Input::State();
  backend->PumpEvents(input);  // screen size before the first scene wakes
  const std::string scene = options_.scene.empty() ? std::string(firstScene) : options_.scene;
  if (!world.LoadSceneNow(scene)) {
    std::fprintf(stderr, "pottery: there is no scene called '%s'\n", scene.c_str());
    return 1;
  }

  // Real time is kept for play at a window. A scenario or a given frame time gets equal frames
  // instead, so its course does not hang on the machine's speed; without --frame-time these last
  // 1/60 s, about 0.0167.
  const bool realTime = options_.backend == BackendKind::Window && options_.frameSeconds == 0 && !scenario;
  const float fixedFrame = options_.frameSeconds > 0 ? options_.frameSeconds : 1.0f / 60.0f;
  // The result is dropped on purpose: measuring starts again here, so the first real-time frame
  // does not count the time spent loading.
  backend->ElapsedSeconds();
  const bool timing = !options_.frameTimes.empty();
  FrameTimes frameTimes;
  if (timing) frameTimes.Start();
  int exitCode = 0;
  const FrameServices services(EngineContext::Current().frame());
  RegisterFrameServices(services.steps, world, *backend, drawing);
  // A negative limit runs until something else stops the loop; with a limit of 3, frames 1, 2 and
  // 3 are run.
  for (long frame = 1; options_.frames < 0 || frame <= options_.frames; ++frame) {
    // False means the window was closed. A script still under way is then told so, and its answer
    // decides the exit code.
    if (!backend->PumpEvents(input)) {
      if (scenario) exitCode = Conclude(*scenario, scenario->Ended("the window was closed"));
      break;
    }
    if (scenario) {  // the script drives the frames: its input, and whether one more is run
      const Scenario::Next next = scenario->BeforeFrame(world, input, fixedFrame);
      if (next != Scenario::Next::Frame) {
        exitCode = Conclude(*scenario, next);
        break;
      }
    }
    // A stall (a dragged window, a breakpoint) counts as a tenth of a second at most.
    const float dt = realTime ? std::min(backend->ElapsedSeconds(), 0.1f) : fixedFrame;
    services.steps.Run(dt);
    if (scenario) scenario->AfterFrame([&backend](int& width, int& height) { return backend->ReadFrame(width, height); });
    // Only the frame that reaches the limit is saved, and before it is presented. A failure ends
    // the run at once with code 1.
    if (frame == options_.frames && !options_.screenshot.empty() && !SaveFrame(*backend, options_.screenshot)) {
      exitCode = 1;
      break;
    }
    backend->Present();
    if (timing) frameTimes.Lap();
    // Looked at after the steps and Present, so the frame in which the game asked to quit is
    // finished and shown.
    if (App::QuitRequested()) {
      if (scenario) exitCode = Conclude(*scenario, scenario->Ended("the game quit"));
      break;
    }
  }
  world.hooks().render = nullptr;
  world.hooks().gui = nullptr;
  // A failed write turns only a good result into 1; a code already set by a script or the
  // screenshot is kept.
  if (timing && !frameTimes.Write(options_.frameTimes, &error)) {
    Debug::LogError("Cannot write the frame times: " + error);
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace plat

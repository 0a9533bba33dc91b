// The workshop through the real offscreen backend (SDL's offscreen driver, OpenGL 3.3 core on
// Mesa): the making scene's whole frame while the pointer shapes the pot against a frame that only
// clears and swaps, at 540 x 960 and 1080 x 1920; the same frames in a real X window against
// offscreen, where xvfb-run is installed; heap allocations per shaping frame (with the allocating
// call sites when there are any; every mesh of the pot is rebuilt inside that frame, so a second
// one is counted with the first), and start-up to the splash scene's first frame against a bare
// window's first frame.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <execinfo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/engine/EngineContext.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/FreshContext.h"
#include "bench/GoalReporter.h"
#include "game/GameConfig.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/app/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/Readback.h"
#include "platform/render/ScreenSampler.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"
#include "platform/services/ads/AdKits.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"

// ---- allocation call sites ----------------------------------------------------------------------
// AllocationCounter counts the C++ heap and the C heap (SDL, Mesa's llvmpipe, libcurl) apart.
// While tracing is on, each allocation's call stack is kept in a fixed table that itself
// allocates nothing.

namespace {

thread_local bool t_inside = false;  // backtrace() may allocate on its first call

constexpr int kDepth = 28;
struct Site {
  uint64_t hash = 0;
  bool cxx = false;
  int depth = 0;
  void* frames[kDepth] = {};
  long count = 0;
  size_t bytes = 0;
};
constexpr int kSites = 512;
Site g_sites[kSites];
std::atomic_flag g_sitesLock = ATOMIC_FLAG_INIT;
std::atomic<long> g_untracedSites{0};

void Trace(bool cxx, size_t size) {
  if (t_inside) return;
  t_inside = true;
  void* frames[kDepth];
  const int depth = backtrace(frames, kDepth);
  uint64_t hash = cxx ? 1469598103934665603ull : 1099511628211ull;
  for (int i = 2; i < depth; ++i) hash = (hash ^ uint64_t(uintptr_t(frames[i]))) * 1099511628211ull;
  while (g_sitesLock.test_and_set(std::memory_order_acquire)) {
  }
  bool placed = false;
  for (int probe = 0; probe < kSites; ++probe) {
    Site& s = g_sites[(hash + uint64_t(probe)) % kSites];
    if (s.count == 0) {
      s.hash = hash;
      s.cxx = cxx;
      s.depth = depth;
      std::memcpy(s.frames, frames, sizeof(void*) * size_t(depth));
    }
    if (s.hash == hash) {
      ++s.count;
      s.bytes += size;
      placed = true;
      break;
    }
  }
  if (!placed) g_untracedSites.fetch_add(1, std::memory_order_relaxed);
  g_sitesLock.clear(std::memory_order_release);
  t_inside = false;
}

}  // namespace

namespace {

using namespace plat;
namespace Scenes = Cobalune::Pottery::Scenes;

constexpr float kFrame = 1.0f / 60;  // the fixed frame of --headless runs
constexpr int kWidth = 540, kHeight = 960;
constexpr int kWarmFrames = 400;

std::filesystem::path g_assets;
std::string g_self;  // this program, for the fresh-process start-up runs

// Allocations of each stage of the frame, summed over the measured frames.
enum Stage { kPre, kStep, kCameras, kCanvas, kOverlay, kPresent, kStageCount };
constexpr const char* kStageNames[kStageCount] = {
    "events, ads, http",   "world step (no drawing)",           "backend Render (cameras)",
    "ui::Canvas::DrawAll", "toasts, ad overlay, RenderOverlay", "readback, Present"};
using Clock = std::chrono::steady_clock;

// Allocations (while `on`) and seconds of each stage.
struct StageCounts {
  std::array<long, kStageCount> cxx{}, c{};
  std::array<double, kStageCount> seconds{};
  bool on = false;
  long markNew = 0, markMalloc = 0;
  Clock::time_point markTime;
  void Mark() {
    markNew = g_allocations.load(std::memory_order_relaxed);
    markMalloc = g_cHeapCalls.load(std::memory_order_relaxed);
    markTime = Clock::now();
  }
  void Add(Stage s) {
    const long n = g_allocations.load(std::memory_order_relaxed), m = g_cHeapCalls.load(std::memory_order_relaxed);
    const Clock::time_point now = Clock::now();
    if (on) cxx[s] += n - markNew, c[s] += m - markMalloc;
    seconds[s] += std::chrono::duration<double>(now - markTime).count();
    markNew = n, markMalloc = m, markTime = now;
  }
};
StageCounts g_stages;

// The two sizes the making frame is judged at: the game's default window and its double.
struct FrameSize {
  int width, height;
};
constexpr FrameSize kDefaultSize{kWidth, kHeight};
constexpr FrameSize kLargeSize{2 * kWidth, 2 * kHeight};

AppOptions BackendOptions(FrameSize size, bool offscreen) {
  AppOptions o;
  o.backend = offscreen ? BackendKind::Offscreen : BackendKind::Window;
  o.width = size.width;
  o.height = size.height;
  return o;
}
AppOptions OffscreenOptions() { return BackendOptions(kDefaultSize, true); }

std::unique_ptr<Backend> OpenBackend(FrameSize size = kDefaultSize, bool offscreen = true) {
  std::unique_ptr<Backend> backend = MakeSdlBackend(offscreen);
  std::string error;
  if (!backend->Open(BackendOptions(size, offscreen), error)) {
    std::fprintf(stderr, "bench_workshop: %s\n", error.c_str());
    std::exit(1);
  }
  return backend;
}

// What Application::Run does before its first frame, for the given scene.
void StartWorld(World& world, Backend& backend, const char* scene) {
  world.hooks().render = [&backend](World&) {
    g_stages.Add(kStep);
    backend.Render();
    g_stages.Add(kCameras);
    ui::Canvas::DrawAll(OverlayDrawList());
    g_stages.Add(kCanvas);
  };
  gui::Install(world);
  backend.PumpEvents(Input::State());
  if (!world.LoadSceneNow(scene)) {
    std::fprintf(stderr, "bench_workshop: no scene %s\n", scene);
    std::exit(1);
  }
}

void StopWorld(World& world) {
  world.hooks().render = nullptr;
  world.hooks().gui = nullptr;
}

// One frame of Application::Run's loop (no scenario, no screenshot). `script` sets the input
// after the backend's events, as a scenario does.
template <class Script>
void Frame(World& world, Backend& backend, Script&& script) {
  InputState& input = Input::State();
  g_stages.Mark();
  backend.PumpEvents(input);
  script(input);
  ads::Kits::DeliverEvents();
  ads::Simulation::Step(kFrame);
  ads::Overlay::Step(input, kFrame);
  Http::Step();
  g_stages.Add(kPre);
  world.StepFrame(kFrame);
  Toast::Step(kFrame);
  g_stages.Add(kStep);  // after the render hook: the routines, GUI and end of frame
  DrawTopLayers(OverlayDrawList(), input.screen.width, input.screen.height);
  backend.RenderOverlay(OverlayDrawList());
  OverlayDrawList().Clear();
  g_stages.Add(kOverlay);
  if (const auto area = ScreenSampler::TakeRequest()) {
    ScreenSampler::Block& block = ScreenSampler::Served();
    block.area = *area;
    backend.ReadBlock(area->x, area->y, area->width, area->height, block.rgba);
  }
  Readback::FinishFrame();
  backend.Present();
  Url::ReapFinished();
  g_stages.Add(kPresent);
}

// bench_pottery's drag: a circle over the pot, so rings widen, narrow, stretch and squeeze; at
// twice the size, twice as far (the scene is framed alike at every size of the same shape).
void Drag(InputState& input, long frame, float scale) {
  const float t = float(frame % 240) / 240.0f * 2 * Mathf::PI;
  input.SetPointer({scale * (270 + 120 * std::cos(t)), scale * (420 + 200 * std::sin(2 * t))});
  input.SetButton(0, true);
}

struct MakingScene {
  FrameSize size;
  std::unique_ptr<Backend> backend;
  bench::FreshContext context{1234};  // fresh state, a fixed seed, the art and data folder kept
  World world;
  long frame = 0;
  // The pot's meshes, rebuilt as it is shaped (the clay's outside, and any drawn with it).
  std::vector<const Mesh*> potMeshes;

  explicit MakingScene(FrameSize frameSize = kDefaultSize, bool offscreen = true, int warmFrames = kWarmFrames)
      : size(frameSize), backend(OpenBackend(frameSize, offscreen)) {
    const bench::ErrorWatch errors;
    Scenes::RegisterAll(world);
    StartWorld(world, *backend, Scenes::kMaking);
    for (int i = 0; i < warmFrames; ++i) Shape();  // caches, buffers and textures at their size
    errors.ExitIfAny("the making scene");
    if (const GameObject* pot = world.Find("Pottery")) FindRebuiltMeshes(pot->transform());
  }
  ~MakingScene() {
    StopWorld(world);
    Input::State().SetButton(0, false);
  }
  void Shape() {
    const long f = frame++;
    const float scale = float(size.width) / float(kWidth);
    Frame(world, *backend, [f, scale](InputState& input) { Drag(input, f, scale); });
  }
  // The floor on the same context: a clear of the whole frame and the backend's Present.
  void ClearAndSwap() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.16f, 0.11f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    backend->Present();
  }
  // The meshes rebuilt every frame under `t` (the pot's own and any drawn with it).
  void FindRebuiltMeshes(const Transform& t) {
    const MeshFilter* filter = t.gameObject().GetComponent<MeshFilter>();
    if (filter && filter->sharedMesh && filter->sharedMesh->isDynamic()) potMeshes.push_back(filter->sharedMesh.get());
    for (const Transform* child : t.children()) FindRebuiltMeshes(*child);
  }
  uint64_t MeshVersions() const {
    uint64_t sum = 0;
    for (const Mesh* mesh : potMeshes) sum += mesh->version();
    return sum;
  }
};

// Resident memory of this process, in bytes.
double ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

// Mean seconds of `timed` frames, after `settle` untimed ones that let the frames queued before
// (of the other kind) drain. `finish` waits for each frame's drawing to end (glFinish).
template <class Step>
double SecondsPerFrame(int settle, int timed, bool finish, Step&& step) {
  for (int i = 0; i < settle; ++i) step();
  if (finish) glFinish();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < timed; ++i) {
    step();
    if (finish) glFinish();
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / timed;
}

// One round: shaping frames and clear-and-swap frames in turn on one context, as thrown at the
// driver (the backend's Present only flushes offscreen, so Mesa's threads draw one frame while
// the next is prepared) and each waited for (glFinish: the latency of a frame).
struct Round {
  double shaping = 0, clear = 0, shapingFinished = 0, clearFinished = 0;
};
Round MeasureRound(MakingScene& scene, bool withFinished) {
  constexpr int kSettle = 4, kTimed = 12;
  Round r;
  r.shaping = SecondsPerFrame(kSettle, kTimed, false, [&] { scene.Shape(); });
  r.clear = SecondsPerFrame(kSettle, kTimed, false, [&] { scene.ClearAndSwap(); });
  if (withFinished) {
    r.shapingFinished = SecondsPerFrame(1, kTimed / 2, true, [&] { scene.Shape(); });
    r.clearFinished = SecondsPerFrame(1, kTimed / 2, true, [&] { scene.ClearAndSwap(); });
  }
  return r;
}

// Medians over the rounds; the ratio is each round's own, so a machine that slows down or
// speeds up during the run weighs on both kinds of frame alike.
struct FrameFigures {
  double shaping = 0, clear = 0, ratio = 0, shapingFinished = 0, clearFinished = 0, ratioFinished = 0;
};
FrameFigures Summarise(const std::vector<Round>& rounds) {
  std::vector<double> shaping, clear, ratio, shapingFinished, clearFinished, ratioFinished;
  for (const Round& r : rounds) {
    shaping.push_back(r.shaping);
    clear.push_back(r.clear);
    ratio.push_back(r.shaping / r.clear);
    shapingFinished.push_back(r.shapingFinished);
    clearFinished.push_back(r.clearFinished);
    ratioFinished.push_back(r.clearFinished > 0 ? r.shapingFinished / r.clearFinished : 0);
  }
  return {Median(shaping), Median(clear), Median(ratio), Median(shapingFinished), Median(clearFinished), Median(ratioFinished)};
}

// The making scene's shaping frame against a clear-and-swap frame of the same size, in rounds.
void BM_MakingFrameAgainstClear(benchmark::State& state) {
  const FrameSize size{int(state.range(0)), int(state.range(1))};
  MakingScene scene(size);
  const uint64_t versionsBefore = scene.MeshVersions();
  const long framesBefore = scene.frame;
  const double residentBefore = ResidentBytes();
  std::vector<Round> rounds;
  for (auto _ : state) {
    rounds.push_back(MeasureRound(scene, true));
    state.SetIterationTime(rounds.back().shaping);
  }
  const double frames = double(std::max(scene.frame - framesBefore, 1L));
  const FrameFigures f = Summarise(rounds);
  state.counters["width"] = size.width;
  state.counters["height"] = size.height;
  state.counters["shaping_us"] = f.shaping * 1e6;
  state.counters["clear_us"] = f.clear * 1e6;
  state.counters["ratio"] = f.ratio;
  state.counters["shaping_finished_us"] = f.shapingFinished * 1e6;
  state.counters["clear_finished_us"] = f.clearFinished * 1e6;
  state.counters["ratio_finished"] = f.ratioFinished;
  state.counters["mesh_changes_per_frame"] = double(scene.MeshVersions() - versionsBefore) / frames;
  state.counters["rss_kb_per_frame"] = (ResidentBytes() - residentBefore) / 1024 / frames;
}
BENCHMARK(BM_MakingFrameAgainstClear)
    ->Args({kDefaultSize.width, kDefaultSize.height})
    ->Args({kLargeSize.width, kLargeSize.height})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMicrosecond);

// ---- a real window against offscreen --------------------------------------------------------
// The same rounds in fresh processes (this program again, with --frames-child): one drawing into
// a real X window on a virtual display (xvfb-run), one offscreen, in turns. Registered only where
// xvfb-run is installed; the rest of the benchmark never needs a display.

constexpr int kChildRounds = 5;
constexpr int kChildWarmFrames = 60;  // the caches at their size; allocations are not counted here

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::filesystem::path folder(std::string(rest.substr(0, colon)));
    if (!folder.empty() && access((folder / program).c_str(), X_OK) == 0) return true;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}

bool VirtualDisplayAvailable() { return OnPath("xvfb-run") && OnPath("Xvfb") && OnPath("xauth"); }

// The child's medians: shaping, clear-and-swap, and each finished, in microseconds.
struct ChildFigures {
  double shaping = 0, clear = 0, shapingFinished = 0, clearFinished = 0;
  bool ok = false;
};

// Runs argv with its standard output read back; empty when it could not start or failed.
std::string Output(std::vector<std::string> args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  std::string text;
  char chunk[256];
  for (ssize_t r; spawned == 0 && (r = read(pipeFds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(r));
  close(pipeFds[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

ChildFigures RunFramesChild(FrameSize size, bool window) {
  const std::string which = std::string("--frames-child=") + (window ? "window:" : "offscreen:") + std::to_string(size.width) + "x" +
                            std::to_string(size.height);
  std::vector<std::string> args;
  if (window) {
    // A screen with room for the whole window: a clipped one would present fewer pixels.
    const std::string screen = "-screen 0 " + std::to_string(size.width + 64) + "x" + std::to_string(size.height + 64) + "x24";
    args = {"xvfb-run", "-a", "-s", screen};
  }
  args.push_back(g_self);
  args.push_back(which);
  ChildFigures f;
  const std::string text = Output(std::move(args));
  f.ok = std::sscanf(text.c_str(), "%lf %lf %lf %lf", &f.shaping, &f.clear, &f.shapingFinished, &f.clearFinished) == 4;
  return f;
}

// In the child: the making scene in a window or offscreen; prints its medians for the parent.
int RunFramesChild(std::string_view which) {
  const bool window = which.rfind("window:", 0) == 0;
  FrameSize size = kDefaultSize;
  const std::string dimensions(which.substr(which.find(':') + 1));
  if (std::sscanf(dimensions.c_str(), "%dx%d", &size.width, &size.height) != 2) return 2;
  std::vector<Round> rounds;
  {
    MakingScene scene(size, !window, kChildWarmFrames);
    for (int i = 0; i < kChildRounds; ++i) rounds.push_back(MeasureRound(scene, true));
  }
  const FrameFigures f = Summarise(rounds);
  std::printf("%.3f %.3f %.3f %.3f\n", f.shaping * 1e6, f.clear * 1e6, f.shapingFinished * 1e6, f.clearFinished * 1e6);
  std::fflush(stdout);
  return 0;
}

// Turns of a window child and an offscreen child; the medians of each.
void BM_WindowAgainstOffscreen(benchmark::State& state) {
  const FrameSize size{int(state.range(0)), int(state.range(1))};
  std::vector<double> windowShaping, windowClear, offShaping, offClear, offShapingFinished, offClearFinished;
  for (auto _ : state) {
    const ChildFigures window = RunFramesChild(size, true);
    const ChildFigures off = RunFramesChild(size, false);
    if (!window.ok || !off.ok) {
      state.SkipWithError("a child run failed (no display, or the game could not open it)");
      return;
    }
    windowShaping.push_back(window.shaping);
    windowClear.push_back(window.clear);
    offShaping.push_back(off.shaping);
    offClear.push_back(off.clear);
    offShapingFinished.push_back(off.shapingFinished);
    offClearFinished.push_back(off.clearFinished);
    state.SetIterationTime(window.shaping * 1e-6);
  }
  state.counters["width"] = size.width;
  state.counters["height"] = size.height;
  state.counters["window_shaping_us"] = Median(windowShaping);
  state.counters["window_clear_us"] = Median(windowClear);
  state.counters["offscreen_shaping_us"] = Median(offShaping);
  state.counters["offscreen_clear_us"] = Median(offClear);
  state.counters["offscreen_shaping_finished_us"] = Median(offShapingFinished);
  state.counters["offscreen_clear_finished_us"] = Median(offClearFinished);
}

// Heap allocations per shaping frame, after the warm-up, with each stage's share.
void BM_MakingShapingAllocations(benchmark::State& state) {
  MakingScene scene;
  g_stages = {};
  g_stages.on = true;
  const long newBefore = g_allocations.load(), mallocBefore = g_cHeapCalls.load();
  long frames = 0;
  for (auto _ : state) {
    scene.Shape();
    ++frames;
  }
  g_stages.on = false;
  const double n = double(std::max(frames, 1L));
  state.counters["new_per_frame"] = double(g_allocations.load() - newBefore) / n;
  state.counters["malloc_per_frame"] = double(g_cHeapCalls.load() - mallocBefore) / n;
  for (int s = 0; s < kStageCount; ++s) {
    state.counters["new:" + std::to_string(s)] = double(g_stages.cxx[size_t(s)]) / n;
    state.counters["malloc:" + std::to_string(s)] = double(g_stages.c[size_t(s)]) / n;
  }
}
BENCHMARK(BM_MakingShapingAllocations)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---- start-up -----------------------------------------------------------------------------------

// The game's start: backend (window, GL context, renderer), configuration, world, scenes, the
// splash scene, one frame stepped and presented. Returns the seconds it took; closes it all after.
enum StartStage { kOpen, kSetUp, kLoadScene, kFirstFrame, kStartStageCount };
constexpr const char* kStartStageNames[kStartStageCount] = {"backend Open (SDL video, window, GL context, renderer)",
                                                            "settings, configuration, world, scenes",
                                                            "LoadSceneNow(Splash) (builds it; its picture decodes aside)",
                                                            "first frame (steps, draws, uploads, presents)"};
std::array<double, kStartStageCount> g_startSeconds{};  // summed over the timed runs
std::array<double, kStageCount> g_firstFrameSeconds{};  // the first frame's stages, likewise
bool g_startTimed = false;

double SplashStartUp() {
  Assets::Reset();  // a fresh process has no texture loaded
  const Clock::time_point start = Clock::now();
  Clock::time_point mark = start;
  const auto lap = [&mark](StartStage stage) {
    const Clock::time_point now = Clock::now();
    if (g_startTimed) g_startSeconds[stage] += std::chrono::duration<double>(now - mark).count();
    mark = now;
  };
  std::unique_ptr<Backend> backend = MakeSdlBackend(true);
  std::string error;
  if (!backend->Open(OffscreenOptions(), error)) {
    std::fprintf(stderr, "bench_workshop: %s\n", error.c_str());
    std::exit(1);
  }
  lap(kOpen);
  ShareSheet::SetMode(ShareSheet::Mode::Record);
  Url::SetMode(Url::Mode::Record);
  RemoteSettings::Start({});
  Cobalune::Pottery::LoadAppConfig();
  double seconds = 0;
  {
    const bench::FreshContext context(1234);  // fresh state, a fixed seed, the art and data folder kept
    World world;
    Scenes::RegisterAll(world);
    Scenes::RegisterScenarios();
    lap(kSetUp);
    StartWorld(world, *backend, Scenes::kSplash);
    lap(kLoadScene);
    g_stages.seconds = {};
    Frame(world, *backend, [](InputState&) {});
    lap(kFirstFrame);
    if (g_startTimed) {
      for (int st = 0; st < kStageCount; ++st) g_firstFrameSeconds[size_t(st)] += g_stages.seconds[size_t(st)];
    }
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    StopWorld(world);
  }
  backend.reset();
  return seconds;
}

// What any program that draws pays on top of a bare window: one shader compiled and linked, one
// texture and one quad drawn with it. On a software rasteriser this is most of the splash's cost.
void DrawOneTexturedQuad() {
  static const char* const kVertex =
      "#version 330 core\nlayout(location = 0) in vec2 aPosition;\nout vec2 vUV;\n"
      "void main() { vUV = aPosition * 0.5 + 0.5; gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
  static const char* const kFragment =
      "#version 330 core\nin vec2 vUV;\nuniform sampler2D uTex;\nout vec4 fragColor;\n"
      "void main() { fragColor = texture(uTex, vUV); }\n";
  const auto compile = [](GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
  };
  const GLuint vertex = compile(GL_VERTEX_SHADER, kVertex), fragment = compile(GL_FRAGMENT_SHADER, kFragment);
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  const uint8_t texel[4] = {200, 130, 90, 255};
  GLuint texture = 0, vao = 0, vbo = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glUseProgram(program);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_BLEND);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  glDeleteTextures(1, &texture);
  glDeleteProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
}

// The floor: a bare SDL window with an OpenGL 3.3 core context, cleared (and with `quad`, one
// textured quad drawn) and presented once.
double BareWindowStartUp(bool quad = false) {
  const Clock::time_point start = Clock::now();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bench_workshop: %s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bench_workshop: %s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_GL_SetSwapInterval(0);
  glViewport(0, 0, kWidth, kHeight);
  glClearColor(0.78f, 0.52f, 0.36f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (quad) DrawOneTexturedQuad();
  SDL_GL_SwapWindow(window);
  glFlush();  // SDL's offscreen swap hands nothing to the driver; the game's present flushes too
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return seconds;
}

void BM_StartUpToSplashFrame(benchmark::State& state) {
  SplashStartUp();  // the first in the process also loads Mesa; every later one finds it loaded
  g_startSeconds = {};
  g_firstFrameSeconds = {};
  g_startTimed = true;
  long runs = 0;
  for (auto _ : state) {
    state.SetIterationTime(SplashStartUp());
    ++runs;
  }
  g_startTimed = false;
  const double perRun = 1e3 / double(std::max(runs, 1L));
  for (int s = 0; s < kStartStageCount; ++s) state.counters["ms:" + std::to_string(s)] = g_startSeconds[size_t(s)] * perRun;
  for (int s = 0; s < kStageCount; ++s) state.counters["ff:" + std::to_string(s)] = g_firstFrameSeconds[size_t(s)] * perRun;
}
BENCHMARK(BM_StartUpToSplashFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartUpBareWindowFrame(benchmark::State& state) {
  BareWindowStartUp();
  for (auto _ : state) state.SetIterationTime(BareWindowStartUp());
}
BENCHMARK(BM_StartUpBareWindowFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_StartUpBareQuadFrame(benchmark::State& state) {
  BareWindowStartUp(true);
  for (auto _ : state) state.SetIterationTime(BareWindowStartUp(true));
}
BENCHMARK(BM_StartUpBareQuadFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// The same two in a new process each time (this program again, with --startup-child): nothing
// loaded or cached yet, so Mesa's libraries, the font and every texture come in afresh. The
// child times itself from main() and writes the seconds to its standard output.
double InChild(const char* which) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string flag = std::string("--startup-child=") + which;
  char* const argv[] = {g_self.data(), const_cast<char*>(flag.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, g_self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  char text[64] = {};
  size_t got = 0;
  while (spawned == 0 && got < sizeof(text) - 1) {
    const ssize_t r = read(pipeFds[0], text + got, sizeof(text) - 1 - got);
    if (r <= 0) break;
    got += size_t(r);
  }
  close(pipeFds[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  return std::atof(text);
}

// The three children take turns, so a machine that slows down or speeds up during the run
// weighs on all three alike; medians keep one slow start (a page-cache miss) out of the ratio.
void BM_FreshProcessStartUp(benchmark::State& state) {
  std::vector<double> splash, bare, quad;
  for (auto _ : state) {
    splash.push_back(InChild("splash"));
    bare.push_back(InChild("bare"));
    quad.push_back(InChild("quad"));
    state.SetIterationTime(splash.back());
  }
  state.counters["splash_ms"] = Median(splash) * 1e3;
  state.counters["bare_ms"] = Median(bare) * 1e3;
  state.counters["quad_ms"] = Median(quad) * 1e3;
}
BENCHMARK(BM_FreshProcessStartUp)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

// ---- allocation call sites ----------------------------------------------------------------------

struct Symbol {
  std::string function, module;
};

// Function names through addr2line, one call per module.
std::map<void*, Symbol> Symbolize(const std::vector<void*>& addresses) {
  std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byModule;
  std::map<void*, Symbol> out;
  for (void* a : addresses) {
    Dl_info info{};
    // A return address points after the call; one byte back is inside it.
    void* inside = static_cast<char*>(a) - 1;
    if (dladdr(inside, &info) == 0 || !info.dli_fname) {
      out[a] = {"??", "??"};
      continue;
    }
    const uintptr_t offset = uintptr_t(inside) - uintptr_t(info.dli_fbase);
    byModule[info.dli_fname].push_back({a, offset});
    out[a] = {info.dli_sname ? info.dli_sname : "??", std::filesystem::path(info.dli_fname).filename().string()};
  }
  for (const auto& [module, list] : byModule) {
    std::string command = "addr2line -C -f -e '" + (module.empty() ? g_self : module) + "'";
    for (const auto& [a, offset] : list) {
      char hex[32];
      std::snprintf(hex, sizeof hex, " 0x%lx", static_cast<unsigned long>(offset));
      command += hex;
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) continue;
    char line[4096];
    for (const auto& [a, offset] : list) {
      if (!std::fgets(line, sizeof line, pipe)) break;
      std::string function = line;
      function.erase(function.find_last_not_of('\n') + 1);
      if (!std::fgets(line, sizeof line, pipe)) break;
      std::string where = line;
      where.erase(where.find_last_not_of('\n') + 1);
      if (function != "??") out[a].function = function;
      if (where.rfind("??", 0) != 0) out[a].function += "  [" + where + "]";
    }
    pclose(pipe);
  }
  return out;
}

bool Boring(const std::string& function) {
  static const char* const kSkip[] = {"Trace(",
                                      "bench::detail::",
                                      "operator new",
                                      "malloc",
                                      "calloc",
                                      "realloc",
                                      "std::__new_allocator",
                                      "std::allocator",
                                      "std::_Vector_base",
                                      "std::vector<",
                                      "__gnu_cxx::",
                                      "std::__cxx11::basic_string",
                                      "std::_Function_base",
                                      "std::_Hashtable",
                                      "std::_Rb_tree",
                                      "std::__detail::"};
  for (const char* s : kSkip) {
    if (function.find(s) != std::string::npos) return true;
  }
  return false;
}

// Runs shaping frames with tracing on and prints every allocating stack.
void ReportAllocationSites(int frames) {
  MakingScene scene;
  std::memset(static_cast<void*>(g_sites), 0, sizeof g_sites);
  g_allocationWatcher = Trace;
  for (int i = 0; i < frames; ++i) scene.Shape();
  g_allocationWatcher = nullptr;

  std::vector<const Site*> sites;
  std::vector<void*> addresses;
  for (const Site& s : g_sites) {
    if (s.count == 0) continue;
    sites.push_back(&s);
    addresses.insert(addresses.end(), s.frames, s.frames + s.depth);
  }
  std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  const std::map<void*, Symbol> symbols = Symbolize(addresses);
  const std::string self = std::filesystem::path(g_self).filename().string();
  std::printf("\nAllocating call stacks over %d traced shaping frames%s\n", frames, sites.empty() ? ": none" : "");
  // C++ allocations, each stack from its innermost interesting frame.
  for (const Site* s : sites) {
    if (!s->cxx) continue;
    std::printf("\n  operator new  %.2f per frame, %zu bytes each on average\n", double(s->count) / frames,
                s->bytes / size_t(s->count));
    int shown = 0;
    for (int i = 1; i < s->depth && shown < 8; ++i) {
      const Symbol& sym = symbols.at(s->frames[i]);
      if (shown == 0 && Boring(sym.function)) continue;
      std::printf("      %-14s %s\n", sym.module.c_str(), sym.function.substr(0, 160).c_str());
      ++shown;
    }
  }
  // C allocations, grouped by the library that made them and the call of ours that led there.
  std::map<std::string, std::pair<long, size_t>> groups;
  for (const Site* s : sites) {
    if (s->cxx) continue;
    std::string library = "??", caller = "(no frame of this program)";
    for (int i = 1; i < s->depth; ++i) {
      const Symbol& sym = symbols.at(s->frames[i]);
      if (sym.module == self) {
        if (Boring(sym.function)) continue;
        caller = sym.function.substr(0, 90);
        if (i + 1 < s->depth) caller += "  <- " + symbols.at(s->frames[i + 1]).function.substr(0, 60);
        break;
      }
      if (library == "??" && sym.module != "libc.so.6") library = sym.module;
    }
    auto& [count, bytes] = groups[library + "  from  " + caller];  // NOLINT(performance-inefficient-string-concatenation): once per
                                                                   // call site, after the timing
    count += s->count;
    bytes += s->bytes;
  }
  if (!groups.empty()) std::printf("\n  malloc/calloc/realloc, by library and the call of this program that led there:\n");
  std::vector<std::pair<std::string, std::pair<long, size_t>>> sorted(groups.begin(), groups.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
  for (const auto& [where, totals] : sorted) {
    std::printf("  %7.2f per frame %9zu bytes/frame  %s\n", double(totals.first) / frames, totals.second / size_t(frames),
                where.c_str());
  }
  if (g_untracedSites > 0) std::printf("  (%ld allocations did not fit the table)\n", g_untracedSites.load());
}

// ---- the table ----------------------------------------------------------------------------------

// Microseconds per frame at one size; zero where not measured.
struct SizeFigures {
  int height = 0;
  double shaping = 0, clear = 0, ratio = 0, shapingFinished = 0, clearFinished = 0, ratioFinished = 0;
  double changes = -1, residentGrowth = 0;
  double windowShaping = 0, windowClear = 0, offShaping = 0, offClear = 0, offShapingFinished = 0, offClearFinished = 0;
};

void Row(const char* figure, double value, const char* goal, bool met) { bench::GoalTable::Goal(figure, value, goal, met); }
void Info(const char* figure, double value, const char* note = "") { bench::GoalTable::Info(figure, value, note); }

std::string Fps(double microseconds) {
  char text[32];
  std::snprintf(text, sizeof text, "(%.0f fps)", 1e6 / microseconds);
  return text;
}

// Which counter of a run fills which figure.
struct CounterField {
  const char* counter;
  double SizeFigures::*field;
};
constexpr CounterField kFrameCounters[] = {
    {"shaping_us", &SizeFigures::shaping},
    {"clear_us", &SizeFigures::clear},
    {"ratio", &SizeFigures::ratio},
    {"shaping_finished_us", &SizeFigures::shapingFinished},
    {"clear_finished_us", &SizeFigures::clearFinished},
    {"ratio_finished", &SizeFigures::ratioFinished},
    {"mesh_changes_per_frame", &SizeFigures::changes},
    {"rss_kb_per_frame", &SizeFigures::residentGrowth},
};
constexpr CounterField kWindowCounters[] = {
    {"window_shaping_us", &SizeFigures::windowShaping},
    {"window_clear_us", &SizeFigures::windowClear},
    {"offscreen_shaping_us", &SizeFigures::offShaping},
    {"offscreen_clear_us", &SizeFigures::offClear},
    {"offscreen_shaping_finished_us", &SizeFigures::offShapingFinished},
    {"offscreen_clear_finished_us", &SizeFigures::offClearFinished},
};

// The frame figures of both comparisons, by width.
std::map<int, SizeFigures> FramesBySize(const bench::Results& r) {
  std::map<int, SizeFigures> bySize;
  const auto collect = [&](const char* family, const auto& fields) {
    for (const bench::Result* run : r.Family(family)) {
      SizeFigures& f = bySize[int(run->Counter("width"))];
      f.height = int(run->Counter("height"));
      for (const CounterField& field : fields) f.*field.field = run->Counter(field.counter);
    }
  };
  collect("BM_MakingFrameAgainstClear", kFrameCounters);
  collect("BM_WindowAgainstOffscreen", kWindowCounters);
  return bySize;
}

void ReportFrames(int width, const SizeFigures& f) {
  const std::string at = " at " + std::to_string(width) + " x " + std::to_string(f.height);
  const auto figure = [&](const char* what) { return std::string(what) + at; };
  if (f.shaping > 0 && f.clear > 0) {
    Info(figure("making scene, shaping frame as Application::Run runs it, us").c_str(), f.shaping);
    Info(figure("clear-and-swap frame, us").c_str(), f.clear);
    // Judged on frames drawn to their end, as a presented frame is: frames thrown at Mesa's
    // offscreen driver without a wait are at times timed at a third of what drawing them takes.
    Info(figure("shaping / clear-and-swap, as thrown at the driver").c_str(), f.ratio, "(ratio)");
    Info(figure("shaping frame + glFinish, us").c_str(), f.shapingFinished);
    Info(figure("clear-and-swap frame + glFinish, us").c_str(), f.clearFinished);
    Row(figure("shaping frame / clear-and-swap frame, both finished").c_str(), f.ratioFinished, "<= 6x", f.ratioFinished <= 6);
    Info(figure("pot mesh version bumps per frame (> 0: the drag shapes)").c_str(), f.changes);
    Info(figure("resident memory growth per shaping frame, KB").c_str(), f.residentGrowth, "(~0)");
  }
  if (f.windowShaping > 0 && f.offShaping > 0) {
    Info(figure("real window (Xvfb): shaping frame, us").c_str(), f.windowShaping, Fps(f.windowShaping).c_str());
    Info(figure("real window (Xvfb): clear-and-swap frame, us").c_str(), f.windowClear, Fps(f.windowClear).c_str());
    Info(figure("offscreen: shaping frame, us").c_str(), f.offShaping, Fps(f.offShaping).c_str());
    Info(figure("offscreen: clear-and-swap frame, us").c_str(), f.offClear, Fps(f.offClear).c_str());
    Info(figure("offscreen: shaping frame + glFinish, us").c_str(), f.offShapingFinished, Fps(f.offShapingFinished).c_str());
    Info(figure("offscreen: clear-and-swap frame + glFinish, us").c_str(), f.offClearFinished);
    // A presented frame is drawn to its end, so the window is held to the finished offscreen
    // frame; what a window may add is what presenting adds to a bare clear-and-swap frame.
    const double presenting = std::max(f.windowClear - f.offClearFinished, 0.0);
    const double extra = f.windowShaping - f.offShapingFinished;
    char goal[48];
    std::snprintf(goal, sizeof goal, "<= %.0f (presenting)", presenting);
    Row(figure("real window's shaping frame over offscreen's (finished), us").c_str(), extra, goal, extra <= presenting);
  }
}

// The allocation run, where it ran.
const bench::Result* AllocationRun(const bench::Results& r) {
  const std::vector<const bench::Result*> runs = r.Family("BM_MakingShapingAllocations");
  return runs.empty() ? nullptr : runs.back();
}

void ReportAllocations(const bench::Result& run) {
  const double newPerFrame = run.Counter("new_per_frame"), mallocPerFrame = run.Counter("malloc_per_frame");
  if (newPerFrame < 0) return;
  Row("heap allocations (operator new) per shaping frame", newPerFrame, "0", newPerFrame == 0);
  for (int s = 0; s < kStageCount; ++s) {
    const double count = run.Counter("new:" + std::to_string(s), -1);
    if (count > 0) Info(("  in " + std::string(kStageNames[s])).c_str(), count);
  }
  Info("C heap calls (malloc, calloc, realloc) per shaping frame", mallocPerFrame, "(info)");
  for (int s = 0; s < kStageCount; ++s) {
    const double count = run.Counter("malloc:" + std::to_string(s), -1);
    if (count > 0) Info(("  in " + std::string(kStageNames[s])).c_str(), count);
  }
}

void ReportStartUp(const bench::Results& r) {
  const std::vector<const bench::Result*> splashRuns = r.Family("BM_StartUpToSplashFrame");
  const auto seconds = [&r](const char* family) {
    const std::vector<const bench::Result*> runs = r.Family(family);
    return runs.empty() ? 0.0 : runs.back()->seconds;
  };
  const double splash = seconds("BM_StartUpToSplashFrame"), bare = seconds("BM_StartUpBareWindowFrame");
  const double quad = seconds("BM_StartUpBareQuadFrame");
  if (splash > 0 && bare > 0) {
    const bench::Result& run = *splashRuns.back();
    Info("start-up to the splash's first frame, ms", splash * 1e3);
    for (int s = 0; s < kStartStageCount; ++s) {
      Info(("  " + std::string(kStartStageNames[s])).c_str(), run.Counter("ms:" + std::to_string(s)));
    }
    for (int s = 0; s < kStageCount; ++s) {
      Info(("    " + std::string(kStageNames[s])).c_str(), run.Counter("ff:" + std::to_string(s)));
    }
    Info("bare SDL window + GL context, first frame, ms", bare * 1e3);
    // Repeated in one process, Mesa's libraries and LLVM are warm: not a start-up a player
    // sees, so the goal is judged on the fresh-process figures below.
    Info("start-up / bare window (in process, Mesa already loaded)", splash / bare, "(info)");
    if (quad > 0) {
      Info("bare window drawing one textured quad (first shader), ms", quad * 1e3);
      Info("start-up / bare window with one quad (in process)", splash / quad, "(ratio)");
    }
  }
  const std::vector<const bench::Result*> fresh = r.Family("BM_FreshProcessStartUp");
  if (fresh.empty()) return;
  const double freshSplash = fresh.back()->Counter("splash_ms") / 1e3, freshBare = fresh.back()->Counter("bare_ms") / 1e3;
  const double freshQuad = fresh.back()->Counter("quad_ms") / 1e3;
  if (freshSplash > 0 && freshBare > 0) {
    Info("fresh process: start-up to the splash's first frame, median ms", freshSplash * 1e3);
    Info("fresh process: bare window's first frame, median ms", freshBare * 1e3);
    Row("start-up / bare window (fresh process)", freshSplash / freshBare, "<= 1.5x", freshSplash <= 1.5 * freshBare);
    if (freshQuad > 0) {
      Info("fresh process: bare window drawing one textured quad, median ms", freshQuad * 1e3);
      Info("start-up / bare window with one quad (fresh process)", freshSplash / freshQuad, "(ratio)");
    }
  }
}

void PrintGoals(const bench::Results& r) {
  for (const auto& [width, f] : FramesBySize(r)) ReportFrames(width, f);
  if (const bench::Result* run = AllocationRun(r)) ReportAllocations(*run);
  ReportStartUp(r);
}

std::filesystem::path AssetFolder() {
  if (const char* env = std::getenv("POTTERY_ASSETS"); env && *env) return env;
  return std::filesystem::path(g_self).parent_path().parent_path() / "assets";  // build/bench/.. /assets
}

// One start-up in this fresh process; prints its seconds for the parent.
int RunStartUpChild(std::string_view which) {
  const double seconds = which == "bare" ? BareWindowStartUp() : which == "quad" ? BareWindowStartUp(true) : SplashStartUp();
  std::printf("%.9f\n", seconds);
  std::fflush(stdout);
  _exit(0);  // as a start-up measurement, nothing after the first frame matters
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  const std::string_view firstArg = argc == 2 ? argv[1] : "";
  constexpr std::string_view kStartUpChild = "--startup-child=", kFramesChild = "--frames-child=";
  const bool startUpChild = firstArg.rfind(kStartUpChild, 0) == 0;
  const bool framesChild = firstArg.rfind(kFramesChild, 0) == 0;
  const std::string_view childArg = startUpChild  ? firstArg.substr(kStartUpChild.size())
                                    : framesChild ? firstArg.substr(kFramesChild.size())
                                                  : std::string_view();
  // Offscreen, before anything can start SDL or audio; a window child draws on the display it
  // was given.
  if (framesChild && childArg.rfind("window:", 0) == 0) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
  } else {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    void* prime[4];
    backtrace(prime, 4);  // loads the unwinder now, not inside a traced allocation
  }
  std::error_code ec;
  g_self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec) g_self = std::filesystem::absolute(argv[0]).string();
  g_assets = AssetFolder();
  Assets::SetDirectory(g_assets);
  Debug::SetEcho(false);
  // A private data folder: the scenes read and write preferences and saves. A start-up child
  // shares its parent's (a frames child runs under xvfb-run, so it keeps one of its own).
  const auto folder = std::filesystem::temp_directory_path() /
                      ("pottery-bench-workshop-" + std::to_string(startUpChild ? ::getppid() : ::getpid()));
  DataFolder::SetOverride(folder);

  int result = 0;
  if (startUpChild) {
    result = RunStartUpChild(childArg);
  } else if (framesChild) {
    Cobalune::Pottery::LoadAppConfig();
    result = RunFramesChild(childArg);
  } else {
    if (!std::filesystem::exists(g_assets / "clay.png")) {
      std::fprintf(stderr, "bench_workshop: no assets in %s (set POTTERY_ASSETS)\n", g_assets.string().c_str());
    }
    Cobalune::Pottery::LoadAppConfig();
    if (VirtualDisplayAvailable()) {
      for (const FrameSize size : {kDefaultSize, kLargeSize}) {
        benchmark::RegisterBenchmark("BM_WindowAgainstOffscreen", BM_WindowAgainstOffscreen)
            ->Args({size.width, size.height})
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMicrosecond);
      }
    } else {
      std::printf("bench_workshop: no xvfb-run, Xvfb and xauth: the real window is not compared with offscreen\n");
    }
    const bench::Results results = bench::RunWithGoals(argc, argv, PrintGoals);
    const bench::Result* allocations = AllocationRun(results);
    if (allocations && allocations->Counter("new_per_frame") >= 0) ReportAllocationSites(120);
  }
  Preferences::UseFile({});
  std::filesystem::remove_all(folder, ec);
  return result;
}

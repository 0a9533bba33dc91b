// The turntable GIF against drawing the same 36 frames: the export renders each frame into its
// target, reads it back and encodes it (palette, dithering, LZW) on the worker thread while the
// next frame is drawn. Both run on this machine's renderer (Mesa's software rasteriser where
// there is no GPU), stepped frame by frame as the game would.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/engine/EngineContext.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "bench/GoalReporter.h"
#include "bench/RunFolder.h"
#include "exports/Turntable.h"
#include "game/TurntableSet.h"
#include "platform/engine/Engine.h"
#include "platform/render/Assets.h"
#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/storage/Files.h"

using namespace plat;
using namespace Cobalune::Pottery;
using Clock = std::chrono::steady_clock;

namespace {

// Built once by TheStage and used by both benchmarks, so they draw the same pot through the same
// context and renderer. The host pointer refers to a component that lives in the world.
struct Stage {
  std::unique_ptr<World> world;
  std::unique_ptr<GlRenderer> renderer;
  Exports::TurntableShot shot;
  Component* host = nullptr;
};

// Adds no behaviour of its own: it gives RunFrames a component on which to start a coroutine.
class Host : public Component {};

// The collection's light and pedestal with a painted pot of a belly and a neck.
Stage& TheStage() {
  // A function-local static, so the set-up runs on the first call only and later calls get the
  // same warm stage.
  static Stage stage = [] {
    Stage s;
    // Must come before SDL_InitSubSystem, which picks the video driver; the last argument replaces
    // a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // SDL applies these attributes when a window and its context are created, so they are set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) {
      std::fprintf(stderr, "bench_exports_gif: no OpenGL 3.3 context: %s\n", SDL_GetError());
      std::exit(1);
    }
    s.world = std::make_unique<World>();
    s.renderer = std::make_unique<GlRenderer>();
    // The hooks below capture this plain pointer rather than s, which is a local: the renderer
    // stays at its heap address when s is returned.
    GlRenderer* renderer = s.renderer.get();
    Readback::Install({[renderer](const RenderTexture& target, Texture2D& into) { return renderer->ReadPixels(target, into); }, {}});
    s.world->hooks().render = [renderer](World&) { renderer->Render(64, 64); };
    Scenes::AddShowingLight(*s.world);
    PotSpecs record;
    record.potName = "pot_bench";
    record.category = 2, record.Id = 0, record.potXTiles = 3, record.potYTiles = 2, record.color = "F0E0D0", record.glow = true;
    GameObject& pot = Scenes::AddRecordPot(*s.world, record);
    std::vector<float> radii;
    radii.reserve(40);
    // One sine wave over the 40 rings, since 39 × 0.16 = 6.24 is just short of a full turn: the
    // belly is about 0.65 wide at ring 10 and the neck about 0.05 at ring 29.
    for (int i = 0; i < 40; ++i) radii.push_back(0.35f + 0.3f * std::sin(float(i) * 0.16f));
    MeshData profile(200, 40, 0.05f, std::make_shared<std::vector<float>>(radii), {});
    Scenes::GiveProfile(*pot.GetComponent<PotteryGenerator>(), profile);
    s.shot = Scenes::BuildTurntableSet(*s.world, pot).shot;
    s.host = &s.world->CreateGameObject("Host").AddComponent<Host>();
    s.world->StepFrame(1.0f / 60);  // the pot's mesh built, shaders compiled, textures uploaded
    return s;
  }();
  return stage;
}

// The same frames with nothing done to them: turned, drawn, read back.
Routine DrawOnly(Exports::TurntableShot shot, bool& done) {
  const auto target = std::make_shared<RenderTexture>(Exports::Turntable::kSide, Exports::Turntable::kSide);
  shot.camera->targetTexture = target.get();
  Texture2D frame(Exports::Turntable::kSide, Exports::Turntable::kSide);
  for (int k = 0; k < Exports::Turntable::kFrames; ++k) {
    // Ten degrees a frame, so 36 frames run from 0 to 350 and the first view is not drawn twice.
    shot.pot->transform().SetLocalEulerAngles({0, 10.0f * float(k), 0});
    Readback::RenderCamera(*shot.camera);
    co_await EndOfFrame{};
    Readback::ReadRenderTexture(*target, frame);
    co_await NextFrame{};
  }
  // The camera holds a bare pointer to the target, so it is cleared before the coroutine lets go
  // of the texture.
  shot.camera->targetTexture = nullptr;
  done = true;
}

// Steps the world as fast as it can; 1/60 is game time, not a wait. The flag is a reference read
// again after each step, so it must be the one the routine sets when it ends.
double RunFrames(Stage& s, Routine routine, const bool& done) {
  const Clock::time_point start = Clock::now();
  s.host->StartCoroutine(std::move(routine));
  while (!done) s.world->StepFrame(1.0f / 60);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

const std::filesystem::path kOut = std::filesystem::temp_directory_path() / "bench_exports_turntable.gif";
// Best time of each benchmark in seconds, with 0 meaning it has not run yet.
double g_drawSeconds = 0, g_exportSeconds = 0;

void BM_TurntableFramesDrawnOnly(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state) {
    bool done = false;
    const double seconds = RunFrames(s, DrawOnly(s.shot, done), done);
    state.SetIterationTime(seconds);
    // The first time replaces the 0, then the smaller one stays: 0.8, 0.7, 0.9 leaves 0.7, so a
    // disturbed run does not weigh on the ratio.
    g_drawSeconds = g_drawSeconds == 0 ? seconds : std::min(g_drawSeconds, seconds);
  }
}
BENCHMARK(BM_TurntableFramesDrawnOnly)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

void BM_TurntableGifExport(benchmark::State& state) {
  Stage& s = TheStage();
  for (auto _ : state) {
    Exports::TurntableProgress progress;
    // Another name for the export's own finished flag, so RunFrames stops when the recording
    // reports its end.
    const bool& done = progress.finished;
    const double seconds = RunFrames(s, Exports::RecordTurntable(s.shot, kOut, progress), done);
    if (!progress.error.empty()) state.SkipWithError(progress.error.c_str());
    state.SetIterationTime(seconds);
    g_exportSeconds = g_exportSeconds == 0 ? seconds : std::min(g_exportSeconds, seconds);
  }
}
BENCHMARK(BM_TurntableGifExport)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

void PrintGoals(const bench::Results&) {
  // The ratio needs both times, and a benchmark filter may have left one out.
  if (g_drawSeconds <= 0 || g_exportSeconds <= 0) return;
  const double ratio = g_exportSeconds / g_drawSeconds;
  std::error_code ec;
  // With an error code file_size does not throw: on failure it returns the largest unsigned value,
  // which is far above the 5,242,880 byte limit and so misses the size goal.
  const double bytes = double(std::filesystem::file_size(kOut, ec));
  bench::GoalTable::Goal("turntable GIF / drawing the same 36 frames (x)", ratio, "<= 4", ratio <= 4);
  bench::GoalTable::Info("turntable GIF export, 36 frames of 512x512 (ms)", g_exportSeconds * 1e3,
                         GlRenderer::IsSoftwareRasterizer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
                             ? "software rasteriser"
                             : "");
  bench::GoalTable::Info("the same 36 frames drawn and read back (ms)", g_drawSeconds * 1e3);
  bench::GoalTable::Goal("turntable GIF size (MB)", bytes / (1 << 20), "< 5", bytes < 5 << 20);
  std::filesystem::remove(kOut, ec);
}

}  // namespace

// The asset folder is set before the run because the stage is built inside it, by the first
// benchmark that asks for it.
int main(int argc, char** argv) {
  Assets::SetDirectory(bench::AssetFolder());
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

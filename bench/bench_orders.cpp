// The Orders mode's live accuracy meter: its own work (the pot scored, the bar and text, every
// frame) as a share of the making scene's shaping frame (goal: under 5%) and its heap
// allocations per frame (goal: none); and what an order's frame costs against a free one, the
// ghost drawn around the clay included (shown, not judged: the ghost is drawing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/GoalReporter.h"
#include "bench/RunFolder.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/app/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineContext.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "workshop/OrderGuide.h"
#include "workshop/OrderSession.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

constexpr int kWidth = 540, kHeight = 960, kWarm = 30, kRounds = 9, kFramesPerRound = 40;
constexpr float kFrame = 1 / 60.0f;

// The making scene offscreen, for an order (with the guide) or free making (without).
struct Making {
  std::unique_ptr<Backend> backend = MakeSdlBackend(true);
  World world;
  long frame = 0;
  OrderGuide* guide = nullptr;

  explicit Making(bool order) {
    AppOptions o;
    o.backend = BackendKind::Offscreen;
    o.width = kWidth;
    o.height = kHeight;
    std::string error;
    if (!backend->Open(o, error)) {
      std::fprintf(stderr, "bench_orders: %s\n", error.c_str());
      std::exit(1);
    }
    Scenes::RegisterAll(world);
    world.hooks().render = [this](World&) {
      backend->Render();
      ui::Canvas::DrawAll(OverlayDrawList());
    };
    gui::Install(world);
    backend->PumpEvents(Input::State());
    if (order && !OrderSession::Choose(0)) std::exit(1);
    world.LoadSceneNow(Scenes::kMaking);
    for (int i = 0; i < kWarm; ++i) Shape();
    if (GameObject* found = world.Find("Order Guide")) guide = found->GetComponent<OrderGuide>();
  }
  ~Making() {
    world.hooks().render = nullptr;
    world.hooks().gui = nullptr;
    Input::State().SetButton(0, false);
  }
  // A frame of the loop with a drag circling over the pot, as bench_workshop's shaping frame.
  void Shape() {
    InputState& input = Input::State();
    backend->PumpEvents(input);
    const float t = float(frame++ % 240) / 240.0f * 2 * Mathf::PI;
    input.SetPointer({270 + 120 * std::cos(t), 420 + 200 * std::sin(2 * t)});
    input.SetButton(0, true);
    world.StepFrame(kFrame);
    DrawTopLayers(OverlayDrawList(), input.screen.width, input.screen.height);
    backend->RenderOverlay(OverlayDrawList());
    OverlayDrawList().Clear();
    backend->Present();
  }
  double Round() {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRound; ++i) Shape();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFramesPerRound;
  }
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double g_ratio = -1, g_meterAllocations = -1, g_refreshShare = -1;

// Free making and an order's making scene in alternating rounds on one context; each round's
// own ratio, then the median.
void BM_OrderShapingFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> ratios, plain, withOrder;
    for (int r = 0; r < kRounds; ++r) {
      double free = 0, order = 0;
      {
        Making scene(false);
        free = scene.Round();
      }
      {
        Making scene(true);
        order = scene.Round();
      }
      plain.push_back(free * 1e6);
      withOrder.push_back(order * 1e6);
      ratios.push_back(order / free);
    }
    g_ratio = Median(ratios);
    state.counters["free_us"] = Median(plain);
    state.counters["order_us"] = Median(withOrder);
    state.counters["ratio"] = g_ratio;
  }
}
BENCHMARK(BM_OrderShapingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The meter's own work per frame (score, bar, text, ghost when the height changed) while the
// pot changes shape, against the whole shaping frame, and its allocations.
void BM_OrderMeterAllocations(benchmark::State& state) {
  Making scene(true);
  if (!scene.guide) {
    state.SkipWithError("no order guide in the scene");
    return;
  }
  long allocations = 0, frames = 0;
  double meterSeconds = 0, frameSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Shape();
    const auto shaped = std::chrono::steady_clock::now();
    // A change of shape and height as a stroke makes, so the text and the ghost change too.
    MeshData& data = scene.guide->pottery->meshData;
    (*data.Radius())[size_t(frames % 20)] += frames % 2 ? 0.02f : -0.015f;
    data.SetHeight(0.1f + 0.001f * float(frames % 50));
    const long before = g_allocations.load();
    scene.guide->Refresh();
    allocations += g_allocations.load() - before;
    const auto refreshed = std::chrono::steady_clock::now();
    frameSeconds += std::chrono::duration<double>(shaped - start).count();
    meterSeconds += std::chrono::duration<double>(refreshed - shaped).count();
    ++frames;
  }
  g_meterAllocations = double(allocations) / double(std::max(frames, 1L));
  g_refreshShare = meterSeconds / std::max(frameSeconds, 1e-12);
  state.counters["allocations_per_frame"] = g_meterAllocations;
  state.counters["meter_share"] = g_refreshShare;
}
BENCHMARK(BM_OrderMeterAllocations)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

void PrintGoals(const bench::Results&) {
  // The goal is the meter's (below); the ghost is drawing, shown here for what it adds.
  if (g_ratio >= 0) bench::GoalTable::Info("order shaping frame / free shaping frame (ghost and meter)", g_ratio, "(ratio)");
  if (g_refreshShare >= 0)
    bench::GoalTable::Goal("live meter's own work / shaping frame", g_refreshShare, "<= 0.05", g_refreshShare <= 0.05);
  if (g_meterAllocations >= 0)
    bench::GoalTable::Goal("live meter allocations per frame", g_meterAllocations, "0", g_meterAllocations == 0);
}

int main(int argc, char** argv) {
  plat::EngineContext engine(1234);
  Assets::SetDirectory(bench::AssetFolder());
  const bench::RunFolder folder("orders");
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

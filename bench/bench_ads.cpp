// The advertising layer's cost per frame while idle (configured, adapters started, placements
// in the scene, no flow running): heap allocations per frame and time per frame against an
// empty frame of the engine.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <unistd.h>

#include "ads/AdsCaller_Qel.h"
#include "ads/AssignAdIds_Qel.h"
#include "ads/ChartBoostListeners_Qel.h"
#include "ads/CheckInternetConnectivity_Qel.h"
#include "ads/IntiizeLovin_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

#include "bench/AllocationCounter.h"
#include "bench/GoalTable.h"

namespace {

using namespace plat;
using namespace Cobalune::Pottery;

constexpr float kFrame = 1.0f / 60;

// One frame as the frame loop runs it, advertising steps included.
void Frame(World& world) {
  ads::Kits::DeliverEvents();
  ads::Simulation::Step(kFrame);
  ads::Overlay::Step(Input::State(), kFrame);
  world.StepFrame(kFrame);
}

struct IdleAds {
  World world;
  IdleAds() {
    world.CreateGameObject("ids").AddComponent<AssignAdIds_Qel>();
    world.CreateGameObject("probe").AddComponent<CheckInternetConnectivity_Qel>();
    world.CreateGameObject("admob").AddComponent<IntitializeAdmobAds_Qel>();
    world.CreateGameObject("AppLovinListener").AddComponent<IntiizeLovin_Qel>();
    world.CreateGameObject("chartboost").AddComponent<ChartBoostListeners_Qel>();
    world.CreateGameObject("rewarded").AddComponent<WatchRewardedVideoAd_Qel>();
    for (const Adspref type : {Adspref::Menu, Adspref::Selection, Adspref::GameEnd, Adspref::GamePause}) {
      world.CreateGameObject("placement").AddComponent<AdsCaller_Qel>([&](AdsCaller_Qel& c) { c.AdsType = type; });
    }
    for (int i = 0; i < 600; ++i) Frame(world);  // past the configuration update and every load
  }
};

void BM_IdleAdvertisingFrame(benchmark::State& state) {
  IdleAds ads;
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    Frame(ads.world);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(frames);
}
BENCHMARK(BM_IdleAdvertisingFrame);

void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10; ++i) world.StepFrame(kFrame);
  for (auto _ : state) world.StepFrame(kFrame);
}
BENCHMARK(BM_EmptyFrame);

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.benchmark_name() == "BM_IdleAdvertisingFrame") {
        ads_ = run.GetAdjustedRealTime();
        allocs_ = run.counters.at("allocs_per_frame");
      }
      if (run.benchmark_name() == "BM_EmptyFrame") empty_ = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    bench::GoalTable::Header();
    bench::GoalTable::Goal("heap allocations per idle frame", allocs_, "0", allocs_ == 0);
    bench::GoalTable::Info("ns per idle frame with advertising", ads_);
    bench::GoalTable::Info("idle advertising frame / empty frame", empty_ > 0 ? ads_ / empty_ : 0, "(ratio)");
  }

 private:
  double ads_ = 0, empty_ = 0, allocs_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  // A private data folder: the configuration reads and writes preferences.
  const auto folder = std::filesystem::temp_directory_path() / ("pottery-bench-ads-" + std::to_string(::getpid()));
  DataFolder::SetOverride(folder);
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Preferences::UseFile({});
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}

// The advertising layer's cost per frame while idle (configured, adapters started, placements
// in the scene, no flow running): heap allocations per frame and time per frame against an
// empty frame of the engine.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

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

#include "bench/AllocationCounter.h"
#include "bench/GoalReporter.h"
#include "bench/RunFolder.h"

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
  bench::CountAllocationsPerFrame(state, "allocs_per_frame", [&] { Frame(ads.world); });
}
BENCHMARK(BM_IdleAdvertisingFrame);

void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10; ++i) world.StepFrame(kFrame);
  for (auto _ : state) world.StepFrame(kFrame);
}
BENCHMARK(BM_EmptyFrame);

void PrintGoals(const bench::Results& r) {
  const double allocs = r.Counter("BM_IdleAdvertisingFrame", "allocs_per_frame");
  const double ads = r.Seconds("BM_IdleAdvertisingFrame") * 1e9, empty = r.Seconds("BM_EmptyFrame") * 1e9;
  bench::GoalTable::Goal("heap allocations per idle frame", allocs, "0", allocs == 0);
  bench::GoalTable::Info("ns per idle frame with advertising", ads);
  bench::GoalTable::Info("idle advertising frame / empty frame", empty > 0 ? ads / empty : 0, "(ratio)");
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  const bench::RunFolder folder("ads");  // the configuration reads and writes preferences
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

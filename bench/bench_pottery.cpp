// The pot's per-frame rebuild: its cost against copying the same bytes, heap allocations per
// frame while the pointer shapes the pot (and the hollow pot, whose inner wall is rebuilt with
// it), and the cost per vertex as the grid grows.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "pottery/InnerWall.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"

#include "bench/AllocationCounter.h"
#include "bench/GoalTable.h"

namespace {

using namespace plat;
using Cobalune::Pottery::InnerWall;
using Cobalune::Pottery::InputController;
using Cobalune::Pottery::PotteryGenerator;

constexpr float kFrame = 0.02f;  // one physics step a frame

struct Workshop {
  World world;
  PotteryGenerator* pot = nullptr;

  // Without shaping, a frame is the generator's rebuild and the frame loop's small overhead.
  Workshop(int faces, int rings, bool shaping = true, bool hollow = false) {
    Input::State().screen = {540, 960};
    GameObject& cameraObject = world.CreateGameObject("camera");
    cameraObject.transform().SetPosition({0, 2.3f, -5.4f});
    cameraObject.transform().LookAt({0, 1.45f, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    GameObject& potObject = world.CreateGameObject("pot");
    potObject.AddComponent<MeshFilter>();
    potObject.AddComponent<MeshRenderer>();
    CapsuleCollider& collider = potObject.AddComponent<CapsuleCollider>();
    collider.center = {0, 1.9f, 0};
    collider.radius = 1.05f;
    collider.height = 4.4f;
    pot = &potObject.AddComponent<PotteryGenerator>();
    if (hollow) {
      GameObject& inside = world.CreateGameObject("inside", &potObject.transform());
      inside.AddComponent<MeshFilter>();
      inside.AddComponent<MeshRenderer>();
      inside.AddComponent<InnerWall>([&](InnerWall& w) { w.pottery = pot; });
    }
    if (faces != 50) pot->SetFaces(faces);
    if (rings != 20) pot->SetHeightSegments(rings);
    if (!shaping) {
      world.StepFrame(kFrame);
      return;
    }
    GameObject& selector = world.CreateGameObject("selector");
    world.CreateGameObject("shaping").AddComponent<InputController>([&](InputController& c) {
      c.camera = &camera;
      c.pottery = pot;
      c.selector = &selector;
    });
    world.StepFrame(kFrame);
  }

  // A drag that circles over the pot, so rings widen, narrow, stretch and squeeze.
  void Drag(long frame) {
    const float t = float(frame % 240) / 240.0f * 2 * Mathf::PI;
    Input::State().SetPointer({270 + 120 * std::cos(t), 420 + 200 * std::sin(2 * t)});
    Input::State().SetButton(0, true);
    world.StepFrame(kFrame);
  }
};

size_t OutputBytes(const Mesh& m) {
  return m.vertices().size() * sizeof(Vector3) + m.normals().size() * sizeof(Vector3) + m.uv().size() * sizeof(Vector2) +
         m.triangles().size() * sizeof(int32_t);
}

void BM_GenerateDefaultPot(benchmark::State& state) {
  Workshop shop(50, 20, false);
  for (auto _ : state) shop.world.StepFrame(kFrame);
  state.counters["bytes"] = double(OutputBytes(*shop.pot->mesh()));
}
BENCHMARK(BM_GenerateDefaultPot);

// The floor: copying what a rebuild writes (positions, normals, texture coordinates, indices).
void BM_MemcpyOfTheSameOutput(benchmark::State& state) {
  Workshop shop(50, 20);
  const size_t bytes = OutputBytes(*shop.pot->mesh());
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyOfTheSameOutput);

void BM_ShapingFrame(benchmark::State& state) {
  Workshop shop(50, 20, true, state.range(0) != 0);
  long frame = 0;
  for (int i = 0; i < 300; ++i) shop.Drag(frame++);  // warm: every buffer at its size
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    shop.Drag(frame++);
    ++frames;
  }
  state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(std::max(frames, 1L));
}
BENCHMARK(BM_ShapingFrame)->ArgName("hollow")->Arg(0)->Arg(1);

void BM_GenerateScaled(benchmark::State& state) {
  const int faces = int(state.range(0));
  const int rings = int(state.range(1));
  Workshop shop(faces, rings, false);
  for (auto _ : state) shop.world.StepFrame(kFrame);
  state.counters["vertices"] = double(faces) * double(rings);
}
BENCHMARK(BM_GenerateScaled)->Args({50, 20})->Args({100, 40})->Args({200, 80})->Args({400, 160});

// Prints each figure beside its goal after the table.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      const double ns = run.GetAdjustedRealTime();
      if (name == "BM_GenerateDefaultPot") generate_ = ns;
      if (name == "BM_MemcpyOfTheSameOutput") memcpy_ = ns;
      if (name == "BM_ShapingFrame/hollow:0") allocs_ = run.counters.at("allocs_per_frame");
      if (name == "BM_ShapingFrame/hollow:1") hollowAllocs_ = run.counters.at("allocs_per_frame");
      if (name.rfind("BM_GenerateScaled", 0) == 0) perVertex_.emplace_back(name, ns / run.counters.at("vertices"));
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    bench::GoalTable::Header();
    const double ratio = memcpy_ > 0 ? generate_ / memcpy_ : 0;
    Row("pot rebuild / memcpy of its output (50x20)", ratio, "<= 2.0x", ratio <= 2.0);
    Row("heap allocations per shaping frame", allocs_, "0", allocs_ == 0);
    Row("heap allocations per shaping frame, hollow pot", hollowAllocs_, "0", hollowAllocs_ == 0);
    const double base = perVertex_.empty() ? 0 : perVertex_.front().second;
    for (const auto& [name, ns] : perVertex_) {
      Row("ns per vertex, " + name.substr(name.find('/') + 1), ns, "flat (<=1.5x 50x20)", ns <= base * 1.5);
    }
  }

 private:
  static void Row(const std::string& figure, double value, const char* goal, bool met) {
    bench::GoalTable::Goal(figure, value, goal, met);
  }
  double generate_ = 0, memcpy_ = 0, allocs_ = -1, hollowAllocs_ = -1;
  std::vector<std::pair<std::string, double>> perVertex_;
};

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

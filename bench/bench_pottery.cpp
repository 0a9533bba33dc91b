// The pot's per-frame rebuild: its cost against copying the same bytes, heap allocations per
// frame while the pointer shapes the pot (and the hollow pot, whose inner wall is rebuilt with
// it), and the cost per vertex as the grid grows.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "pottery/InnerWall.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"

#include "bench/AllocationCounter.h"
#include "bench/GoalReporter.h"

namespace {

using namespace plat;
using Cobalune::Pottery::InnerWall;
using Cobalune::Pottery::InputController;
using Cobalune::Pottery::PotteryGenerator;

constexpr float kFrame = 0.02f;  // one physics step a frame

// One scene per benchmark: the world owns the camera, the pot and the shaping objects, and pot is
// a plain pointer into it, valid only as long as the Workshop. Pointer and screen live in
// Input::State(), outside the struct, so they are not reset with it.
struct Workshop {
  World world;
  PotteryGenerator* pot = nullptr;

  // Without shaping, a frame is the generator's rebuild and the frame loop's small overhead.
  Workshop(int faces, int rings, bool shaping = true, bool hollow = false) {
    // Drag gives its pointer in the pixels of this screen: x stays within 150 to 390 and y within
    // 220 to 620.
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
      // Reads pot, so the generator has to be added before the wall.
      inside.AddComponent<InnerWall>([&](InnerWall& w) { w.pottery = pot; });
    }
    // 50 and 20 are not passed on: such a run uses whatever grid the generator starts with, so the
    // benchmark labels hold only while that is 50x20.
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
    // The first frame runs here, outside the timed loops, and BM_MemcpyOfTheSameOutput reads the
    // mesh straight after construction.
    world.StepFrame(kFrame);
  }

  // A drag that circles over the pot, so rings widen, narrow, stretch and squeeze.
  void Drag(long frame) {
    // One lap takes 240 frames, x swinging once and y twice. Frame 30 gives t = pi/4, so the
    // pointer is at about (355, 620).
    const float t = float(frame % 240) / 240.0f * 2 * Mathf::PI;
    Input::State().SetPointer({270 + 120 * std::cos(t), 420 + 200 * std::sin(2 * t)});
    Input::State().SetButton(0, true);
    world.StepFrame(kFrame);
  }
};

// Counts elements in use, not reserved capacity, so the copy moves exactly the size of the mesh.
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
  // Both buffers are written on construction, so the loop does not pay for first touching their
  // memory.
  std::vector<char> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    // The copy is never read, so without these two calls the compiler could drop it.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyOfTheSameOutput);

void BM_ShapingFrame(benchmark::State& state) {
  Workshop shop(50, 20, true, state.range(0) != 0);
  long frame = 0;
  // 300 frames cover the 240-frame lap once and 60 more; the counted frames carry on from there
  // with the same counter.
  for (int i = 0; i < 300; ++i) shop.Drag(frame++);  // warm: every buffer at its size
  bench::CountAllocationsPerFrame(state, "allocs_per_frame", [&] { shop.Drag(frame++); });
}
// The argument name becomes part of the run's name, as in "BM_ShapingFrame/hollow:0", which
// PrintGoals looks up.
BENCHMARK(BM_ShapingFrame)->ArgName("hollow")->Arg(0)->Arg(1);

void BM_GenerateScaled(benchmark::State& state) {
  const int faces = int(state.range(0));
  const int rings = int(state.range(1));
  Workshop shop(faces, rings, false);
  for (auto _ : state) shop.world.StepFrame(kFrame);
  state.counters["vertices"] = double(faces) * double(rings);
}
// Each grid has four times the vertices of the one before: 1,000, 4,000, 16,000 and 64,000.
// PrintGoals measures against the family's front entry and labels it 50x20, so that size belongs
// first.
BENCHMARK(BM_GenerateScaled)->Args({50, 20})->Args({100, 40})->Args({200, 80})->Args({400, 160});

void PrintGoals(const bench::Results& r) {
  using bench::GoalTable::Goal;
  const double generate = r.Seconds("BM_GenerateDefaultPot"), copy = r.Seconds("BM_MemcpyOfTheSameOutput");
  const double allocs = r.Counter("BM_ShapingFrame/hollow:0", "allocs_per_frame");
  const double hollowAllocs = r.Counter("BM_ShapingFrame/hollow:1", "allocs_per_frame");
  const double ratio = copy > 0 ? generate / copy : 0;
  Goal("pot rebuild / memcpy of its output (50x20)", ratio, "<= 2.0x", ratio <= 2.0);
  Goal("heap allocations per shaping frame", allocs, "0", allocs == 0);
  Goal("heap allocations per shaping frame, hollow pot", hollowAllocs, "0", hollowAllocs == 0);
  const std::vector<const bench::Result*> scaled = r.Family("BM_GenerateScaled");
  // For example, 20 microseconds over 1,000 vertices is 20 ns each.
  const auto nanosPerVertex = [](const bench::Result& run) { return run.seconds * 1e9 / run.Counter("vertices"); };
  const double base = scaled.empty() ? 0 : nanosPerVertex(*scaled.front());
  for (const bench::Result* run : scaled) {
    const double ns = nanosPerVertex(*run);
    // The label is what follows the first slash: "BM_GenerateScaled/100/40" becomes "100/40".
    Goal("ns per vertex, " + run->name.substr(run->name.find('/') + 1), ns, "flat (<=1.5x 50x20)", ns <= base * 1.5);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every Workshop is built and destroyed inside RunWithGoals, so this context outlives them all.
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

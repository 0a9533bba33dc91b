// One open colour picker (vertical, every group shown, the swatch panel open): heap allocations
// per GUI pass once steady, and the time of a pass against appending the same number of
// textured quads to a draw list directly.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include "colorpicker/RTColorPicker.h"
#include "game/Scenes.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"

#include "bench/AllocationCounter.h"
#include "bench/GoalReporter.h"
#include "bench/RunFolder.h"

namespace {

using namespace plat;

constexpr float kFrame = 1.0f / 60;
constexpr int kPassesPerFrame = 2;  // with no input: Layout and Repaint

struct OpenPicker {
  World world;
  Cobalune::Pottery::RTColorPicker* picker = nullptr;

  OpenPicker() {
    Input::State().screen = {540, 960};
    gui::Install(world);
    picker = &Cobalune::Pottery::Scenes::AddColorPicker(world);
    world.StepFrame(kFrame);
    picker->ShowColorsPanel = true;
    picker->SetPos(5, 5);
    picker->Show(Color{0.8f, 0.45f, 0.25f, 1}, "bench");
    picker->LoadCustomColors("#FF0000\n#00FF00\n#0000FF\n#FFFF00\n#00FFFF\n#FF00FF\n#808080\n");
    Input::State().SetPointer({150, 700});  // over the window
    for (int i = 0; i < 120; ++i) Frame();  // warm: every buffer at its size
  }
  void Frame() {
    OverlayDrawList().Clear();
    world.StepFrame(kFrame);
  }
};

OpenPicker& Shared() {
  static OpenPicker open;
  return open;
}

void BM_PickerFrame(benchmark::State& state) {
  OpenPicker& open = Shared();
  bench::CountAllocationsPerFrame(state, "allocs_per_pass", [&] { open.Frame(); });
  state.counters["allocs_per_pass"].value /= kPassesPerFrame;
  state.counters["quads"] = double(OverlayDrawList().indices().size() / 6);
}
BENCHMARK(BM_PickerFrame);

// The floor: the same number of textured quads appended straight to a draw list.
void BM_SameQuadsDirectly(benchmark::State& state) {
  OpenPicker& open = Shared();
  open.Frame();
  const size_t quads = OverlayDrawList().indices().size() / 6;
  const auto texture = open.picker->ColorWheelTex;
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    for (size_t i = 0; i < quads; ++i) {
      const size_t row = i / 40;
      list.AddImage({float(i % 40), float(row), 10, 10}, texture.get(), {0, 0, 1, 1}, {255, 255, 255, 255});
    }
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["quads"] = double(quads);
}
BENCHMARK(BM_SameQuadsDirectly);

void PrintGoals(const bench::Results& r) {
  const double allocs = r.Counter("BM_PickerFrame", "allocs_per_pass");
  const double pass = r.Seconds("BM_PickerFrame") * 1e9 / kPassesPerFrame, quads = r.Seconds("BM_SameQuadsDirectly") * 1e9;
  bench::GoalTable::Goal("heap allocations per GUI pass (steady)", allocs, "0", allocs == 0);
  bench::GoalTable::Info("ns per GUI pass", pass);
  bench::GoalTable::Info("GUI pass / the same quads drawn directly", quads > 0 ? pass / quads : 0, "(ratio)");
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  Assets::SetDirectory(bench::AssetFolder());
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

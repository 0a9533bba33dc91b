// The immediate-mode GUI: heap allocations per frame of GUI passes for a picker-like window
// (about forty controls and a scroll view of 48 swatch buttons) once it is steady, and the time
// of a frame against appending the same number of textured quads straight to a draw list.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture2D.h"

#include "bench/AllocationCounter.h"
#include "bench/GoalReporter.h"

namespace {

using namespace plat;
using namespace plat::gui;

constexpr float kFrame = 1 / 60.0f;
constexpr Rect kWindow{20, 20, 300, 400};
constexpr Rect kPanel{330, 20, 200, 388};

// A colour picker's window drawn the way the picker draws it: sliders with number fields,
// toolbar buttons with tooltips, a hex field, Ok and Cancel, and a panel of swatches.
class PickerWindow : public Component {
 public:
  Rect window = kWindow;
  float channels[7] = {0.1f, 0.5f, 0.9f, 0.3f, 0.6f, 0.2f, 1.0f};
  std::string hex = "#E6A05C";
  Vector2 scroll{0};
  bool folded = false;

 protected:
  void OnGUI() override {
    Panel(kPanel);
    window = GUI::Window(
        1, window, [this](int) { Contents(); }, "Color Picker");
  }

 private:
  void Contents() {
    if (GUI::Button({280, 2, 16, 16}, Content("x", "Close"))) folded = !folded;
    GUI::BeginGroup({10, 186, 180, 20});
    const char* tips[] = {"Toggle Color Wheel", "Toggle Color Box", "Toggle Orientation", "Toggle Colors Panel", "Sample Color"};
    for (int i = 0; i < 5; ++i) GUI::Button({float(i) * 20, 2, 15, 15}, Content("", tips[i]));
    GUI::Box({120, 0, 30, 20}, GUIContent());
    GUI::Box({150, 0, 30, 20}, GUIContent());
    GUI::EndGroup();
    static const char* const labels[] = {"H:", "S:", "V:", "R:", "G:", "B:", "A:"};
    float y = 206;
    for (int i = 0; i < 7; ++i, y += 20) channels[i] = Slider({10, y, 280, 18}, channels[i], labels[i]);
    GUI::Label({10, y + 4, 25, 18}, Content("Hex:"));
    hex = GUI::TextField({38, y + 4, 67, 18}, hex);
    GUI::Button({210, y + 4, 50, 18}, Content("Cancel"));
    GUI::Button({260, y + 4, 30, 18}, Content("Ok"));
    folded = GUI::Toggle({120, y + 4, 80, 18}, folded, Content("Fold"));
    GUI::DragWindow({0, 0, 280, 20});
  }

  // A label, a slider and a number field, as the picker's labelled slider is.
  float Slider(const Rect& r, float value, const char* label) {
    GUI::BeginGroup(r);
    GUI::Label({0, 0, 20, r.height}, Content(label));
    value = GUI::HorizontalSlider({23, 4, r.width - 59, r.height}, value, 0, 1);
    char number[12];
    std::snprintf(number, sizeof number, "%d", int(std::lround(value * 100)));
    const std::string typed = GUI::TextField({r.width - 33, 0, 30, r.height}, number);
    if (GUI::changed()) value = float(std::atof(typed.c_str())) / 100;
    GUI::EndGroup();
    return value;
  }

  void Panel(const Rect& r) {
    GUI::Box(r, Content("Colors"));
    GUI::BeginGroup(r);
    scroll = GUI::BeginScrollView({10, 20, r.width - 15, r.height - 55}, scroll, {0, 0, r.width - 30, 400});
    GUI::Label({10, 0, r.width, 20}, Content("Default Colors"));
    for (int i = 0; i < 48; ++i) {
      const int row = i / 6;
      GUI::color() = {float(i % 6) / 6, float(row) / 8, 0.5f, 1};
      GUI::Button({10 + float(i % 6) * 25, 25 + float(row) * 25, 20, 20}, GUIContent());
      GUI::color() = Color::White();
    }
    GUI::EndScrollView();
    GUI::Button({r.width - 80, r.height - 25, 70, 18}, Content("Add Color", "Add Custom Color"));
    GUI::EndGroup();
  }
};

struct Scene {
  World world;
  PickerWindow* picker = nullptr;

  Scene() {
    Input::State().screen = {540, 960};
    Install(world);
    picker = &world.CreateGameObject("picker").AddComponent<PickerWindow>();
    for (long frame = 0; frame < 240; ++frame) Hover(frame);  // warm: every buffer at its size
  }
  ~Scene() { OverlayDrawList().Clear(); }

  void Step(const Vector2& gui) {
    Input::State().SetPointer({gui.x, 960 - gui.y});
    world.StepFrame(kFrame);
    OverlayDrawList().Clear();  // as Application does after drawing
  }
  // The pointer wanders over the window and the panel: hover states and tooltips come and go.
  void Hover(long frame) {
    const float t = float(frame % 240) / 240.0f * 2 * Mathf::PI;
    Step({270 + 240 * std::cos(t), 220 + 180 * std::sin(2 * t)});
  }
  // Holds the hue slider's thumb and drags it back and forth: the value and its field change.
  void Drag(long frame) {
    const float t = float(frame % 120) / 120.0f * 2 * Mathf::PI;
    Input::State().SetButton(0, true);
    Step({20 + 10 + 23 + 110 + 100 * std::sin(t), 20 + 206 + 9});
  }
};

size_t QuadsPerFrame() {
  static const size_t quads = [] {
    Scene scene;
    Input::State().SetPointer({200, 960 - 300});
    scene.world.StepFrame(kFrame);
    const size_t count = OverlayDrawList().indices().size() / 6;
    OverlayDrawList().Clear();
    return count;
  }();
  return quads;
}

void BM_GuiFrameHover(benchmark::State& state) {
  Scene scene;
  long frame = 0;
  bench::CountAllocationsPerFrame(state, "allocs_per_frame", [&] { scene.Hover(frame++); });
  state.counters["quads"] = double(QuadsPerFrame());
}
BENCHMARK(BM_GuiFrameHover);

void BM_GuiFrameDraggingSlider(benchmark::State& state) {
  Scene scene;
  long frame = 0;
  for (int i = 0; i < 240; ++i) scene.Drag(frame++);
  bench::CountAllocationsPerFrame(state, "allocs_per_frame", [&] { scene.Drag(frame++); });
  Input::State().SetButton(0, false);
}
BENCHMARK(BM_GuiFrameDraggingSlider);

// The floor: the same number of textured quads appended straight to a draw list.
void AppendQuads(DrawList& list, const Texture2D& texture, size_t quads) {
  list.Clear();
  for (size_t i = 0; i < quads; ++i) {
    const float x = float(i % 64) * 8;
    const size_t row = i / 64;
    list.AddImage({x, float(row) * 8, 7, 7}, &texture, {0, 0, 1, 1}, {255, 255, 255, 255});
  }
  benchmark::DoNotOptimize(list.vertices().data());
  benchmark::ClobberMemory();
}

// Seconds per call of `step`, over `calls` calls.
template <class Step>
double SecondsPer(int calls, Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
}

double g_frameOverQuads = -1;

// The ratio judged: hovering GUI frames and quad appends in alternating rounds, each round's own
// ratio, then the median, so a machine that speeds up or slows down weighs on both alike.
void BM_GuiFrameAgainstQuads(benchmark::State& state) {
  Scene scene;
  const size_t quads = QuadsPerFrame();
  Texture2D texture(8, 8);
  DrawList list;
  long frame = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double gui = SecondsPer(240, [&] { scene.Hover(frame++); });  // the pointer's whole round
    const double floor = SecondsPer(240, [&] { AppendQuads(list, texture, quads); });
    ratios.push_back(gui / floor);
  }
  std::sort(ratios.begin(), ratios.end());
  g_frameOverQuads = ratios.empty() ? -1 : ratios[ratios.size() / 2];
  state.counters["ratio"] = g_frameOverQuads;
}
BENCHMARK(BM_GuiFrameAgainstQuads)->Iterations(15);

void PrintGoals(const bench::Results& r) {
  const double hoverAllocs = r.Counter("BM_GuiFrameHover", "allocs_per_frame");
  const double dragAllocs = r.Counter("BM_GuiFrameDraggingSlider", "allocs_per_frame");
  bench::GoalTable::Goal("heap allocations per GUI frame, pointer hovering", hoverAllocs, "0", hoverAllocs == 0);
  bench::GoalTable::Goal("heap allocations per GUI frame, dragging a slider", dragAllocs, "0", dragAllocs == 0);
  std::printf("(a frame draws %zu quads)\n", QuadsPerFrame());
  if (g_frameOverQuads >= 0)
    bench::GoalTable::Goal("GUI frame / appending its quads to a draw list", g_frameOverQuads, "<= 4x", g_frameOverQuads <= 4);
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

#pragma once
// A world with the GUI installed on a 400 x 300 screen, one pixel a GUI unit, and one component whose OnGUI() runs
// the test's code. The pointer is scripted in GUI coordinates (y down) and turned into the
// input's bottom-left pixels here; each step starts with an empty overlay, so after a step it
// holds exactly that frame's Repaint.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace plat::gui {

class GuiScript : public Component {
 public:
  std::function<void()> onGui;

 protected:
  void OnGUI() override {
    if (onGui) onGui();
  }
};

struct GuiTest : ::testing::Test {
  static constexpr int kWidth = 400, kHeight = 300;
  World world;
  GuiScript* script = nullptr;

  void SetUp() override {
    Input::State().screen = {kWidth, kHeight};
    Install(world);
    PinScale(1);  // the cases are written in pixels
    script = &world.CreateGameObject("gui").AddComponent<GuiScript>();
    Step();  // the component starts
  }
  void TearDown() override {
    OverlayDrawList().Clear();
    Input::State() = InputState{};  // no button held, no window's area left covered
  }

  void OnGui(std::function<void()> code) { script->onGui = std::move(code); }

  void Step() {
    OverlayDrawList().Clear();
    world.StepFrame(1 / 60.0f);
  }
  static void Point(const Vector2& gui) { Input::State().SetPointer({gui.x, float(kHeight) - gui.y}); }
  void MoveTo(const Vector2& gui) {
    Point(gui);
    Step();
  }
  void Press(const Vector2& gui) {
    Point(gui);
    Input::State().SetButton(0, true);
    Step();
  }
  void Release(const Vector2& gui) {
    Point(gui);
    Input::State().SetButton(0, false);
    Step();
  }
  void Click(const Vector2& gui) {
    Press(gui);
    Release(gui);
  }
  void TapKey(KeyCode key) {
    Input::State().SetKey(key, true);
    Step();
    Input::State().SetKey(key, false);
    Step();
  }
  void Type(std::string_view text) {
    Input::State().AddTypedText(text);
    Step();
  }
  static Event& Current() { return Event::current(); }
};

}  // namespace plat::gui

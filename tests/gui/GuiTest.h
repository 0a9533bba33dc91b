#pragma once
// A world with the GUI installed on a 400 x 300 screen, one pixel a GUI unit, and one component
// whose OnGUI() runs the test's code. The pointer is scripted in GUI coordinates (y down), turned
// into the input's bottom-left pixels here.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "tests/ScriptedInputTest.h"

namespace plat::gui {

class GuiScript : public Component {
 public:
  std::function<void()> onGui;

 protected:
  void OnGUI() override {
    if (onGui) onGui();
  }
};

struct GuiTest : ScriptedInputTest {
  static constexpr int kWidth = 400, kHeight = 300;
  GuiScript* script = nullptr;

  void SetUp() override {
    Input::State().screen = {kWidth, kHeight};
    Install(world());
    PinScale(1);  // the cases are written in pixels
    script = &world().CreateGameObject("gui").AddComponent<GuiScript>();
    Step();  // the component starts
  }

  void OnGui(std::function<void()> code) { script->onGui = std::move(code); }
  Vector2 ToInput(const Vector2& gui) const override { return {gui.x, float(kHeight) - gui.y}; }
  static Event& Current() { return Event::current(); }
};

}  // namespace plat::gui

#pragma once
// A world with one canvas on a 540 x 960 screen (half the 1080 x 1920 reference, so one layout
// unit is half a pixel), fresh input, and the pointer scripted in screen pixels.
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/ui/Builders.h"

namespace plat::ui {

struct UiTest : ::testing::Test {
  World world;
  GameObject* canvas = nullptr;

  void SetUp() override {
    Input::State() = InputState{};
    Input::State().screen = {540, 960};
    Assets::SetDirectory(POTTERY_ASSETS);
    canvas = &CreateCanvas(world, "Canvas");
    Step();  // everything starts
  }
  void TearDown() override { Input::State() = InputState{}; }

  void Step() { world.StepFrame(1 / 60.0f); }
  void MoveTo(const Vector2& p) {
    Input::State().SetPointer(p);
    Step();
  }
  void Press(const Vector2& p) {
    Input::State().SetPointer(p);
    Input::State().SetButton(0, true);
    Step();
  }
  void Release(const Vector2& p) {
    Input::State().SetPointer(p);
    Input::State().SetButton(0, false);
    Step();
  }
  void Tap(const Vector2& p) {
    Press(p);
    Release(p);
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
};

// Anchored at the canvas centre: `size` units, so half that in pixels, centred at (270, 480).
inline void Centre(Component& c, const Vector2& size, const Vector2& offset = {0, 0}) {
  c.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, offset, size);
}

}  // namespace plat::ui

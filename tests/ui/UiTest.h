#pragma once
// A world with one canvas on a 540 x 960 screen (half the 1080 x 1920 reference, so one layout
// unit is half a pixel), and the pointer scripted in screen pixels.
#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/ui/Builders.h"
#include "tests/ScriptedInputTest.h"

namespace plat::ui {

struct UiTest : ScriptedInputTest {
  GameObject* canvas = nullptr;

  void SetUp() override {
    Input::State().screen = {540, 960};
    Assets::SetDirectory(POTTERY_ASSETS);
    canvas = &CreateCanvas(world(), "Canvas");
    Step();  // everything starts
  }
};

// Anchored at the canvas centre: `size` units, so half that in pixels, centred at (270, 480).
inline void Centre(Component& c, const Vector2& size, const Vector2& offset = {0, 0}) {
  c.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, offset, size);
}

}  // namespace plat::ui

#pragma once
// The base of the GUI and UI fixtures: a world stepped frame by frame, and the pointer, buttons,
// keys and typed text scripted as a player gives them. A fixture takes the pointer in its own
// coordinates; ToInput turns them into the input's pixels (from the bottom left). Each step
// starts with an empty overlay, so after a step it holds exactly that frame's drawing.
//
// A test runs in a fresh engine context (TestMain.cpp): the input starts with nothing held and
// nothing of it reaches the next test. StartOver gives one case of a table the same.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "tests/TestContext.h"

namespace plat {

class ScriptedInputTest : public ::testing::Test {
 protected:
  World& world() { return *world_; }

  // A fresh engine context and world, as a new test would have.
  void StartOver() {
    world_.reset();  // in the context it was made in
    ownContext_.reset();
    ownContext_.emplace();
    world_ = std::make_unique<World>();
  }

  void Step() {
    OverlayDrawList().Clear();
    world_->StepFrame(1 / 60.0f);
  }
  void Point(const Vector2& at) const { Input::State().SetPointer(ToInput(at)); }
  void MoveTo(const Vector2& at) {
    Point(at);
    Step();
  }
  void Press(const Vector2& at) {
    Point(at);
    Input::State().SetButton(0, true);
    Step();
  }
  void Release(const Vector2& at) {
    Point(at);
    Input::State().SetButton(0, false);
    Step();
  }
  void Tap(const Vector2& at) {
    Press(at);
    Release(at);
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

  // The fixture's coordinates to the input's pixels; by default they are those pixels.
  virtual Vector2 ToInput(const Vector2& at) const { return at; }

 private:
  std::optional<TestContext> ownContext_;  // StartOver's; declared first, so it goes last
  std::unique_ptr<World> world_ = std::make_unique<World>();
};

}  // namespace plat

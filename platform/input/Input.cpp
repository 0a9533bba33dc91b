#include "platform/input/Input.h"
#include "platform/engine/EngineContext.h"

namespace plat {

void InputState::SetButton(int button, bool down) {
  if (!Valid(button)) return;
  const size_t b = Index(button);
  if (held_[b] == down) return;
  held_[b] = down;
  (down ? pressed_ : released_)[b] = true;
}

void InputState::SetKey(KeyCode key, bool down) {
  const size_t k = Index(key);
  if (keyHeld_[k] == down) return;
  keyHeld_[k] = down;
  (down ? keyPressed_ : keyReleased_)[k] = true;
}

void InputState::RepeatKey(KeyCode key) {
  if (keyHeld_[Index(key)]) keyPressed_[Index(key)] = true;
}

bool InputState::OverCoveredArea() const {
  for (const Rect& area : covered_) {
    if (area.Contains(pointer_)) return true;
  }
  return false;
}

bool InputState::PointerCovered() const { return (held_[0] && !pressed_[0] && pressCovered_) || OverCoveredArea(); }

void InputState::SetCoveredAreas(std::span<const Rect> areas) {
  // This frame's press keeps the judgement it had all frame, by the areas it was judged by.
  if (pressed_[0]) pressCovered_ = OverCoveredArea();
  covered_.assign(areas.begin(), areas.end());
}

void InputState::EndFrame() {
  if (!held_[0]) pressCovered_ = false;
  typed_.clear();
  scroll_ = 0;
  pressed_ = {};
  released_ = {};
  keyPressed_ = {};
  keyReleased_ = {};
}

namespace Input {
// Kept by the engine context; it forgets the frame's presses at the end of every frame.
InputState& State() {
  EngineContext& context = EngineContext::Current();
  if (InputState* const state = context.Find<InputState>()) return *state;
  InputState& state = context.Slot<InputState>();
  context.AtFrameEnd([&state] { state.EndFrame(); });
  return state;
}
}  // namespace Input

}  // namespace plat

#include "platform/input/Input.h"

namespace plat {

void InputState::SetButton(int button, bool down) {
  if (!Valid(button) || held_[button] == down) return;
  held_[button] = down;
  (down ? pressed_ : released_)[button] = true;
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

void InputState::EndFrame() {
  typed_.clear();
  scroll_ = 0;
  pressed_ = {};
  released_ = {};
  keyPressed_ = {};
  keyReleased_ = {};
}

namespace Input {
InputState& State() {
  static InputState state;
  return state;
}
}  // namespace Input

}  // namespace plat

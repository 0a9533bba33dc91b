#pragma once
// The pointer (the mouse, or the primary touch on a touch screen), mouse buttons and keys.
// Positions are in pixels with the origin at the bottom left of the screen.
//
// The backend feeds the state before each frame; tests script it the same way:
//   InputState& in = Input::State();
//   in.SetPointer({200, 300}); in.SetButton(0, true);  world.StepFrame(dt);
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace plat {

// Control and Shift stand for either key of the pair.
enum class KeyCode { None, Escape, Backspace, Return, Delete, Left, Right, Home, End, Tab, M, Z, Y, Control, Shift, Count };

struct Screen {
  int width = 1;
  int height = 1;
  float dpi = 96;
};

class InputState {
 public:
  void SetPointer(const Vector2& position) { pointer_ = position; }
  void SetButton(int button, bool down);
  void SetKey(KeyCode key, bool down);
  // A held key the keyboard repeats: pressed again this frame.
  void RepeatKey(KeyCode key);
  void SetTouchCount(int count) { touchCount_ = count; }
  // Text typed this frame, UTF-8, and wheel steps (positive away from the player).
  void AddTypedText(std::string_view text) { typed_.append(text); }
  void AddScroll(float steps) { scroll_ += steps; }
  // Clears the this-frame flags; the frame loop calls it after every frame.
  void EndFrame();

  // Where the layer drawn over the retained UI (the immediate-mode GUI's windows) lay in the
  // frame drawn last, in pointer pixels; the GUI sets them after each frame. A press there is
  // that layer's alone: the retained UI and the game ask PointerCovered() and leave it.
  void SetCoveredAreas(std::span<const Rect> areas);
  // The pointer is over a covered area, or the primary button is held from a press that
  // began over one (so dragging off a window does not reach what lies below).
  bool PointerCovered() const;

  Vector3 mousePosition() const { return {pointer_.x, pointer_.y, 0}; }
  bool GetMouseButton(int b) const { return Valid(b) && held_[Index(b)]; }
  bool GetMouseButtonDown(int b) const { return Valid(b) && pressed_[Index(b)]; }
  bool GetMouseButtonUp(int b) const { return Valid(b) && released_[Index(b)]; }
  bool GetKey(KeyCode k) const { return keyHeld_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return keyPressed_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return keyReleased_[Index(k)]; }
  int touchCount() const { return touchCount_; }
  const std::string& typedText() const { return typed_; }
  float scrollDelta() const { return scroll_; }

  bool multiTouchEnabled = true;
  Screen screen;

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  bool OverCoveredArea() const;
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  static size_t Index(int validButton) { return static_cast<size_t>(validButton); }

  Vector2 pointer_{0};
  std::array<bool, 3> held_{}, pressed_{}, released_{};
  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::array<bool, kKeys> keyHeld_{}, keyPressed_{}, keyReleased_{};
  int touchCount_ = 0;
  std::string typed_;
  float scroll_ = 0;
  std::vector<Rect> covered_;  // keeps its capacity
  bool pressCovered_ = false;  // the primary button went down over a covered area
};

namespace Input {
InputState& State();
inline Vector3 mousePosition() { return State().mousePosition(); }
inline bool GetMouseButton(int b) { return State().GetMouseButton(b); }
inline bool GetMouseButtonDown(int b) { return State().GetMouseButtonDown(b); }
inline bool GetMouseButtonUp(int b) { return State().GetMouseButtonUp(b); }
inline bool GetKey(KeyCode k) { return State().GetKey(k); }
inline bool GetKeyDown(KeyCode k) { return State().GetKeyDown(k); }
inline bool GetKeyUp(KeyCode k) { return State().GetKeyUp(k); }
inline int touchCount() { return State().touchCount(); }
inline bool multiTouchEnabled() { return State().multiTouchEnabled; }
inline void SetMultiTouchEnabled(bool on) { State().multiTouchEnabled = on; }
}  // namespace Input

namespace ScreenInfo {
inline int width() { return Input::State().screen.width; }
inline int height() { return Input::State().screen.height; }
}  // namespace ScreenInfo

}  // namespace plat

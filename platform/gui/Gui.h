#pragma once
// The immediate-mode GUI: controls placed by rectangle and redrawn from code in every event.
// Call them from a component's OnGUI(); the GUI system (GuiSystem.h) calls it once per event.
//
//   void Picker::OnGUI() {
//     windowRect_ = GUI::Window(1, windowRect_, [this](int id) { Contents(id); }, "Color");
//   }
//   void Picker::Contents(int) {
//     if (GUI::Button({10, 30, 60, 20}, "Ok")) Close();
//     alpha_ = GUI::HorizontalSlider({10, 54, 180, 18}, alpha_, 0, 1);
//     hex_ = GUI::TextField({10, 76, 95, 18}, hex_);
//     if (GUI::changed()) Apply();          // set by the slider or the field (or the button)
//     GUI::DragWindow({0, 0, 300, 20});   // the title strip moves the window
//   }
//
// Rectangles are in GUI coordinates: GUI units, origin at the top left, y down, local to the
// current group, window or scroll view. Only the Repaint event draws; the other events handle
// input. Controls get their ids from the order they are called in, so call the same controls
// in the same order in every event of a frame.
//
// A GUI unit is Scale() screen pixels. The scale follows the screen as the retained UI's canvas
// does (the geometric mean of the width and height ratios), with one pixel a unit on the
// default 540 x 960 window: on 1080 x 1920 or 1920 x 1080 a unit is two pixels. So the GUI
// keeps its size relative to the screen at any window size, while rectangles, font sizes, the
// pointer and Event::mousePosition stay in units; text is drawn at its scaled pixel size,
// crisp. Screen pixels meet GUI units only through the conversions below.
//
// The pass state, reset at the start of each component's OnGUI():
//   color    tint (alpha included) multiplied into everything drawn: textures, backgrounds, text
//   enabled  false: controls draw dimmed and ignore input (tooltips still show)
//   changed  set by a control when the user changes its value in this call (a clicked button
//            sets it too); controls never clear it, code may
//   tooltip  the tooltip of the control under the pointer, set by any control with a tooltip
//            in any event; inside a window's contents it holds only tooltips raised there
//   skin     the skin of the controls called without a style; null: DefaultSkin()
//
// Buttons, toggles, sliders and scrollbars answer to the primary pointer button. A control
// pressed becomes the hot control and owns the pointer until the release: a release elsewhere
// clicks nothing. A pointer press anywhere takes the keyboard focus away from a text field,
// unless the press is on that field.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/gui/Event.h"
#include "platform/gui/Style.h"
#include "platform/math/Math.h"

namespace plat::gui {

enum class ScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

// A window's contents, called at once; holds a reference to the callable, so passing a lambda
// allocates nothing. The callable must outlive the Window call (a lambda argument does).
class WindowFunction {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, WindowFunction>)
      // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): the requires clause leaves copies and moves to the class's own
      WindowFunction(F&& f)
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, int id) { (*static_cast<std::remove_reference_t<F>*>(o))(id); }) {}
  void operator()(int id) const { call_(object_, id); }

 private:
  void* object_;
  void (*call_)(void*, int);
};

namespace GUI {

// The pass state above, read and set through the reference (GUI::color() = Color::White()).
// It belongs to the engine context, as the rest of the GUI's state does.
Color& color();
bool& enabled();
bool& changed();
std::string& tooltip();
const GUISkin*& skin();

const GUISkin& CurrentSkin();

// ---- the screen in GUI units -------------------------------------------------------------

// Screen pixels per GUI unit for the screen as it is now (GuiSystem.h can pin it).
float Scale();
// The whole screen in GUI units.
Vector2 ScreenSize();
// The input's pointer position (pixels from the bottom left) in screen GUI coordinates.
Vector2 PointerToGui(const Vector3& pointerPixels);
// Screen GUI coordinates to pixels from the bottom left (as the input, the cameras and the
// ad banner count them), and back.
Rect ToScreenPixels(const Rect& gui);
Rect FromScreenPixels(const Rect& pixels);

// ---- controls ----------------------------------------------------------------------------

// Draw the content with no input; a tooltip still shows under the pointer.
void Label(const Rect& rect, const GUIContent& content);
void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style);
// A label drawn over every window, e.g. a tooltip that floats by the pointer; no input.
void FloatingLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style);
void Box(const Rect& rect, const GUIContent& content);
void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style);

// True in the event the pointer is released over the button it was pressed on.
bool Button(const Rect& rect, const GUIContent& content);
bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style);

// A check box with the content beside it; returns the value, flipped by a click.
bool Toggle(const Rect& rect, bool value, const GUIContent& content);
bool Toggle(const Rect& rect, bool value, const GUIContent& content, const GUIStyle& style);

// Pressing the thumb grabs it where it was taken; pressing the track jumps the value there and
// grabs the thumb; dragging moves it. Values the user sets lie between min and max (min may be
// the larger); a value given outside them comes back unchanged until the user moves the thumb.
float HorizontalSlider(const Rect& rect, float value, float min, float max);
float HorizontalSlider(const Rect& rect, float value, float min, float max, const GUIStyle& slider, const GUIStyle& thumb);

// A scrollbar over [top, bottom] showing `size` of it; value is the start of what shows.
float VerticalScrollbar(const Rect& rect, float value, float size, float top, float bottom);
float HorizontalScrollbar(const Rect& rect, float value, float size, float left, float right);

// A one-line text field. Pressing it takes the keyboard focus and puts the caret at the
// nearest character; typed characters go in at the caret (control characters are dropped);
// Backspace and Delete remove one character, Left, Right, Home and End move the caret. Return
// or Escape let go of the focus, and so does a frame that does not draw the field where it
// was when it took the focus. While focused it shows what the user typed, unless the code
// passes a text other than the one it last returned, which then replaces it.
std::string TextField(const Rect& rect, std::string_view text);
std::string TextField(const Rect& rect, std::string_view text, const GUIStyle& style);

// Draws the texture tinted by GUI::color() (alpha blended); null draws nothing.
void DrawTexture(const Rect& rect, const Texture2D* texture, ScaleMode mode = ScaleMode::StretchToFill);

// ---- groups, scroll views and windows ----------------------------------------------------

// Positions inside are relative to rect's top left and clipped to it.
void BeginGroup(const Rect& rect);
void EndGroup();

// A view of `viewRect` through `position`, scrolled by scrollPosition; scrollbars appear where
// viewRect is larger. The wheel over the view and the scrollbars scroll it. Returns the new,
// clamped scroll position: keep it and pass it back in the next event.
Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
void EndScrollView();

// Draws the window and runs `contents` at once, in window coordinates (the title bar is inside
// the window's rectangle) and clipped to the window. Returns the rectangle, moved when the
// user dragged it by a DragWindow area; store it and pass it back.
//
// Windows lie over the rest of the GUI: each is drawn after everything that is no window, in
// the order the windows are called (a later one over an earlier one, a window called inside
// another over it). A press or wheel turn over a window is that window's alone: outside its
// contents the event reads as Used, and what no control inside took the window uses, so it
// reaches nothing under it. Controls under a window are not lit and raise no tooltip there.
// The windows of the frame drawn last cover the retained UI and the game's pointer input too
// (InputState::PointerCovered).
Rect Window(int id, const Rect& rect, WindowFunction contents, std::string_view title);
Rect Window(int id, const Rect& rect, WindowFunction contents, std::string_view title, const GUIStyle& style);
// Inside a window's contents: pressing in `area` (window coordinates) and dragging moves it.
void DragWindow(const Rect& area);

// ---- ids and focus -----------------------------------------------------------------------

// The next id in call order (ids start at 1 in every event); 0 is no control.
int GetControlID();
int HotControl();
void SetHotControl(int id);
int KeyboardControl();
void SetKeyboardControl(int id);

}  // namespace GUI
}  // namespace plat::gui

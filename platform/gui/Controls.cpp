// Labels, boxes, buttons, toggles, sliders, scrollbars and textures.
#include <algorithm>
#include <cmath>

#include "platform/gui/Context.h"
#include "platform/gui/Gui.h"
#include "platform/render/Texture2D.h"

namespace plat::gui::GUI {

using namespace detail;

namespace {

// In GUI units. Keeps the thumb of very long content big enough to grab.
constexpr float kMinScrollThumb = 16;

bool Pressed(const Event& e) { return e.type == EventType::MouseDown && e.button == 0; }

// Drawn lit when the pointer is over it and no other control owns the pointer.
bool Lit(int id, const Rect& rect) {
  const Context& c = Ctx();
  return enabled() && (c.hot == 0 || c.hot == id) && MouseOver(rect);
}

// A press inside makes the control hot; returns true on the release that ends it.
bool TrackPress(int id, const Rect& rect) {
  Context& c = Ctx();
  Event& e = c.event;
  if (Pressed(e) && enabled() && MouseOver(rect)) {
    c.hot = id;
    e.Use();
  } else if (e.type == EventType::MouseDrag && c.hot == id) {
    // Consumed although nothing moves, so controls called later do not react to a drag that
    // belongs to this one.
    e.Use();
  } else if (e.type == EventType::MouseUp && c.hot == id) {
    // Ownership ends wherever the release lands. The result says only that the press ended;
    // callers test MouseOver again, so sliding off before letting go cancels the click.
    c.hot = 0;
    e.Use();
    return true;
  }
  return false;
}

// A thumb `thumb` pixels long sliding along the rectangle (across it when vertical); fraction
// is its place, 0 at the start, 1 at the end. Returns true when the user moved it.
bool DragThumb(int id, const Rect& rect, bool vertical, float thumb, float& fraction) {
  Context& c = Ctx();
  Event& e = c.event;
  const float start = vertical ? rect.y : rect.x;
  // Zero or negative when the thumb fills the track; fractionAt then answers 0 instead of
  // dividing.
  const float travel = (vertical ? rect.height : rect.width) - thumb;
  const float pointer = vertical ? e.mousePosition.y : e.mousePosition.x;
  const auto fractionAt = [&](float thumbStart) { return travel > 0 ? std::clamp((thumbStart - start) / travel, 0.0f, 1.0f) : 0.0f; };

  if (Pressed(e) && enabled() && MouseOver(rect)) {
    c.hot = id;
    e.Use();
    // With a track from 0 to 112 and a thumb of 12, travel is 100, so fraction 0.3 puts the thumb
    // at 30. Grabbed at 35 the offset is 5, and dragging to 65 gives (65 - 5) / 100 = 0.6.
    const float thumbStart = start + fraction * travel;
    if (pointer >= thumbStart && pointer < thumbStart + thumb) {
      c.grabOffset = pointer - thumbStart;  // keeps the thumb where it was taken
      return false;
    }
    c.grabOffset = thumb * 0.5f;  // the track: the thumb jumps under the pointer
    // On that track, a press at 80 centres the thumb there: (80 - 6) / 100 = 0.74. Later drags
    // keep the half-thumb offset.
    fraction = fractionAt(pointer - c.grabOffset);
    return true;
  }
  if (e.type == EventType::MouseDrag && c.hot == id) {
    e.Use();
    fraction = fractionAt(pointer - c.grabOffset);
    return true;
  }
  if (e.type == EventType::MouseUp && c.hot == id) {
    // Returns false below, as the last press or drag has already delivered the final value.
    c.hot = 0;
    e.Use();
  }
  return false;
}

float FractionOf(float value, float from, float to) {
  // Equal ends would divide by zero. A reversed range works too: 8 between 10 and 0 is -2 / -10 =
  // 0.2.
  return to == from ? 0.0f : std::clamp((value - from) / (to - from), 0.0f, 1.0f);
}

// The part of rect a fixed size takes, centred across the other axis.
Rect CentredAcross(const Rect& rect, float fixed, bool vertical) {
  if (fixed <= 0) return rect;
  // Rounding keeps the offset a whole number of units: 6 centred in 20 starts 7 in. A size of 0 or
  // less means the style has none, and the whole rectangle is used.
  return vertical ? Rect{rect.x + std::round((rect.width - fixed) * 0.5f), rect.y, fixed, rect.height}
                  : Rect{rect.x, rect.y + std::round((rect.height - fixed) * 0.5f), rect.width, fixed};
}

float Scrollbar(const Rect& rect, float value, float size, float from, float to, bool vertical, const GUIStyle& track,
                const GUIStyle& thumbStyle) {
  const int id = GetControlID();
  const float length = vertical ? rect.height : rect.width;
  // The floor keeps the division below defined when the content has no length.
  const float range = std::max(to - from, 1e-6f);
  // A view of 100 in a range of 400 on a 200-long bar gives a thumb of 50. A view of 10 would give
  // 5 and is raised to 16, and a bar shorter than 16 is filled.
  const float thumb = std::min(length, std::max(kMinScrollThumb, length * std::clamp(size / range, 0.0f, 1.0f)));
  const float last = std::max(from, to - size);  // the largest start that still fills the view
  float fraction = FractionOf(value, from, last);
  // Halfway along, a range of 0 to 400 with a view of 100 gives 0.5 * 300 = 150. Without a drag,
  // value is returned as it came, even out of range; only the drawn thumb is clamped.
  if (DragThumb(id, rect, vertical, thumb, fraction)) value = from + fraction * (last - from);
  if (Repainting()) {
    track.DrawBackground(rect);
    const float thumbStart = (vertical ? rect.y : rect.x) + std::round(FractionOf(value, from, last) * (length - thumb));
    const Rect thumbRect = vertical ? Rect{rect.x, thumbStart, rect.width, thumb} : Rect{thumbStart, rect.y, thumb, rect.height};
    thumbStyle.DrawBackground(thumbRect, {.hover = Lit(id, thumbRect), .active = Ctx().hot == id});
  }
  return value;
}

}  // namespace

// BeginComponentPass clears the skin, so one set by a component does not carry over to the next.
const GUISkin& CurrentSkin() { return skin() ? *skin() : DefaultSkin(); }

// Ids follow call order, so a control must take one in every event, or the ids of those after it
// shift. Counting from 1 after a reset leaves 0 free to mean no control.
int GetControlID() { return ++Ctx().lastId; }
int HotControl() { return Ctx().hot; }
void SetHotControl(int id) { Ctx().hot = id; }
int KeyboardControl() { return Ctx().keyboard; }
void SetKeyboardControl(int id) { Ctx().keyboard = id; }

void Label(const Rect& rect, const GUIContent& content) { Label(rect, content, CurrentSkin().label); }

void Label(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  RaiseTooltip(content, rect);
  style.Draw(rect, content);
}

void FloatingLabel(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  if (!Repainting()) return;
  Context& c = Ctx();
  // Only the target is swapped: the frame stack stays, so rect is still local to the current
  // group. A null previous stands for the overlay and is put back just the same.
  DrawList* const previous = c.target;
  c.target = &FloatingLayer();
  style.Draw(rect, content);
  c.target = previous;
}

void Box(const Rect& rect, const GUIContent& content) { Box(rect, content, CurrentSkin().box); }

void Box(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  RaiseTooltip(content, rect);
  style.Draw(rect, content);
}

bool Button(const Rect& rect, const GUIContent& content) { return Button(rect, content, CurrentSkin().button); }

bool Button(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  const int id = GetControlID();
  RaiseTooltip(content, rect);
  // TrackPress comes first because it has to run on every event to take and release the pointer;
  // the tests after it matter only on the release.
  const bool clicked = TrackPress(id, rect) && enabled() && MouseOver(rect);
  if (clicked) changed() = true;
  if (Repainting()) style.Draw(rect, content, {.hover = Lit(id, rect), .active = Ctx().hot == id});
  return clicked;
}

bool Toggle(const Rect& rect, bool value, const GUIContent& content) { return Toggle(rect, value, content, CurrentSkin().toggle); }

bool Toggle(const Rect& rect, bool value, const GUIContent& content, const GUIStyle& style) {
  const int id = GetControlID();
  RaiseTooltip(content, rect);
  if (TrackPress(id, rect) && enabled() && MouseOver(rect)) {
    // Flipped before the drawing below, and handed back by value: the caller has to store the
    // result for the switch to last.
    value = !value;
    changed() = true;
  }
  if (Repainting()) {
    const DrawState state{.hover = Lit(id, rect), .active = Ctx().hot == id, .on = value};
    // The box at the background's own size on the left; the content after padding.left.
    const Texture2D* box = style.StateFor(state).background;
    // The box is square, at the picture's height but no taller than the rectangle: a 14-pixel
    // picture in a 20-high row is 14 wide and starts 3 down.
    const float side = box ? std::min(rect.height, float(box->height())) : 0;
    style.DrawBackground({rect.x, rect.y + std::round((rect.height - side) * 0.5f), side, side}, state);
    style.DrawContent(rect, content, state);
  }
  return value;
}

float HorizontalSlider(const Rect& rect, float value, float min, float max) {
  const GUISkin& s = CurrentSkin();
  return HorizontalSlider(rect, value, min, max, s.horizontalSlider, s.horizontalSliderThumb);
}

float HorizontalSlider(const Rect& rect, float value, float min, float max, const GUIStyle& slider, const GUIStyle& thumbStyle) {
  const int id = GetControlID();
  // A style without a fixed width gets a thumb as wide as the slider is high.
  const float thumb = thumbStyle.fixedWidth > 0 ? thumbStyle.fixedWidth : rect.height;
  float fraction = FractionOf(value, min, max);
  if (DragThumb(id, rect, false, thumb, fraction)) {
    const float set = fraction >= 1 ? max : min + (max - min) * fraction;  // the end exactly
    // A drag held past the end keeps reporting movement, so changed() is raised only when the
    // value really differs.
    if (set != value) changed() = true;
    value = set;
  }
  if (Repainting()) {
    const float thumbX = rect.x + std::round(FractionOf(value, min, max) * (rect.width - thumb));
    const Rect track = CentredAcross(rect, slider.fixedHeight, false);
    slider.DrawBackground(track);
    if (slider.onNormal.background) {  // the filled part, up to the thumb's middle
      // The whole track is drawn again under a clip, not a shorter one, so its rounded start keeps
      // its shape. A 112-wide slider at half with a 12-wide thumb is filled to 50 + 6 = 56.
      PushDrawClip({track.x, track.y, thumbX + thumb * 0.5f - track.x, track.height});
      slider.DrawBackground(track, {.on = true});
      PopDrawClip();
    }
    const Rect thumbRect = CentredAcross({thumbX, rect.y, thumb, rect.height}, thumbStyle.fixedHeight, false);
    // Lit over the whole slider, since a press anywhere on it moves the thumb; a scrollbar lights
    // its thumb only under the pointer.
    thumbStyle.DrawBackground(thumbRect, {.hover = Lit(id, rect), .active = Ctx().hot == id});
  }
  return value;
}

float VerticalScrollbar(const Rect& rect, float value, float size, float top, float bottom) {
  const GUISkin& s = CurrentSkin();
  // Scrollbars do not touch changed(), so a caller learns of a move by comparing the returned
  // value.
  return Scrollbar(rect, value, size, top, bottom, true, s.verticalScrollbar, s.verticalScrollbarThumb);
}

float HorizontalScrollbar(const Rect& rect, float value, float size, float left, float right) {
  const GUISkin& s = CurrentSkin();
  return Scrollbar(rect, value, size, left, right, false, s.horizontalScrollbar, s.horizontalScrollbarThumb);
}

void DrawTexture(const Rect& rect, const Texture2D* texture, ScaleMode mode) {
  if (!texture || !Repainting()) return;
  const float ratio = float(texture->width()) / float(std::max(texture->height(), 1));
  if (mode == ScaleMode::StretchToFill) return PaintImage(rect, texture, {0, 0, 1, 1}, Color::White());
  if (mode == ScaleMode::ScaleToFit) return PaintImage(FitInside(rect, ratio), texture, {0, 0, 1, 1}, Color::White());
  // ScaleAndCrop: fill the rectangle, cutting the texture's overhang evenly.
  const float rectRatio = rect.height > 0 ? rect.width / rect.height : ratio;
  // A 2:1 texture in a square rectangle shows the middle half of its width, uv {0.25, 0, 0.5, 1}.
  // A rectangle without height borrows the texture's ratio above, which avoids dividing by zero.
  const Rect uv = CropToAspect({0, 0, 1, 1}, ratio, rectRatio);
  PaintImage(rect, texture, uv, Color::White());
}

}  // namespace plat::gui::GUI

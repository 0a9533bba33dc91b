#pragma once
// Where a UI element sits: a rectangle placed inside its parent's by anchors (fractions of the
// parent), a pivot (fraction of itself), an offset and a size in the canvas's reference units.
//
//   rt.anchorMin = rt.anchorMax = {0.5f, 0};   // bottom centre of the parent
//   rt.pivot = {0.5f, 0};
//   rt.anchoredPosition = {0, 40};             // 40 units up from there
//   rt.sizeDelta = {600, 120};                 // 600 x 120 units
//   rt.Fill(20);                               // or: the parent's rectangle less 20 all round
//
// With anchors apart, sizeDelta is what is added to the anchored span. The object's local scale
// scales the rectangle about its pivot, children included.
#include "platform/engine/Component.h"

namespace plat::ui {

class Canvas;

// A resolved rectangle in screen pixels (bottom-left origin) and the pixels per layout unit
// of the element's contents.
struct LayoutFrame {
  Rect rect;
  Vector2 unit{1, 1};
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Anchored at one point of the parent, which is also the pivot.
  void Place(const Vector2& anchor, const Vector2& position, const Vector2& size);
  // Stretched over the parent, less the insets (left, bottom, right, top).
  void Fill(float left, float bottom, float right, float top);
  void Fill(float inset = 0) { Fill(inset, inset, inset, inset); }

  // This element's frame inside its parent's.
  LayoutFrame ResolveIn(const LayoutFrame& parent) const;
  // The element's frame on screen now, through its parents up to the canvas.
  LayoutFrame ScreenFrame() const;
  Rect ScreenRect() const { return ScreenFrame().rect; }
};

// The frame of any object under a canvas; an object with no RectTransform takes its parent's.
LayoutFrame ScreenFrameOf(const GameObject& object);

}  // namespace plat::ui

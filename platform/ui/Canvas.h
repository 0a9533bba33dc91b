#pragma once
// The root of a UI tree. It covers the screen and scales a reference layout to it. By default
// (Expand) the reference of 1080 x 1920, turned to 1920 x 1080 on a landscape screen, is scaled
// as far as it fits whole, so the canvas is at least the reference in both directions and a
// layout made for it neither leaves the screen nor crowds: 540 x 960 is 1080 x 1920 units,
// 1280 x 720 is 1920 x 1080, 900 x 600 is 1920 x 1280. MatchWidthOrHeight takes the weighted
// geometric mean of the width and height ratios instead, with the reference as it stands.
//
//   GameObject& root = CreateCanvas(world, "Canvas");   // ui/Builders.h
//   Canvas::DrawAll(OverlayDrawList());                  // the app does this every frame
//
// Canvases draw in increasing sortingOrder; inside one, children draw after (over) parents.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace plat::ui {

class Graphic;

class Canvas : public Component, public Tracked<Canvas> {
 public:
  Canvas() : Tracked<Canvas>(this) {}

  enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

  Vector2 referenceResolution{1080, 1920};  // Expand turns it to lie the way the screen does
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight: 0 follows the width, 1 the height
  int sortingOrder = 0;

  // Screen pixels per reference unit.
  float scaleFactor() const;
  // The canvas in reference units: the screen divided by the scale.
  Vector2 size() const;
  // The rule scaleFactor follows, for any screen. Expand: the largest scale at which the whole
  // reference, turned to lie the way the screen does, fits. MatchWidthOrHeight: the width and
  // height ratios blended in log space by the match (0: width only, 1: height only).
  static float ScaleFor(const Vector2& screen, const Vector2& reference, ScreenMatchMode mode, float matchWidthOrHeight);
  // Not inside another canvas, so it covers the screen; a nested one is laid out as an element.
  bool isRootCanvas() const;
  LayoutFrame ScreenFrame() const;

  // Draws every active canvas, then the open pop-up list, if any.
  static void DrawAll(DrawList& list);
  // The screen rectangles of the controls (enabled Selectables) of the active trees that can be
  // pressed, none under a press target over the whole screen (a dialogue's backdrop): what an
  // overlay drawn over them keeps clear of. Valid until the next call.
  static const std::vector<Rect>& ControlRects();
  // The topmost raycast target under the point, in drawing order (the open pop-up aside).
  static Graphic* RaycastAll(const Vector2& screenPoint);
};

}  // namespace plat::ui

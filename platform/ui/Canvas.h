#pragma once
// The root of a UI tree. It covers the screen and scales a reference layout to it: with the
// default portrait reference of 1080 x 1920 and a match of 0.5, the scale is the geometric mean
// of the width and height ratios, so the layout keeps its look on any window.
//
//   GameObject& root = CreateCanvas(world, "Canvas");   // ui/Builders.h
//   Canvas::DrawAll(OverlayDrawList());                  // the app does this every frame
//
// Canvases draw in increasing sortingOrder; inside one, children draw after (over) parents.
#include "platform/engine/Engine.h"
#include "platform/engine/Tracked.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace plat::ui {

class Graphic;

class Canvas : public Component, public Tracked<Canvas> {
 public:
  Canvas() : Tracked<Canvas>(this) {}

  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per reference unit.
  float scaleFactor() const;
  // The rule scaleFactor follows, for any screen: the width and height ratios to the reference
  // blended in log space by the match (0: width only, 1: height only, 0.5: geometric mean).
  static float ScaleFor(const Vector2& screen, const Vector2& reference, float matchWidthOrHeight);
  // Not inside another canvas, so it covers the screen; a nested one is laid out as an element.
  bool isRootCanvas() const;
  LayoutFrame ScreenFrame() const;

  // Draws every active canvas, then the open pop-up list, if any.
  static void DrawAll(DrawList& list);
  // The topmost raycast target under the point, in drawing order (the open pop-up aside).
  static Graphic* RaycastAll(const Vector2& screenPoint);
};

}  // namespace plat::ui

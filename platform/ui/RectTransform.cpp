/*
 * Resolves anchors, pivot, offset and scale into pixel rectangles. ScreenFrameOf climbs to the
 * root canvas, or to the whole window when there is none, and ResolveIn places each element on the
 * way back down. No result is stored, so each call follows the current values.
 */
#include "platform/ui/RectTransform.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace plat::ui {

void RectTransform::Place(const Vector2& anchor, const Vector2& position, const Vector2& size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::Fill(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Left 30 and right 10 move the centre by 10 and take 40 off the width, which leaves exactly
  // those gaps.
  anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  sizeDelta = {-(left + right), -(bottom + top)};
}

LayoutFrame RectTransform::ResolveIn(const LayoutFrame& parent) const {
  const Rect& p = parent.rect;
  const Vector2 lo{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
  const Vector2 hi{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
  // The anchored span is already in pixels; only sizeDelta and the offset need the parent's unit.
  const Vector2 size = (hi - lo) + sizeDelta * parent.unit;
  const Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition * parent.unit;
  const Vector3 scale = transform().localScale();
  const Vector2 scaled{size.x * scale.x, size.y * scale.y};
  // The scale also goes into the unit, so children's sizes and offsets grow with it.
  return {{pivotAt.x - scaled.x * pivot.x, pivotAt.y - scaled.y * pivot.y, scaled.x, scaled.y},
          {parent.unit.x * scale.x, parent.unit.y * scale.y}};
}

LayoutFrame ScreenFrameOf(const GameObject& object) {
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->ScreenFrame();
  const Transform* parent = object.transform().parent();
  const LayoutFrame outer = parent ? ScreenFrameOf(parent->gameObject())
                                   : LayoutFrame{{0, 0, float(ScreenInfo::width()), float(ScreenInfo::height())}, {1, 1}};
  const RectTransform* rt = object.GetComponent<RectTransform>();
  return rt ? rt->ResolveIn(outer) : outer;
}

LayoutFrame RectTransform::ScreenFrame() const { return ScreenFrameOf(gameObject()); }

}  // namespace plat::ui

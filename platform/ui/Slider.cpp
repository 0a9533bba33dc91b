/*
 * Holds a number within a range and shows it as a fill and a handle. Presses and drags become a
 * fraction of the track's width, then a value, and meet calls from code in Set, which stores,
 * redraws, then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace plat::ui {

float Slider::Clamped(float value) const {
  // Sorted because std::clamp needs lo <= hi, and a slider may run from 10 down to 0.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  const float clamped = std::clamp(value, lo, hi);
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
  const float next = Clamped(value);
  // Compared after clamping, so dragging on past an end raises no further event.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Reversed ones work: from 10 to 0, value 7.5 gives -2.5 /
  // -10 = 0.25.
  return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(minValue + (maxValue - minValue) * normalized); }

void Slider::FollowPointer(const Vector2& position) {
  if (!IsInteractable()) return;
  const Rect track = ScreenFrameOf(gameObject()).rect;
  if (track.width > 0) SetNormalizedValue(std::clamp((position.x - track.x) / track.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const Vector2& position) {
  Selectable::OnPointerDown(position);
  FollowPointer(position);
}

void Slider::OnDrag(const Vector2& position) { FollowPointer(position); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, fillRect->anchorMin.y};
    fillRect->anchorMax = {n, fillRect->anchorMax.y};
  }
  if (handleRect) {
    handleRect->anchorMin = {n, handleRect->anchorMin.y};
    handleRect->anchorMax = {n, handleRect->anchorMax.y};
  }
}

}  // namespace plat::ui

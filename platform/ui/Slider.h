#pragma once
// A horizontal slider between minValue and maxValue, optionally whole numbers only. Setting the
// value, from the pointer or from code, clamps (and rounds) it and, when it changed, raises
// onValueChanged; SetValueWithoutNotify changes it in silence. The fill grows from the left to
// the value and the handle sits at it.
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace plat::ui {

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const Vector2& position) override;
  void OnDrag(const Vector2& position) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void FollowPointer(const Vector2& position);
  void UpdateVisuals();

  float value_ = 0;
};

}  // namespace plat::ui

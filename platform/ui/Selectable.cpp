/*
 * Chooses a tint from the control's state and fades the target graphic towards it.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace plat::ui {

Color Selectable::TargetTint() const {
  if (!interactable_) return colors.disabled;
  // A press dragged off the control shows as highlighted until it returns.
  if (pressed_ && hovered_) return colors.pressed;
  if (hovered_ || pressed_) return colors.highlighted;
  return colors.normal;
}

void Selectable::Update() {
  if (!targetGraphic) return;
  const Color goal = TargetTint();
  const Color now = targetGraphic->tint();
  // A share of the remaining gap: 0.02 s frames with a 0.1 s fade close a fifth each time.
  const float t = colors.fadeDuration > 0 ? std::min(1.0f, Time::deltaTime() / colors.fadeDuration) : 1.0f;
  targetGraphic->SetTint(
      {now.r + (goal.r - now.r) * t, now.g + (goal.g - now.g) * t, now.b + (goal.b - now.b) * t, now.a + (goal.a - now.a) * t});
}

void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  // Set at once, since no Update will finish the fade.
  if (targetGraphic) targetGraphic->SetTint(TargetTint());
}

}  // namespace plat::ui

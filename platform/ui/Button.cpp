/*
 * Plays the click sound before Press raises onClick; Press alone stays silent.
 */
#include "platform/ui/Button.h"

#include "platform/services/Audio.h"

namespace plat::ui {

void Button::OnPointerClick(const Vector2&) {
  if (IsInteractable() && !clickSound.empty()) Audio::PlaySound(clickSound);
  Press();
}

}  // namespace plat::ui

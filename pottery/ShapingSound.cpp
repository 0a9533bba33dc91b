/*
 * Turns the pointer's movement between two frames into the volume of one running loop, so a drag
 * changes its loudness alone.
 */
#include "pottery/ShapingSound.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Cobalune::Pottery {

float ShapingSound::Loudness(float pixels, float seconds, float height) {
  if (!(seconds > 0) || !(height > 0)) return 0;
  // On a screen 1000 pixels high, 60 pixels in 0.1 s are 0.6 heights per second, half of
  // kFullSpeed, so 0.5.
  return std::clamp(pixels / height / seconds / kFullSpeed, 0.0f, 1.0f);
}

void ShapingSound::OnEnable() {
  held_ = false;
  sound_.Play(kSound, 0);  // it runs silently and rises with the first drag
}

bool ShapingSound::OnTheClay() const {
  return plat::Input::GetMouseButton(0) && selector && selector->activeInHierarchy() && !plat::ui::EventSystem::IsPointerOverUI();
}

void ShapingSound::Update() {
  const plat::Vector3 pointer = plat::Input::mousePosition();
  const bool shaping = OnTheClay();
  // The first frame of a press gives 0, or the jump to where it began would sound.
  const float moved = shaping && held_ ? glm::length(pointer - last_) : 0.0f;
  sound_.SetVolume(Loudness(moved, plat::Time::deltaTime(), float(plat::ScreenInfo::height())));
  held_ = shaping;
  last_ = pointer;
}

}  // namespace Cobalune::Pottery

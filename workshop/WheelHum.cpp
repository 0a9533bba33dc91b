/*
 * Maps the wheel's spin speed to a hum volume from 0 to 1.
 */
#include "workshop/WheelHum.h"

#include <algorithm>
#include <cmath>

namespace Cobalune::Pottery {

float WheelHum::Level() const {
  const Demo::RotateAround* const wheel = spin.get();
  if (!wheel || !wheel->isActiveAndEnabled()) return 0;
  // Direction is ignored: -45 gives 0.5, and 180 is capped at 1.
  return std::min(std::abs(wheel->_speed) / kFullSpeed, 1.0f);
}

}  // namespace Cobalune::Pottery

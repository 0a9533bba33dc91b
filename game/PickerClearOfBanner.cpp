/*
 * Checks the open picker's window against the banner on each update and shifts it vertically,
 * leaving a closed picker alone.
 */
#include "game/PickerClearOfBanner.h"

#include <cmath>

#include "game/BannerSafeArea.h"
#include "platform/input/Input.h"

namespace Cobalune::Pottery {

void PickerClearOfBanner::Update() {
  if (!picker || !picker->IsOpen()) return;
  const int width = plat::ScreenInfo::width(), height = plat::ScreenInfo::height();
  const plat::Rect& window = picker->windowRect();
  const plat::Rect clear = ClearOfBanner(window, BannerSafeArea::BannerInForce(width, height), height);
  // Stopping here avoids setting the position again on updates that call for no vertical move.
  if (clear.y == window.y) return;
  // Whole pixels, rounded away from the banner.
  const float y = clear.y > window.y ? std::ceil(clear.y) : std::floor(clear.y);
  picker->SetPos(int(window.x), int(y));
}

}  // namespace Cobalune::Pottery

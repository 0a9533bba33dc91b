#include "platform/ui/Reflow.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace plat::ui {

bool Reflow::Apply() {
  const LayoutFrame frame = ScreenFrameOf(gameObject());
  const Vector2 size{frame.rect.width / std::max(frame.unit.x, 1e-6f), frame.rect.height / std::max(frame.unit.y, 1e-6f)};
  // A hundredth of a unit: the same window gives the same size, whatever rounding it took.
  if (std::abs(size.x - arranged_.x) < 0.01f && std::abs(size.y - arranged_.y) < 0.01f) return false;
  arranged_ = size;
  if (arrange) arrange(size);
  return true;
}

}  // namespace plat::ui

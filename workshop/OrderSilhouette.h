#pragma once
// Pictures of pot profiles for the order cards and the result card: a profile filled as a
// silhouette (both sides of the axis), and a second profile drawn over it as an outline, both
// scaled to the picture's height so they compare as the score does.
#include <memory>
#include <span>

#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"

namespace Cobalune::Pottery::OrderSilhouette {

struct Shape {
  std::span<const float> radii;  // foot to rim
  float height = 0;
};

// A `width` x `height` picture, clear but for `filled` in `fill` and, when it has rings,
// `outlined` as a line in `line`. Both stand on one foot, as tall as the picture allows, and
// centred in it when the wider one keeps them shorter.
std::shared_ptr<plat::Texture2D> Draw(int width, int height, const Shape& filled, const plat::Color& fill, const Shape& outlined = {},
                                      const plat::Color& line = {});

}  // namespace Cobalune::Pottery::OrderSilhouette

/*
 * Samples both profiles at the same fractions of their height and turns the summed radius
 * difference into points, which Total then reduces by the penalty. Stars and CoinsFor work on
 * plain numbers and need no pot. RadiusAt reads a ring and the one above it, so Measurable must
 * first confirm that there are at least two.
 */
#include "workshop/OrderScore.h"

#include <algorithm>
#include <cmath>

namespace Cobalune::Pottery::OrderScore {

namespace {

// The radius at `share` (0 foot, 1 rim) of the height, linear between rings.
float RadiusAt(std::span<const float> radii, float share) {
  const float at = std::clamp(share, 0.0f, 1.0f) * float(radii.size() - 1);
  // At the rim of 5 rings at is 4, but below stops at 3 and t becomes 1, which gives the last ring
  // without reading past it.
  const size_t below = std::min(size_t(at), radii.size() - 2);
  const float t = at - float(below);
  return radii[below] + (radii[below + 1] - radii[below]) * t;
}

bool Measurable(const Profile& p) { return p.radii.size() >= 2 && p.height > 0 && std::isfinite(p.height); }

}  // namespace

float Shape(const Profile& pot, const Profile& target) {
  if (!Measurable(pot) || !Measurable(target)) return 0;
  // A pot 4 high with radius 2 matches a target 2 high with radius 1: scale is 0.5.
  const float scale = target.height / pot.height;  // the pot at the target's height
  double difference = 0, width = 0;
  for (int k = 0; k < kSamples; ++k) {
    const float share = float(k) / float(kSamples - 1);
    const float wanted = RadiusAt(target.radii, share);
    difference += std::fabs(scale * RadiusAt(pot.radii, share) - wanted);
    width += wanted;
  }
  if (!(width > 0)) return 0;
  // Radii off by 10% of the target's width in total score 90; a difference above the whole width
  // is clamped to 0.
  const double score = 100 * (1 - difference / width);
  return std::isfinite(score) ? float(std::clamp(score, 0.0, 100.0)) : 0;
}

float Penalty(const Order& order, const Finish& finish) {
  int unmet = 0;
  // An unset polished or a negative family means the order makes no such request.
  if (order.polished && *order.polished != finish.polished) ++unmet;
  if (order.family >= 0 && order.family != finish.family) ++unmet;
  return float(unmet * order.penalty);
}

float Total(const Order& order, const Profile& pot, const Finish& finish) {
  const Profile target{order.rings, order.height};
  return std::clamp(Shape(pot, target) - Penalty(order, finish), 0.0f, 100.0f);
}

int Stars(float score) {
  // Thresholds are inclusive: exactly 80 passes 60 and 80, so 2 stars.
  return int(std::count_if(std::begin(kStarPoints), std::end(kStarPoints), [score](float points) { return score >= points; }));
}

// Multiplied in 64 bits before dividing, so a large reward cannot overflow; 50 at 2 stars gives
// 33.
int32_t CoinsFor(int32_t reward, int stars) { return int32_t(int64_t(std::max(reward, 0)) * std::clamp(stars, 0, 3) / 3); }

}  // namespace Cobalune::Pottery::OrderScore

#pragma once
// How well a pot meets an order. Both profiles are scaled to the same height (the pot's radii
// with it, so only the shape counts, not the size), their radii compared at many heights between
// the rings (linear between rings), and
//
//   shape = 100 x (1 - mean |r - r*| / mean r*), clamped to 0-100
//
// Each request of the order the pot does not meet (its finish, its design family) costs the
// order's penalty; the score stays within 0-100. Stars at 60, 80 and 92 points; an order pays
// reward x stars / 3 coins in all, each star once.
//
// Plain functions on spans: nothing here allocates, so the live meter can score every frame.
#include <cstdint>
#include <span>

#include "workshop/OrderCatalogue.h"

namespace Cobalune::Pottery::OrderScore {

inline constexpr int kSamples = 256;  // heights compared, foot to rim
inline constexpr float kStarPoints[3] = {60, 80, 92};

// A profile: one radius per ring, rings evenly spaced over `height`.
struct Profile {
  std::span<const float> radii;
  float height = 0;
};

// The shape's score, 0-100; 0 for a profile with fewer than 2 rings, no height or no width.
float Shape(const Profile& pot, const Profile& target);

// What the finished pot shows besides its shape.
struct Finish {
  bool polished = true;
  int32_t family = -1;  // the design family on the pot (TextureCategory), -1 for none
};
// The requests of `order` that `finish` does not meet, times the order's penalty.
float Penalty(const Order& order, const Finish& finish);
// The order's score: the shape's less the penalty, within 0-100.
float Total(const Order& order, const Profile& pot, const Finish& finish);

// 0 to 3 stars for a score.
int Stars(float score);
// The coins `stars` stars of an order with `reward` are worth in all.
int32_t CoinsFor(int32_t reward, int stars);

}  // namespace Cobalune::Pottery::OrderScore

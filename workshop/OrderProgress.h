#pragma once
// What the player has achieved in each order, kept in the preferences store under the order's
// id: the best score (in tenths of a point) and the stars. A delivery records the score and pays
// the coins of the stars it newly earns in one transaction of the store, so a kill at any
// moment either keeps the stars with their coins or neither: no star is paid twice or lost.
//
//   const OrderProgress::Delivery d = OrderProgress::Deliver(order, 87.5f);  // 2 stars, pays 2/3
#include <cstdint>
#include <string>

#include "workshop/OrderCatalogue.h"

namespace Cobalune::Pottery::OrderProgress {

struct Standing {
  float best = 0;  // the best score delivered, 0 before any
  int stars = 0;   // 0-3
};
Standing Of(const Order& order);

// The first three orders are open; each later one once the one before has a star.
bool IsOpen(const OrderCatalogue& catalogue, size_t index);

struct Delivery {
  bool kept = false;  // false: the store kept nothing (and said why in the log)
  float score = 0;
  int stars = 0;  // of this delivery
  Standing before, after;
  int32_t coinsPaid = 0;  // for the stars newly earned
};
// Records a delivery of `order` with `score`: the best score and stars rise, never fall, and
// the coins the new stars are worth are added to "Coins", all in one transaction.
Delivery Deliver(const Order& order, float score);

// The preferences keys of an order.
std::string BestKey(const Order& order);
std::string StarsKey(const Order& order);

}  // namespace Cobalune::Pottery::OrderProgress

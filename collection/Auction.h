#pragma once
// Selling the pot on show, step by step: three rising bids, the amount counter's start, the
// record taken out of the collection and the sale paid and written. GameController runs the
// auction as a timed sequence over these steps and shows it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "collection/PotSpecs.h"
#include "platform/engine/Object.h"

namespace Cobalune::Pottery {
class ScrollItem;
}

namespace Cobalune::Pottery::Auction {

inline constexpr int kBids = 3;
// Each bid is drawn from this many values starting at the previous bid (the first at 0).
inline constexpr int32_t kBidWindow = 50;
inline constexpr float kWaitsAfterBids[kBids] = {2, 2, 1};
inline constexpr float kCountStepSeconds = 0.01f;

struct Bid {
  int32_t min = 0, max = 0;  // the window: min ≤ value < max
  int32_t value = 0;
};
// A bid drawn from the window starting at `from`, with the seeded random source.
Bid DrawBid(int32_t from);

// The number a counter text shows; 0 when it holds none.
int32_t CounterValue(const std::string& text);

// The place of `selected` among the list slots (slot k shows record k); SIZE_MAX for none.
size_t PlaceOf(const std::vector<plat::Ref<ScrollItem>>& slots, const plat::Ref<ScrollItem>& selected);

// The collection without the record at `place`, when there is one there.
void TakeOut(PotContainer& collection, size_t place);

// Pays `price` coins for the record at `place` and writes the collection without it, in one
// step; false (logged) when that could not be written.
bool Settle(size_t place, const PotSpecs& record, int32_t price);

}  // namespace Cobalune::Pottery::Auction

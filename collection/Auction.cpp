/*
 * Steps of a pot sale that keep no state between calls. The caller feeds each bid's value back as
 * the next floor, and looks up the slot before the sale, since that one index serves both the list
 * in memory and the stored record.
 */
#include "collection/Auction.h"

#include <algorithm>

#include "collection/SaveData.h"
#include "collection/ScrollItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace Cobalune::Pottery::Auction {

Bid DrawBid(int32_t from) {
  Bid bid;
  bid.min = from;
  bid.max = bid.min + kBidWindow;
  // From 30 this draws 30 to 79, so a bid may repeat the last one but never drops below it.
  bid.value = plat::Random::Range(bid.min, bid.max);
  return bid;
}

int32_t CounterValue(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return 0;  // a counter that holds no number starts from 0
  }
}

size_t PlaceOf(const std::vector<plat::Ref<ScrollItem>>& slots, const plat::Ref<ScrollItem>& selected) {
  // The null test keeps an empty selection from matching an empty slot.
  const auto slot = std::find_if(slots.begin(), slots.end(),
                                 [&](const plat::Ref<ScrollItem>& item) { return item && item == selected; });
  return slot == slots.end() ? SIZE_MAX : size_t(slot - slots.begin());
}

void TakeOut(PotContainer& collection, size_t place) {
  if (place < collection.pots.size()) collection.pots.erase(collection.pots.begin() + long(place));
}

bool Settle(size_t place, const PotSpecs& record, int32_t price) {
  plat::Debug::Log("The auction sold " + record.potName + " for " + std::to_string(price) + " coins");
  return SaveData::SellPot(place, record, price);
}

}  // namespace Cobalune::Pottery::Auction

/*
 * Steps for pricing and buying designs, with the stored lists and the payment left to
 * StaticScript. OpenBought checks no payment itself, so it must follow a Buy that returned true.
 */
#include "collection/DesignShop.h"

#include <algorithm>

#include "collection/StaticScript.h"
#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery::DesignShop {

std::vector<int32_t> UnlockedDesigns(int32_t family) {
  // A family with nothing stored gives an empty list, so each of its designs tests as locked.
  return StaticScript::GetPurchasedItemList(family).value_or(std::vector<int32_t>{});
}

bool IsLocked(const std::vector<int32_t>* unlocked, int32_t index) {
  return !unlocked || std::find(unlocked->begin(), unlocked->end(), index) == unlocked->end();
}

std::string PriceQuestion(int32_t price) { return "Buy this design for " + std::to_string(price) + " coins."; }

bool Buy(int32_t index, int32_t price, int32_t family) {
  StaticScript* shop = StaticScript::_instance.get();
  return shop && shop->buyItem(index, price, family);
}

void OpenBought(TextureSpecs& design) {
  design.OpenItem();
  design.lockedImg->SetActive(false);  // a design with a price is wired with its badge
  design.isLocked = false;
}

}  // namespace Cobalune::Pottery::DesignShop

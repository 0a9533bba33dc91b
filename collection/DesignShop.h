#pragma once
// Buying locked designs with coins, step by step: the per-family lists of designs the player
// has unlocked, the lock test, the price question and the buy itself. GameController holds the
// lists and the design being bought and runs the steps.
#include <cstdint>
#include <string>
#include <vector>

namespace Cobalune::Pottery {
class TextureSpecs;
}

namespace Cobalune::Pottery::DesignShop {

inline constexpr int32_t kFamilies = 5;

// The designs of `family` the player has unlocked, as stored (none when nothing is stored).
std::vector<int32_t> UnlockedDesigns(int32_t family);

// Locked unless `index` is in `unlocked`; no list (a family that does not exist) is locked.
bool IsLocked(const std::vector<int32_t>* unlocked, int32_t index);

// "Buy this design for N coins."
std::string PriceQuestion(int32_t price);

// Pays `price` coins for design `index` of `family` and stores it unlocked. False when the
// coins are too few or there is no shop in the scene to pay.
bool Buy(int32_t index, int32_t price, int32_t family);

// A bought design opens at once: on the pot, its badge hidden, its button unlocked.
void OpenBought(TextureSpecs& design);

}  // namespace Cobalune::Pottery::DesignShop

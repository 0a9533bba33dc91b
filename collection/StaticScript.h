#pragma once
// Buying designs with coins, and the five per-family lists of unlocked designs, all kept in
// the preferences store. A list is stored as Base64 text of a byte block: the element-type
// code 1, then each index as a 32-bit little-endian integer ("AQMAAAAHAAAA" holds 3, 7).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class StaticScript : public plat::Component {
 public:
  static plat::Ref<StaticScript> _instance;
  std::string adSrc = "click";  // the sound playSound plays (a generated sound's name)

  // Spends `price` coins on design `index` of family `category`; false when too few coins.
  bool buyItem(int32_t index, int32_t price, int32_t category);
  // The unlocked indices of family `type`; none for a family outside 0–4.
  static std::optional<std::vector<int32_t>> GetPurchasedItemList(int32_t type);
  static void SetPurchasedItemList(const std::vector<int32_t>& items, int32_t type);
  void playSound();

  // The stored text form of a list, and back (none when the text is no Base64).
  static std::string EncodeList(const std::vector<int32_t>& items);
  static std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);
  // The indices a stored text holds; none, with the reason in `why`, when it is damaged.
  static std::optional<std::vector<int32_t>> DecodeList(std::string_view text, std::string* why = nullptr);

 protected:
  void Awake() override;
};

}  // namespace Cobalune::Pottery

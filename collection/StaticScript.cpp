/*
 * Keeps the bought designs as one encoded preference entry per design family and sells designs
 * against the coin balance. A list is stored as a type byte followed by four bytes per index, the
 * whole in Base64. buyItem runs the balance check, the payment and the list update inside one
 * WriteTogether, so they are kept or dropped together. A text that does not decode reads as an
 * empty list, and a purchase copies it aside before overwriting it.
 */
#include "collection/StaticScript.h"

#include <array>

#include "platform/engine/Debug.h"
#include "platform/services/Audio.h"
#include "platform/storage/CrashPoints.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;
using plat::Debug::Log;

plat::Ref<StaticScript> StaticScript::_instance;

namespace {

constexpr uint8_t kInt32Code = 1;
// The position is the family number passed in as `type` or `category`, so reordering these would
// give one family's purchases to another.
constexpr const char* kListKeys[] = {"MarbelUnlockList", "BlueMarbelUnlockList", "PaintingUnlockList", "AncientUnlockList",
                                     "VintageUnlockList"};
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 5 is the length of kListKeys and has to grow with it. Callers take null as "no such family".
const char* ListKey(int32_t type) { return type >= 0 && type < 5 ? kListKeys[type] : nullptr; }

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const uint32_t b0 = bytes[i], b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0, b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    // Missing bytes count as 0 and their characters become "=": the single byte 1 gives sextets 0
    // and 16, so "AQ==", which is also how an empty list is stored.
    const uint32_t triple = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(triple >> 18) & 63];
    out += kAlphabet[(triple >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(triple >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[triple & 63] : '=';
  }
  return out;
}

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  // This covers "=" too, so fill in a place where DecodeBase64 does not accept it is refused as a
  // bad character.
  return -1;
}

// A damaged list is about to be replaced: its text is kept under "<key>.damaged-<n>" first, so
// the designs it may still name are not lost.
void KeepDamagedList(const char* key) {
  if (!Preferences::HasKey(key)) return;
  const std::string text = Preferences::GetString(key, "");
  if (StaticScript::DecodeList(text)) return;
  // Takes the first free number, so a copy kept earlier is not overwritten: with ".damaged-1"
  // present the text goes to ".damaged-2".
  int n = 1;
  while (Preferences::HasKey(std::string(key) + ".damaged-" + std::to_string(n))) ++n;
  const std::string aside = std::string(key) + ".damaged-" + std::to_string(n);
  Preferences::SetString(aside, text);
  plat::Debug::LogWarning(std::string("The damaged unlock list ") + key + " was kept as " + aside + " before a new one was started");
}

}  // namespace

std::optional<std::vector<uint8_t>> StaticScript::DecodeBase64(std::string_view text) {
  // Standard Base64 with its "=" fill: whole groups of four.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out;
  for (size_t i = 0; i < text.size(); i += 4) {
    std::array<int, 4> s{};
    int fill = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + size_t(k)];
      // Fill counts only as the third or fourth character of the last group.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        s[size_t(k)] = 0;
        ++fill;
        continue;
      }
      if (fill > 0) return std::nullopt;  // data after fill
      s[size_t(k)] = Sextet(c);
      if (s[size_t(k)] < 0) return std::nullopt;
    }
    const uint32_t triple = uint32_t(s[0]) << 18 | uint32_t(s[1]) << 12 | uint32_t(s[2]) << 6 | uint32_t(s[3]);
    // Each "=" takes one byte off the group: "AQ==" has fill 2 and yields just the byte 1.
    out.push_back(uint8_t(triple >> 16));
    if (fill < 2) out.push_back(uint8_t(triple >> 8));
    if (fill < 1) out.push_back(uint8_t(triple));
  }
  return out;
}

// The list {3} becomes the bytes 1, 3, 0, 0, 0 and is stored as "AQMAAAA=".
std::string StaticScript::EncodeList(const std::vector<int32_t>& items) {
  std::vector<uint8_t> block{kInt32Code};
  for (const int32_t item : items) {
    const auto u = static_cast<uint32_t>(item);
    for (int shift = 0; shift < 32; shift += 8) block.push_back(uint8_t(u >> shift));  // little-endian on every device
  }
  return EncodeBase64(block);
}

void StaticScript::Awake() {
  if (!_instance || _instance.get() == this) _instance = this;
}

std::optional<std::vector<int32_t>> StaticScript::DecodeList(std::string_view text, std::string* why) {
  const auto damaged = [why](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  const auto block = DecodeBase64(text);
  if (!block) return damaged("it is not Base64");
  // An empty text is valid Base64 for no bytes, so it is caught here by the missing type byte.
  if (block->empty() || (*block)[0] != kInt32Code) return damaged("it does not hold 32-bit integers");
  if ((block->size() - 1) % 4 != 0) return damaged("it ends inside an integer");
  std::vector<int32_t> items;
  items.reserve((block->size() - 1) / 4);
  for (size_t i = 1; i + 3 < block->size(); i += 4) {
    uint32_t u = 0;
    // Goes from the highest byte down to undo the little-endian order: 3, 0, 0, 0 reads as 3.
    for (int k = 3; k >= 0; --k) u = (u << 8) | (*block)[i + size_t(k)];
    items.push_back(static_cast<int32_t>(u));
  }
  return items;
}

// Nothing comes back only for a type without a list; a missing or damaged list gives an empty one.
std::optional<std::vector<int32_t>> StaticScript::GetPurchasedItemList(int32_t type) {
  const char* key = ListKey(type);
  if (!key) return std::nullopt;
  if (!Preferences::HasKey(key)) return std::vector<int32_t>{};
  std::string why;
  auto items = DecodeList(Preferences::GetString(key, ""), &why);
  if (!items) {
    plat::Debug::LogError(std::string("The unlock list ") + key + " is damaged (" + why + "); it reads as empty");
    return std::vector<int32_t>{};
  }
  return items;
}

void StaticScript::SetPurchasedItemList(const std::vector<int32_t>& items, int32_t type) {
  if (const char* key = ListKey(type)) Preferences::SetString(key, EncodeList(items));
}

bool StaticScript::buyItem(int32_t index, int32_t price, int32_t category) {
  Log("In Buy Items");
  // A family with no list could never hold the design: refuse before any coin is spent.
  if (!ListKey(category)) {
    plat::Debug::LogError("There is no design family " + std::to_string(category) + " to buy from");
    return false;
  }
  if (price < 0) {  // a damaged price list would pay the player for the design
    plat::Debug::LogError("The design's price " + std::to_string(price) + " is below nothing; it is not sold");
    return false;
  }
  // One transaction from the balance read to the list written: a crash between the coins and
  // the list would keep the coins spent and the design locked, and a balance read outside it
  // could be spent twice.
  bool affordable = false;
  const bool kept = Preferences::WriteTogether([&] {
    // A balance equal to the price is enough: 100 coins buy a design at 100 and leave 0.
    affordable = Preferences::GetInt("Coins", 0) >= price;
    if (!affordable) return;
    Preferences::AddInt("Coins", -static_cast<long long>(price));
    Log("Can Buy Items");
    plat::CrashPoints::Reach("purchase: coins spent");
    // Must come before SetPurchasedItemList, which overwrites the text this copies.
    KeepDamagedList(ListKey(category));
    // The dereference relies on the ListKey check at the top of buyItem.
    std::vector<int32_t> items = *GetPurchasedItemList(category);
    items.push_back(index);
    SetPurchasedItemList(items, category);
  });
  // Asked before `kept`, so a player short of coins is not logged as a failed save.
  if (!affordable) {
    Log("Cant Buy Items");
    return false;
  }
  if (!kept) plat::Debug::LogError("The purchase could not be saved; the coins and the design stay as they were");
  return kept;
}

void StaticScript::playSound() { plat::Audio::PlaySound(adSrc); }

}  // namespace Cobalune::Pottery

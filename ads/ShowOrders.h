#pragma once
// Which network is tried after which, for each show order (0 to 3) and each kind of ad. The
// interstitial placements and the rewarded-video dispatcher walk one of these tables with
// ShowFirst; what "trying" a network means (a readiness check, a show, a load started when it
// is not ready) belongs to the caller.
//
//   if (const NetworkChain* chain = ChainFor(kInterstitialOrders, showOrder)) {
//     ShowFirst(*chain, [](AdNetwork n) { return TryInterstitial(n); });
//   }
#include <array>
#include <cstdint>

namespace Cobalune::Pottery {

enum class AdNetwork { AdMob, Tellur, AppLovin };

using NetworkChain = std::array<AdNetwork, 3>;
using ShowOrderTable = std::array<NetworkChain, 4>;

// Show orders by value; 3 names IronSource, which is never contacted.
inline constexpr int32_t kAdmobFirst = 0, kTellurFirst = 1, kLovinFirst = 2, kIronSourceFirst = 3;

inline constexpr ShowOrderTable kInterstitialOrders{{
    {AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::Tellur},
    {AdNetwork::Tellur, AdNetwork::AdMob, AdNetwork::AppLovin},
    {AdNetwork::AppLovin, AdNetwork::AdMob, AdNetwork::Tellur},
    {AdNetwork::AdMob, AdNetwork::Tellur, AdNetwork::AppLovin},
}};

inline constexpr ShowOrderTable kRewardedOrders{{
    {AdNetwork::AdMob, AdNetwork::Tellur, AdNetwork::AppLovin},
    {AdNetwork::Tellur, AdNetwork::AdMob, AdNetwork::AppLovin},
    {AdNetwork::AppLovin, AdNetwork::Tellur, AdNetwork::AdMob},
    {AdNetwork::Tellur, AdNetwork::AdMob, AdNetwork::AppLovin},
}};

// The chain of `showOrder`; none for a value outside 0–3 (which shows nothing).
constexpr const NetworkChain* ChainFor(const ShowOrderTable& table, int32_t showOrder) {
  if (showOrder < 0 || showOrder >= int32_t(table.size())) return nullptr;
  return &table[size_t(showOrder)];
}

// One network's step: shows when it is ready; whether it showed.
inline bool ShowIfReady(bool ready, void (*show)()) {
  if (ready) show();
  return ready;
}

// Tries the networks of `chain` in turn and stops at the first that shows; whether one did.
template <class TryNetwork>
bool ShowFirst(const NetworkChain& chain, TryNetwork&& tryNetwork) {
  for (const AdNetwork network : chain) {
    if (tryNetwork(network)) return true;
  }
  return false;
}

}  // namespace Cobalune::Pottery

#include "ads/IntiizeLovin_Qel.h"

#include <charconv>
#include <exception>
#include <stdexcept>
#include <vector>

#include "ads/AssignAdIds_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "collection/GeneralScript.h"

namespace Cobalune::Pottery {

namespace {

std::vector<std::string_view> SplitAtBars(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// The approved-reward text: marker, a decimal amount, and a third part (the currency).
void CheckRewardText(std::string_view event) {
  const std::vector<std::string_view> parts = SplitAtBars(event);
  if (parts.size() < 2) throw std::out_of_range("the reward text has no amount: " + std::string(event));
  double amount = 0;
  const std::string_view number = parts[1];
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), amount);
  if (ec != std::errc{} || end != number.data() + number.size() || number.empty()) {
    throw std::invalid_argument("the reward amount is not a number: " + std::string(number));
  }
  if (parts.size() < 3) throw std::out_of_range("the reward text has no currency: " + std::string(event));
}

}  // namespace

void IntiizeLovin_Qel::Start() {
  plat::ads::AppLovinKit& lovin = plat::ads::Kits::AppLovin();
  lovin.SetSdkKey(AssignAdIds_Qel::_lovinid);
  lovin.InitializeSdk();
  lovin.LoadRewardedInterstitial();
  lovin.SetUnityAdListener(gameObject().name());
  lovin.PreloadInterstitial();
}

void IntiizeLovin_Qel::onAppLovinEventReceived(const std::string& event) {
  try {
    plat::ads::AppLovinKit& lovin = plat::ads::Kits::AppLovin();
    if (event.find("REWARDAPPROVEDINFO") != std::string::npos) {
      CheckRewardText(event);
      lovin.LoadRewardedInterstitial();
      SendToRewardCallback("VideoWatches");
    }
    if (event.find("HIDDENINTER") != std::string::npos) lovin.PreloadInterstitial();
    if (event == "LOADFAILED") lovin.LoadRewardedInterstitial();
  } catch (const std::exception& e) {
    GeneralScript::SendExceptionEmail(e.what(), "function not set");
  }
}

}  // namespace Cobalune::Pottery

/*
 * Starts the AppLovin kit and turns its event texts into actions. Start sets up the kit and
 * requests the first ads; afterwards onAppLovinEventReceived lets ReadEvent interpret each text
 * without side effects, then loads the next ad or passes on the reward. A damaged reward text is
 * reported and causes no action at all.
 */
#include "ads/IntiizeLovin_Qel.h"

#include <charconv>
#include <vector>

#include "ads/AssignAdIds_Qel.h"
#include "ads/FailureReport.h"
#include "ads/IntitializeAdmobAds_Qel.h"

namespace Cobalune::Pottery {

namespace {

// Keeps empty parts and returns at least one: "a||b" gives "a", "" and "b". The parts are views
// into the text, which has to outlive them.
std::vector<std::string_view> SplitAtBars(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// Why an approved-reward text is damaged, or nothing. It holds the marker, a decimal amount
// and a third part (the currency).
std::string RewardTextProblem(std::string_view event) {
  const std::vector<std::string_view> parts = SplitAtBars(event);
  if (parts.size() < 2) return "the reward text has no amount: " + std::string(event);
  double amount = 0;
  const std::string_view number = parts[1];
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), amount);
  // The whole part must be consumed: "2.5" passes, "10x" stops at the x and is refused. The amount
  // serves this check only and is not kept.
  if (ec != std::errc{} || end != number.data() + number.size() || number.empty()) {
    return "the reward amount is not a number: " + std::string(number);
  }
  if (parts.size() < 3) return "the reward text has no currency: " + std::string(event);
  return {};
}

}  // namespace

void IntiizeLovin_Qel::Start() {
  plat::ads::AppLovinKit& lovin = plat::ads::Kits::AppLovin();
  // The key comes from AssignAdIds_Qel::Create and is set before the SDK is initialised.
  lovin.SetSdkKey(AssignAdIds_Qel::_lovinid);
  lovin.InitializeSdk();
  lovin.LoadRewardedInterstitial();
  // Events are addressed by object name, so the listener is registered under this object's current
  // one.
  lovin.SetUnityAdListener(gameObject().name());
  lovin.PreloadInterstitial();
}

IntiizeLovin_Qel::EventReading IntiizeLovin_Qel::ReadEvent(std::string_view event) {
  EventReading reading;
  if (event.find("REWARDAPPROVEDINFO") != std::string_view::npos) {
    reading.error = RewardTextProblem(event);
    // Returns before the other flags are read, so an error comes with no action.
    if (!reading.error.empty()) return reading;
    reading.reward = true;
  }
  reading.preloadInterstitial = event.find("HIDDENINTER") != std::string_view::npos;
  // Compares the whole text, while the two markers above may stand anywhere in it.
  reading.reloadRewarded = event == "LOADFAILED";
  return reading;
}

void IntiizeLovin_Qel::onAppLovinEventReceived(const std::string& event) {
  Reported([&event] {
    const EventReading reading = ReadEvent(event);
    if (!reading.error.empty()) {
      ReportFailure(reading.error, "function not set");
      return;
    }
    plat::ads::AppLovinKit& lovin = plat::ads::Kits::AppLovin();
    if (reading.reward) {
      // Requests the next rewarded ad before the reward is delivered.
      lovin.LoadRewardedInterstitial();
      SendToRewardCallback("VideoWatches");
    }
    if (reading.preloadInterstitial) lovin.PreloadInterstitial();
    if (reading.reloadRewarded) lovin.LoadRewardedInterstitial();
  });
}

}  // namespace Cobalune::Pottery

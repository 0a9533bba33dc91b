/*
 * Carries a rewarded-video request from an offer's button to the dispatcher and pays the coins
 * when the outcome comes back. The request registers the caller's object for the outcome messages,
 * and the constructor declares the handlers that receive them.
 */
#include "ads/RewardVideoAdCaller_Qel.h"

#include <exception>

#include "ads/FailureReport.h"
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "platform/net/Reachability.h"
#include "platform/services/Toast.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace {
constexpr int kCoinsPerVideo = 100;
}

void RequestRewardedVideo(plat::GameObject& caller, bool showPopup, const plat::Ref<plat::GameObject>& confirmationPopup) {
  if (!plat::Reachability::IsReachable()) {
    plat::Toast::Show("No, Network Available");
    return;
  }
  // Registered before the popup or dispatcher takes over, since the outcome goes to whichever
  // object is stored here. An offline request returns earlier and leaves the previous requester in
  // place.
  WatchRewardedVideoAd_Qel::callBackObject = &caller;
  if (showPopup) {
    confirmationPopup->SetActive(true);
    return;  // the popup's confirm button goes on
  }
  if (!WatchRewardedVideoAd_Qel::instance) throw std::runtime_error("there is no rewarded-video dispatcher");
  WatchRewardedVideoAd_Qel::instance->CallRewardedAd();
}

void ListPopupWiring(plat::Wiring& w, bool showPopup, const plat::Ref<plat::GameObject>& confirmationPopup) {
  if (showPopup) w.Need("confirmationPopup", confirmationPopup);
}

void RewardVideoAdCaller_Qel::ListWiring(plat::Wiring& w) const { ListPopupWiring(w, showPopup, confirmationPopup); }

RewardVideoAdCaller_Qel::RewardVideoAdCaller_Qel() {
  // These names must match the strings given to SendToRewardCallback.
  DeclareMessage("VideoWatches", [this] { VideoWatches(); });
  DeclareMessage("RewardedVideoFailed", [this] { RewardedVideoFailed(); });
}

void RewardVideoAdCaller_Qel::CallRewardedVideo() {
  Reported([this] { RequestRewardedVideo(gameObject(), showPopup, confirmationPopup); });
}

void RewardVideoAdCaller_Qel::VideoWatches() {
  Reported([this] {
    if (RewardInteger == 0) {
      plat::Preferences::AddInt("Coins", kCoinsPerVideo);
      if (PopUp) PopUp->SetActive(false);  // an offer may stay up
    }
    // Outside the RewardInteger test, so the popup closes even when no coins are granted.
    if (showPopup) confirmationPopup->SetActive(false);
  });
}

}  // namespace Cobalune::Pottery

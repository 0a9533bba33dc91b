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
  WatchRewardedVideoAd_Qel::callBackObject = &caller;
  if (showPopup) {
    if (confirmationPopup) confirmationPopup->SetActive(true);
    return;  // the popup's confirm button goes on
  }
  if (!WatchRewardedVideoAd_Qel::instance) throw std::runtime_error("there is no rewarded-video dispatcher");
  WatchRewardedVideoAd_Qel::instance->CallRewardedAd();
}

RewardVideoAdCaller_Qel::RewardVideoAdCaller_Qel() {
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
      if (PopUp) PopUp->SetActive(false);
    }
    if (showPopup && confirmationPopup) confirmationPopup->SetActive(false);
  });
}

}  // namespace Cobalune::Pottery

#pragma once
// The rewarded-video dispatcher: checks the gates, probes the connection, then shows one video
// from the networks in the rewarded show order. The outcome reaches the object that asked (the
// callback object) later, as the message "VideoWatches" or "RewardedVideoFailed".
#include "ads/CheckInternetConnectivity_Qel.h"
#include "platform/engine/Component.h"
#include "platform/services/ads/AdKits.h"

namespace Cobalune::Pottery {

class WatchRewardedVideoAd_Qel : public plat::Component {
 public:
  // The object the outcome messages go to: the last requester; never cleared.
  static plat::Ref<plat::GameObject> callBackObject;
  static plat::Ref<WatchRewardedVideoAd_Qel> instance;
  int32_t rewardedAdsSequence = 0;

  void CallRewardedAd();
  void InternetResponce(bool fast, PingHandle& ping);
  void CallToRewardedAd();
  void CallRewardedAdPerAdmobe();
  void CallRewardedAdTellur();
  void CallRewardedAdPerLovin();
  void CallRewardedAdIronSource();
  // The Tellur network's result; it needs nothing of the dispatcher, so it outlives it.
  static void AdCallbackhanler(plat::ads::ShowResult result);

  static constexpr const char* kTellurPlacement = "rewardedVideo";

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

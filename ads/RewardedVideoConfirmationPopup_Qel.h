#pragma once
// The optional popup between a rewarded-video request and the video: it starts hidden, and its
// confirm button asks the dispatcher for the video.
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class RewardedVideoConfirmationPopup_Qel : public plat::Component {
 public:
  plat::Ref<WatchRewardedVideoAd_Qel> watchVideoScript;

  void ShowRewardedAd();

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

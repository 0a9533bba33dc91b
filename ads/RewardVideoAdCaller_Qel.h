#pragma once
// An offer of coins for a video: its button asks for a rewarded video (through the optional
// confirmation popup) and the message "VideoWatches" grants 100 coins and hides the offer.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class RewardVideoAdCaller_Qel : public plat::Component {
 public:
  RewardVideoAdCaller_Qel();

  bool showPopup = false;
  plat::Ref<plat::GameObject> PopUp;
  plat::Ref<plat::GameObject> confirmationPopup;
  int32_t RewardInteger = 0;  // 0: 100 coins; anything else: nothing

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed() {}
};

// The first steps of every rewarded request: a network must be up, then the caller's object
// becomes the callback object, then the popup or the dispatcher. Shared by both callers.
void RequestRewardedVideo(plat::GameObject& caller, bool showPopup, const plat::Ref<plat::GameObject>& confirmationPopup);

}  // namespace Cobalune::Pottery

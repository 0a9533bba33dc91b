#pragma once
// An offer of coins for a video: its button asks for a rewarded video (through the optional
// confirmation popup) and the message "VideoWatches" grants 100 coins and hides the offer (an
// offer without PopUp stays up, as the ad lab's do).
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"

namespace Cobalune::Pottery {

class RewardVideoAdCaller_Qel : public plat::Component, public plat::Wired {
 public:
  RewardVideoAdCaller_Qel();

  bool showPopup = false;
  plat::Ref<plat::GameObject> PopUp;              // the offer, hidden once it is granted
  plat::Ref<plat::GameObject> confirmationPopup;  // needed with showPopup
  int32_t RewardInteger = 0;                      // 0: 100 coins; anything else: nothing

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed() {}

  void ListWiring(plat::Wiring& w) const override;
};

// The first steps of every rewarded request: a network must be up, then the caller's object
// becomes the callback object, then the popup or the dispatcher. Shared by both callers.
void RequestRewardedVideo(plat::GameObject& caller, bool showPopup, const plat::Ref<plat::GameObject>& confirmationPopup);
// The confirmation popup both callers need when they show one.
void ListPopupWiring(plat::Wiring& w, bool showPopup, const plat::Ref<plat::GameObject>& confirmationPopup);

}  // namespace Cobalune::Pottery

#pragma once
// A lock over a locked item (the lock object's parent): while locked the item's input is off;
// videos open it for the moment, for good, or after enough of them, by its RewardedVideoType.
// Progress is kept in the preferences store under the lock object's name.
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Text.h"

namespace Cobalune::Pottery {

enum class RewardedVideoType : int32_t { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };

class DestroyableRewardedAdCaller_Qel : public plat::Component, public plat::Wired {
 public:
  DestroyableRewardedAdCaller_Qel();

  bool showPopup = false;
  plat::Ref<plat::GameObject> confirmationPopup;  // needed with showPopup
  RewardedVideoType rewardedVideoType = RewardedVideoType::TempUnlock;
  int32_t unLockOnVideoCount = 1;
  plat::Ref<plat::ui::Text> textToShowCount;

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void OnEnable() override;

 private:
  void SetItemInput(bool on);
  void Unlock();
  void ShowCount(int count);
  int StoredCount() const;
};

}  // namespace Cobalune::Pottery

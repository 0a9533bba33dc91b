/*
 * Hides the popup at start and passes its confirmation on to the rewarded-video dispatcher.
 */
#include "ads/RewardedVideoConfirmationPopup_Qel.h"

#include <exception>
#include <stdexcept>

#include "ads/FailureReport.h"
#include "platform/engine/Debug.h"

namespace Cobalune::Pottery {

void RewardedVideoConfirmationPopup_Qel::Start() {
  plat::Debug::Log("Going to Deactive Object");
  gameObject().SetActive(false);
}

void RewardedVideoConfirmationPopup_Qel::ShowRewardedAd() {
  Reported(
      [this] {
        // Looked up on use, because the dispatcher sets instance in its own Start; a reference
        // already wired wins, and a found one is kept.
        if (!watchVideoScript) watchVideoScript = WatchRewardedVideoAd_Qel::instance;
        if (!watchVideoScript) throw std::runtime_error("there is no rewarded-video dispatcher in the scene");
        watchVideoScript->CallRewardedAd();
      },
      "RewardedVideoConfirmationPopup_Qel : ShowRewardedAd()");
}

}  // namespace Cobalune::Pottery

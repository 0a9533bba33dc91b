/*
 * Decides from a stored count whether the item under this lock starts locked, and opens it when a
 * watched video is reported. OnEnable either switches the item's input off or passes on to
 * VideoWatches, the same path a finished video takes. That path updates the store according to the
 * lock's type and ends in Unlock, which removes the lock object, or in a new progress text.
 */
#include "ads/DestroyableRewardedAdCaller_Qel.h"

#include <exception>

#include "ads/FailureReport.h"
#include "ads/RewardVideoAdCaller_Qel.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/services/Toast.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

DestroyableRewardedAdCaller_Qel::DestroyableRewardedAdCaller_Qel() {
  // The reward side reaches this object by message name, so these strings must stay equal to the
  // names that are sent; IntiizeLovin_Qel sends "VideoWatches".
  DeclareMessage("VideoWatches", [this] { VideoWatches(); });
  DeclareMessage("RewardedVideoFailed", [this] { RewardedVideoFailed(); });
}

int DestroyableRewardedAdCaller_Qel::StoredCount() const { return Preferences::GetInt(gameObject().name(), 0); }

void DestroyableRewardedAdCaller_Qel::ListWiring(plat::Wiring& w) const {
  w.Need("textToShowCount", textToShowCount);
  ListPopupWiring(w, showPopup, confirmationPopup);
}

void DestroyableRewardedAdCaller_Qel::ShowCount(int count) {
  // One video watched out of three reads "1/3".
  textToShowCount->SetText(std::to_string(count) + "/" + std::to_string(unLockOnVideoCount));
}

// The item's input is the first it has of a box collider and a button.
void DestroyableRewardedAdCaller_Qel::SetItemInput(bool on) {
  plat::Transform* parent = transform().parent();
  if (!parent) return;
  plat::GameObject& item = parent->gameObject();
  if (auto* box = item.GetComponent<plat::BoxCollider>()) {
    box->SetEnabled(on);
  } else if (auto* button = item.GetComponent<plat::ui::Button>()) {
    button->SetEnabled(on);
  }
}

void DestroyableRewardedAdCaller_Qel::Unlock() {
  // Comes before the destruction because the item is found through this object's parent.
  SetItemInput(true);
  gameObject().world().Destroy(gameObject());  // the lock's picture goes with it
}

void DestroyableRewardedAdCaller_Qel::OnEnable() {
  Reported([this] {
    const int count = StoredCount();
    // A count of 0, which is also what a missing key gives, locks the item for every type.
    if (count == 0) {
      SetItemInput(false);
      ShowCount(count);
    } else if (rewardedVideoType == RewardedVideoType::VideoCountUnlock) {
      ShowCount(count);
      // With a goal of 3, a stored 2 stays locked and a stored 3 goes to VideoWatches, which
      // stores 4 and unlocks.
      if (count < unLockOnVideoCount) SetItemInput(false);
      else VideoWatches();
    } else {
      VideoWatches();
    }
  });
}

void DestroyableRewardedAdCaller_Qel::CallRewardedVideo() {
  Reported([this] { RequestRewardedVideo(gameObject(), showPopup, confirmationPopup); });
}

void DestroyableRewardedAdCaller_Qel::VideoWatches() {
  Reported([this] {
    plat::Debug::Log("Rewarded Ad Showed Give Reward");
    const std::string& key = gameObject().name();
    switch (rewardedVideoType) {
      // Writes nothing to the store, so this unlock is not remembered.
      case RewardedVideoType::TempUnlock: Unlock(); break;
      case RewardedVideoType::PremanentUnlock:
        Preferences::SetInt(key, 1);
        Unlock();
        break;
      case RewardedVideoType::VideoCountUnlock: {
        // Uses the count after the addition; if AddInt yields no value, the count already stored
        // decides.
        const int count = Preferences::AddInt(key, 1).value_or(StoredCount());
        if (count < unLockOnVideoCount) ShowCount(count);
        else Unlock();
        break;
      }
    }
    // Runs for every type, also when the count is still short of its goal.
    if (showPopup) confirmationPopup->SetActive(false);
  });
}

void DestroyableRewardedAdCaller_Qel::RewardedVideoFailed() {
  Reported([] { plat::Toast::Show("Rewarded Video Ad Failed"); });
}

}  // namespace Cobalune::Pottery

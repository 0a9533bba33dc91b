#pragma once
// The AppLovin adapter: starts the kit with the configured key, keeps a rewarded interstitial
// and an interstitial loading, and turns AppLovin's text events into reloads and rewards.
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/ads/AdKits.h"

namespace Cobalune::Pottery {

class IntiizeLovin_Qel : public plat::Component, public plat::ads::AppLovinListener {
 public:
  void onAppLovinEventReceived(const std::string& event) override;

  // What an event text asks for. A damaged reward text asks for nothing and says why.
  struct EventReading {
    bool reward = false;               // an approved reward: reload the rewarded ad, then pay
    bool preloadInterstitial = false;  // an interstitial was hidden
    bool reloadRewarded = false;       // the rewarded ad failed to load
    std::string error;
  };
  static EventReading ReadEvent(std::string_view event);

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

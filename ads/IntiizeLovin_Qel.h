#pragma once
// The AppLovin adapter: starts the kit with the configured key, keeps a rewarded interstitial
// and an interstitial loading, and turns AppLovin's text events into reloads and rewards.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/ads/AdKits.h"

namespace Cobalune::Pottery {

class IntiizeLovin_Qel : public plat::Component, public plat::ads::AppLovinListener {
 public:
  void onAppLovinEventReceived(const std::string& event) override;

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

#pragma once
// What a scene's advertising leaves behind once its world is gone: the AdMob adapter's ad
// objects (they outlive scenes), the ads on screen, and loads still under way. Cleared, with
// fresh simulated kits, so nothing of one test's scene reaches the next.
#include "ads/IntitializeAdmobAds_Qel.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"
#include "tests/services/AdsTest.h"

inline void ForgetAdvertising() {
  using Cobalune::Pottery::IntitializeAdmobAds_Qel;
  IntitializeAdmobAds_Qel::bannerView.reset();
  IntitializeAdmobAds_Qel::interstitial.reset();
  IntitializeAdmobAds_Qel::rewardBasedVideo = nullptr;
  plat::ads::Simulation::Step(1e6f);  // every load under way finishes now, not in a later test
  plat::ads::Overlay::Clear();
  plat::ads::UseSimulatedKits();
  plat::ads::Kits::DeliverEvents();
  plat::ads::Simulation::Reset();
}

/*
 * Decides whether a rewarded video may be shown and which network shows it. CallRewardedAd checks
 * the remote switch and the network, then starts a connectivity probe whose answer arrives in
 * InternetResponce. A fast connection leads to the chain of the chosen show order, a slow one to
 * AdMob alone. Tellur's result returns through AdCallbackhanler and AdMob's through its adapter's
 * handlers, both using the static callBackObject, so a request must set that object first.
 */
#include "ads/WatchRewardedVideoAd_Qel.h"

#include <exception>
#include <stdexcept>

#include "ads/AssignAdIds_Qel.h"
#include "ads/FailureReport.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "ads/ShowOrders.h"
#include "platform/engine/Debug.h"
#include "platform/net/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Toast.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace ads = plat::ads;
using plat::Toast::Show;

plat::Ref<plat::GameObject> WatchRewardedVideoAd_Qel::callBackObject;
plat::Ref<WatchRewardedVideoAd_Qel> WatchRewardedVideoAd_Qel::instance;

namespace {

// A missing adapter throws instead of counting as "not loaded", which ends the chain without
// trying the networks after AdMob.
IntitializeAdmobAds_Qel& Admob() {
  IntitializeAdmobAds_Qel* admob = IntitializeAdmobAds_Qel::_instance.get();
  if (!admob) throw std::runtime_error("the AdMob adapter has not started");
  return *admob;
}
bool AdmobLoaded() { return Admob().HasRewardedAvaiable(); }
void ShowAdmob() { Admob().ShowRewardedAds(); }
void LoadAdmob() { Admob().LoadRewardBasedVideo(); }
bool LovinReady() { return ads::Kits::AppLovin().IsIncentInterstitialReady(); }
void ShowLovin() { ads::Kits::AppLovin().ShowRewardedInterstitial(); }
void LoadLovin() { ads::Kits::AppLovin().LoadRewardedInterstitial(); }
bool TellurReady() { return ads::Kits::Tellur().IsReady(WatchRewardedVideoAd_Qel::kTellurPlacement); }

// The result comes back whether or not the dispatcher is still there.
void ShowTellur() {
  ads::Kits::Tellur().Show(WatchRewardedVideoAd_Qel::kTellurPlacement, {&WatchRewardedVideoAd_Qel::AdCallbackhanler});
}

// Nothing could be shown: the requester hears of it, and so does the player.
void Fail() {
  SendToRewardCallback("RewardedVideoFailed");
  Show("Sorry,No Video Available");
}

// Every chain checks the network first.
bool NetworkUp() {
  if (plat::Reachability::IsReachable()) return true;
  Show("Sorry,No Internet Connection");
  return false;
}

// One step of a chain: shows the network's video when it is ready; AdMob and AppLovin start a
// load when they have none.
bool TryRewarded(AdNetwork network) {
  // False sends ShowFirst to the next network. With show order 0, AdMob empty and Tellur ready,
  // AdMob starts a load, Tellur shows, and AppLovin is not asked, so it starts no load.
  switch (network) {
    case AdNetwork::Tellur: return ShowIfReady(TellurReady(), ShowTellur);
    case AdNetwork::AdMob:
      if (ShowIfReady(AdmobLoaded(), ShowAdmob)) return true;
      LoadAdmob();
      return false;
    case AdNetwork::AppLovin:
      if (ShowIfReady(LovinReady(), ShowLovin)) return true;
      LoadLovin();
      return false;
  }
  return false;
}

// A chain that ends without a video tells the requester and the player.
void ShowRewarded(int32_t showOrder) {
  const NetworkChain* chain = ChainFor(kRewardedOrders, showOrder);
  if (!chain) return;
  Reported([chain] {
    // When the network is down, NetworkUp has already shown its toast, and the && skips Fail and
    // its second one.
    if (NetworkUp() && !ShowFirst(*chain, TryRewarded)) Fail();
  });
}

}  // namespace

void WatchRewardedVideoAd_Qel::Start() { instance = this; }

void WatchRewardedVideoAd_Qel::CallRewardedAd() {
  Reported([this] {
    const AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get();
    if (!plat::RemoteSettings::GetBool("showAds", false) && !(config && config->TestingInEditor)) {
      Show("Sorry,No Video Ad Available.");
      return;
    }
    if (!plat::Reachability::IsReachable()) {
      Show("Sorry,No Internet Connection");
      return;
    }
    CheckInternetConnectivity_Qel* probe = CheckInternetConnectivity_Qel::_instance.get();
    if (!probe) throw std::runtime_error("there is no connectivity probe");
    // The probe's answer may come after the dispatcher is gone; the Ref lets the callback check
    // for that, where a captured this would dangle.
    const plat::Ref<WatchRewardedVideoAd_Qel> self(this);
    probe->CheckInternetConnection([self](bool fast, PingHandle& ping) {
      if (self) self->InternetResponce(fast, ping);
    });
  });
}

void WatchRewardedVideoAd_Qel::InternetResponce(bool fast, PingHandle&) {
  if (fast) return CallToRewardedAd();
  Show("Sorry, Internet Seems to be slow.");
  // The result is dropped: with no AdMob video ready, this only starts a load that a later request
  // can use.
  TryRewarded(AdNetwork::AdMob);
}

void WatchRewardedVideoAd_Qel::CallToRewardedAd() {
  const AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get();
  // Read anew for each request, and a stored value beats the configured one: a stored 2 tries
  // AppLovin, Tellur, then AdMob whatever the configuration says. With neither, order 0 applies.
  rewardedAdsSequence = plat::Preferences::GetInt("rewarded_ads_sequence", config ? config->rewarded_ads_sequence : 0);
  ShowRewarded(rewardedAdsSequence);
}

// These direct entries skip the "showAds" switch and the probe; ShowRewarded still checks that a
// network is up.
void WatchRewardedVideoAd_Qel::CallRewardedAdPerAdmobe() { ShowRewarded(kAdmobFirst); }
void WatchRewardedVideoAd_Qel::CallRewardedAdTellur() { ShowRewarded(kTellurFirst); }
void WatchRewardedVideoAd_Qel::CallRewardedAdPerLovin() { ShowRewarded(kLovinFirst); }
// The same steps as the Tellur chain: no IronSource service is contacted.
void WatchRewardedVideoAd_Qel::CallRewardedAdIronSource() { ShowRewarded(kIronSourceFirst); }

// A skipped video is only logged, so the requester gets no message and pays nothing; only Finished
// sends "VideoWatches".
void WatchRewardedVideoAd_Qel::AdCallbackhanler(ads::ShowResult result) {
  Reported([result] {
    switch (result) {
      case ads::ShowResult::Failed:
        SendToRewardCallback("RewardedVideoFailed");
        Show("Rewarded Ad Failed");
        break;
      case ads::ShowResult::Skipped: plat::Debug::Log("Ad Skipped"); break;
      case ads::ShowResult::Finished:
        plat::Debug::Log("Ad Finished. Rewarding player...");
        SendToRewardCallback("VideoWatches");
        break;
    }
  });
}

}  // namespace Cobalune::Pottery

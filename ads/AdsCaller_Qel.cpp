#include "ads/AdsCaller_Qel.h"

#include <stdexcept>

#include "ads/FailureReport.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "ads/ShowOrders.h"
#include "platform/net/Reachability.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace ads = plat::ads;

namespace {

bool AdsAllowed() { return plat::RemoteSettings::GetBool("showAds", false); }

// The AdMob interstitial is ready; asking starts a load when it is not.
bool AdmobReady() {
  IntitializeAdmobAds_Qel* admob = IntitializeAdmobAds_Qel::_instance.get();
  if (!admob) throw std::runtime_error("the AdMob adapter has not started");
  return admob->HasAdmobInterstialAvaible();
}
void ShowAdmob() { IntitializeAdmobAds_Qel::_instance->ShowAdmobInterstialAd(); }

bool LovinPreloaded() { return ads::Kits::AppLovin().HasPreloadedInterstitial(); }
void ShowLovin() { ads::Kits::AppLovin().ShowPreloadedInterstitial(); }
void PreloadLovin() { ads::Kits::AppLovin().PreloadInterstitial(); }
bool TellurReady() { return ads::Kits::Tellur().IsReady(); }
void ShowTellur() { ads::Kits::Tellur().Show(); }

// One step of a chain: shows the network's interstitial when it is there. AppLovin starts a
// preload when it has none; AdMob's readiness check starts a load by itself.
bool TryInterstitial(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob: return ShowIfReady(AdmobReady(), ShowAdmob);
    case AdNetwork::Tellur: return ShowIfReady(TellurReady(), ShowTellur);
    case AdNetwork::AppLovin:
      if (ShowIfReady(LovinPreloaded(), ShowLovin)) return true;
      PreloadLovin();
      return false;
  }
  return false;
}

}  // namespace

void AdsCaller_Qel::AskProbe() {
  CheckInternetConnectivity_Qel* probe = CheckInternetConnectivity_Qel::_instance.get();
  if (!probe) throw std::runtime_error("there is no connectivity probe");
  const plat::Ref<AdsCaller_Qel> self(this);
  probe->CheckInternetConnection([self](bool fast, PingHandle& ping) {
    if (self) self->InternetResponce(fast, ping);
  });
}

void AdsCaller_Qel::OnEnable() {
  if (isSplash) return;
  Reported([this] {
    if (AdsAllowed() && AssignAdIds_Qel::adsCounter != 0 && plat::Reachability::IsReachable()) AskProbe();
    ++AssignAdIds_Qel::adsCounter;  // after the gate: a failure there skips the count too
  });
}

void AdsCaller_Qel::CallingAdsThroughAssignIds() {
  if (AdsAllowed() && plat::Reachability::IsReachable()) AskProbe();
}

void AdsCaller_Qel::InternetResponce(bool fast, PingHandle&) {
  if (fast) {
    CallingToAds();
    return;
  }
  // A slow connection still gets an AdMob interstitial that is already there.
  if (IntitializeAdmobAds_Qel* admob = IntitializeAdmobAds_Qel::_instance.get(); admob && admob->HasAdmobInterstialAvaible()) {
    admob->ShowAdmobInterstialAd();
  }
}

void AdsCaller_Qel::CallingToAds() {
  const AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get();
  if (config && config->CB_Promotion) {
    ads::ChartboostKit& chartboost = ads::Kits::Chartboost();
    if (chartboost.hasInterstitial(kChartboostLocation)) {
      chartboost.showInterstitial(kChartboostLocation);
      return;
    }
    chartboost.cacheInterstitial(kChartboostLocation);
  }
  CallAds();
}

void AdsCaller_Qel::CallAds() {
  const AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get();
  const auto order = [&](const char* key, int32_t AssignAdIds_Qel::*field) {
    return plat::Preferences::GetInt(key, config ? config->*field : 0);
  };
  switch (AdsType) {
    case Adspref::Menu: return CallAdsForMainMenu(order("menu_ads_sequence", &AssignAdIds_Qel::menu_ads_sequence));
    case Adspref::Selection: return CallAdsForSelection(order("selection_ads_sequence", &AssignAdIds_Qel::selection_ads_sequence));
    case Adspref::GameEnd: return CallAdsForGameEnd(order("gameEnd_ads_sequence", &AssignAdIds_Qel::gameEnd_ads_sequence));
    case Adspref::GamePause: return CallAdsForGamePause(order("pause_ads_sequence", &AssignAdIds_Qel::pause_ads_sequence));
    default: return;
  }
}

// Each chain stops at the first network that shows.
void AdsCaller_Qel::CallChain(int32_t showOrder) {
  const NetworkChain* chain = ChainFor(kInterstitialOrders, showOrder);
  if (!chain) return;
  Reported([chain] { ShowFirst(*chain, TryInterstitial); });
}

void AdsCaller_Qel::AdmobAd() { CallChain(kAdmobFirst); }
void AdsCaller_Qel::TellurAd() { CallChain(kTellurFirst); }
void AdsCaller_Qel::LovinAd() { CallChain(kLovinFirst); }
// No IronSource service is contacted: the name is kept for the show order it stands for.
void AdsCaller_Qel::IronSourceAd() { CallChain(kIronSourceFirst); }

}  // namespace Cobalune::Pottery

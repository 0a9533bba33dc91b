#include "ads/AdsCaller_Qel.h"

#include <exception>

#include "ads/FailureReport.h"
#include "ads/IntitializeAdmobAds_Qel.h"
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
  try {
    if (AdsAllowed() && AssignAdIds_Qel::adsCounter != 0 && plat::Reachability::IsReachable()) AskProbe();
  } catch (const std::exception& e) {
    ReportFailure(e.what(), "function not set");
    return;  // a failure here skips the count too
  }
  ++AssignAdIds_Qel::adsCounter;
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

void AdsCaller_Qel::CallChain(int32_t showOrder) {
  switch (showOrder) {
    case 0: return AdmobAd();
    case 1: return TellurAd();
    case 2: return LovinAd();
    case 3: return IronSourceAd();
    default: return;
  }
}

// ---- the chains: each stops at the first network that shows ------------------------------------

void AdsCaller_Qel::AdmobAd() {
  Reported([] {
    if (AdmobReady()) return ShowAdmob();
    if (LovinPreloaded()) return ShowLovin();
    PreloadLovin();
    if (TellurReady()) ShowTellur();
  });
}

void AdsCaller_Qel::TellurAd() {
  Reported([] {
    if (TellurReady()) return ShowTellur();
    if (AdmobReady()) return ShowAdmob();
    if (LovinPreloaded()) return ShowLovin();
    PreloadLovin();
  });
}

void AdsCaller_Qel::LovinAd() {
  Reported([] {
    if (LovinPreloaded()) return ShowLovin();
    PreloadLovin();
    if (AdmobReady()) return ShowAdmob();
    if (TellurReady()) ShowTellur();
  });
}

// No IronSource service is contacted: the name is kept for the show order it stands for.
void AdsCaller_Qel::IronSourceAd() {
  Reported([] {
    if (AdmobReady()) return ShowAdmob();
    if (TellurReady()) return ShowTellur();
    if (LovinPreloaded()) return ShowLovin();
    PreloadLovin();
  });
}

}  // namespace Cobalune::Pottery

/*
 * Fills the advertising settings from the preferences store when the component awakes, and a few
 * seconds later refreshes that store from the remote settings. Create reads each key with the
 * member's present value as the fallback, and UpdateAdIds writes the same keys, so refreshed
 * values mostly reach the members at the next Create. Code that asks the store itself, as
 * AdsCaller_Qel does for its show orders, sees them at once. The banner operations keep no banner
 * here: they share the AdMob adapter's static one, and showBanner decides what they may do with
 * it.
 */
#include "ads/AssignAdIds_Qel.h"

#include <exception>

#include "ads/AdsCaller_Qel.h"
#include "ads/FailureReport.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "platform/engine/World.h"
#include "platform/services/AppInfo.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/Preferences.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;
namespace Remote = plat::RemoteSettings;

// AdsCaller_Qel::OnEnable raises this count and shows nothing while it is 0; Create sets it back
// to 0.
int32_t AssignAdIds_Qel::adsCounter = 0;
plat::Ref<AssignAdIds_Qel> AssignAdIds_Qel::instance;
std::string AssignAdIds_Qel::_lovinid;

namespace {
constexpr float kUpdateDelay = 3.0f;
}  // namespace

AssignAdIds_Qel::AssignAdIds_Qel() : bannerType(BannerType::Simple_Banner), showBanner(ShowBannerEnum::showBanner) {}

void AssignAdIds_Qel::Awake() {
  Reported([this] { Create(); });
}

void AssignAdIds_Qel::Create() {
  // Set first because Awake catches failures: if a later step throws, the instance is still
  // published, but the steps after the failing one, the delayed update among them, do not run.
  instance = this;
  adsCounter = 0;
  gameObject().world().DontDestroyOnLoad(gameObject());
  admobBanner = Preferences::GetString("admobBanner", admobBanner);
  admobInterstial = Preferences::GetString("admobInterstial", admobInterstial);
  admobRewarded = Preferences::GetString("admobRewarded", admobRewarded);
  // The stored number is cast without a range check. The banner operations compare with showBanner
  // (1) only, so a stored 0 or 7 both count as not permitted.
  showBanner = ShowBannerEnum(Preferences::GetInt("show_banner", int(showBanner)));
  bannerType = BannerType(Preferences::GetInt("banner_type", int(bannerType)));
  // Copied to a static because IntiizeLovin_Qel::Start reads the key from there, without an
  // instance; Create has to run before that Start.
  _lovinid = Preferences::GetString("LovinID", LovinID);
  CB_Promotion = Preferences::GetInt("Show_CB", 0) != 0;
  plat::ads::Kits::Tellur().Initialize(Preferences::GetString("tellurId", tellurId), false);
  rates_us = plat::AppInfo::StoreAddress() + "/store/apps/details?id=" + plat::AppInfo::PackageIdentifier();
  StartCoroutine(CallForUpdateAdIds());
}

plat::Routine AssignAdIds_Qel::CallForUpdateAdIds() {
  co_await plat::Seconds{kUpdateDelay};
  UpdateAdIds();
}

void AssignAdIds_Qel::UpdateAdIds() {
  const int remote = Remote::GetInt("updateCounter", 0);
  // With 3 applied, a remote 4 goes on and a remote 3 stops here. A missing remote counter reads
  // as 0, so it never triggers an update on a store whose counter is 0 or more.
  if (Preferences::GetInt("updateCounter", 0) >= remote) return;
  Preferences::SetInt("updateCounter", remote);
  // A key absent from the remote settings is still written, with the member's present value, and
  // replaces what the store held.
  const auto storeInt = [](const char* key, int fallback) { Preferences::SetInt(key, Remote::GetInt(key, fallback)); };
  const auto storeString = [](const char* key, const std::string& fallback) {
    Preferences::SetString(key, Remote::GetString(key, fallback));
  };
  storeInt("pause_ads_sequence", pause_ads_sequence);
  storeInt("menu_ads_sequence", menu_ads_sequence);
  storeInt("selection_ads_sequence", selection_ads_sequence);
  storeInt("gameEnd_ads_sequence", gameEnd_ads_sequence);
  storeInt("rewarded_ads_sequence", rewarded_ads_sequence);
  storeInt("show_banner", int(showBanner));
  storeInt("banner_type", int(bannerType));
  storeInt("Show_CB", 0);
  storeString("admobBanner", admobBanner);
  storeString("admobInterstial", admobInterstial);
  storeString("admobRewarded", admobRewarded);
  storeString("tellurId", tellurId);
  storeString("LovinID", LovinID);
  // The one member refreshed straight away; AdsCaller_Qel::CallingToAds reads it directly instead
  // of asking the store.
  CB_Promotion = Preferences::GetInt("Show_CB", 0) != 0;
}

// ---- banner operations ------------------------------------------------------------------------
// They act on the adapter's one banner; a destroyed banner stays in the slot, so later calls
// act on it (and do nothing) and no new banner is made for the rest of the run.

void AssignAdIds_Qel::ShowBanner() {
  auto& banner = IntitializeAdmobAds_Qel::bannerView;
  if (!banner) return;
  if (showBanner == ShowBannerEnum::showBanner) banner->Show();
  else banner->Destroy();
}

void AssignAdIds_Qel::HideBanner() {
  auto& banner = IntitializeAdmobAds_Qel::bannerView;
  if (!banner) return;
  if (showBanner == ShowBannerEnum::showBanner) banner->Hide();
  else banner->Destroy();
}

void AssignAdIds_Qel::DestoryBanner() {
  if (auto& banner = IntitializeAdmobAds_Qel::bannerView) banner->Destroy();
}

void AssignAdIds_Qel::RequestBanner() {
  if (showBanner != ShowBannerEnum::showBanner) return;
  if (auto& banner = IntitializeAdmobAds_Qel::bannerView) {
    banner->Show();
  } else if (IntitializeAdmobAds_Qel::_instance) {
    IntitializeAdmobAds_Qel::_instance->RequestBanner();
  }
}

void AssignAdIds_Qel::CallInterstitialAd() {
  if (adCaller) adCaller->CallingAdsThroughAssignIds();  // kept across scenes; only some scenes give it a caller
}

}  // namespace Cobalune::Pottery

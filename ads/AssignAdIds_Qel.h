#pragma once
// The advertising configuration: ad-unit identifiers, the banner's look and permission, the
// show order of interstitials per placement and of rewarded videos, whether Chartboost goes
// first, and the shell's links. Values come from the preferences store, which an update 3 s
// after creation fills from the remote settings when their "updateCounter" is raised. Created
// once, early, and kept across scenes; it also starts the Tellur network and carries the banner
// operations and the interstitial entry point the scenes call.
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/ads/AdKits.h"

namespace Cobalune::Pottery {

class AdsCaller_Qel;

enum class BannerType : int32_t { Simple_Banner = 1, Smart_Banner = 2 };
enum class ShowBannerEnum : int32_t { hideBanner = 0, showBanner = 1 };
enum class Adspref : int32_t { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3 };

class AssignAdIds_Qel : public plat::Component {
 public:
  AssignAdIds_Qel();

  bool TestingInEditor = false;
  static int32_t adsCounter;
  static plat::Ref<AssignAdIds_Qel> instance;
  plat::Ref<AdsCaller_Qel> adCaller;
  std::string admobBanner;
  std::string admobInterstial;
  std::string admobRewarded;
  plat::ads::AdPosition adsPosition = plat::ads::AdPosition::Top;
  BannerType bannerType;
  ShowBannerEnum showBanner;
  bool CB_Promotion = false;
  std::string tellurId;
  std::string LovinID;
  static std::string _lovinid;
  std::string moreGames;
  std::string ratesusIOS;
  std::string privacypolicy;
  std::string rates_us;
  std::string nativeAdsLink;
  std::string loadingScreenLink;
  std::string gifAdsDropboxLink;
  std::string textToShare;
  int32_t pause_ads_sequence = 0;
  int32_t menu_ads_sequence = 0;
  int32_t gameEnd_ads_sequence = 0;
  int32_t selection_ads_sequence = 0;
  int32_t rewarded_ads_sequence = 0;

  // Banner operations on the AdMob adapter's banner.
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();
  void RequestBanner();
  // Fires the placement of the configured caller directly, whatever the placement count.
  void CallInterstitialAd();

  // Applies the remote configuration when its "updateCounter" is above the applied one.
  void UpdateAdIds();

 protected:
  void Awake() override;

 private:
  void Create();
  plat::Routine CallForUpdateAdIds();
};

}  // namespace Cobalune::Pottery

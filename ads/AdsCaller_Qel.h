#pragma once
// A placement: enabling its object (a menu, the end of a game, a pause) may show an
// interstitial. The gates (remote "showAds", not the first placement since start, a network up)
// and the probe come first, then optionally Chartboost, then the networks in the show order the
// remote configuration gives this placement. At most one interstitial per firing.
#include "ads/AssignAdIds_Qel.h"
#include "ads/CheckInternetConnectivity_Qel.h"
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class AdsCaller_Qel : public plat::Component {
 public:
  Adspref AdsType = Adspref::Menu;
  bool isSplash = false;

  void CallingAdsThroughAssignIds();
  void InternetResponce(bool fast, PingHandle& ping);
  void CallingToAds();
  void CallAds();
  void CallAdsForMainMenu(int32_t showOrder) { CallChain(showOrder); }
  void CallAdsForSelection(int32_t showOrder) { CallChain(showOrder); }
  void CallAdsForGameEnd(int32_t showOrder) { CallChain(showOrder); }
  void CallAdsForGamePause(int32_t showOrder) { CallChain(showOrder); }
  void AdmobAd();
  void TellurAd();
  void LovinAd();
  void IronSourceAd();

  // Chartboost's location for every placement.
  static constexpr const char* kChartboostLocation = "MainMenuEnd";

 protected:
  void OnEnable() override;

 private:
  void AskProbe();
  void CallChain(int32_t showOrder);
};

}  // namespace Cobalune::Pottery

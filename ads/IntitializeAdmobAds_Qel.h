#pragma once
// The AdMob adapter: makes the banner, the interstitial and the rewarded video with the
// configured identifiers, answers whether they are loaded, shows them, and turns AdMob's events
// into log lines, reloads and the reward messages sent to the object that asked for a video.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/services/ads/AdKits.h"

namespace Cobalune::Pottery {

class IntitializeAdmobAds_Qel : public plat::Component {
 public:
  static std::unique_ptr<plat::ads::BannerView> bannerView;
  static std::unique_ptr<plat::ads::InterstitialAd> interstitial;
  static plat::ads::RewardBasedVideoAd* rewardBasedVideo;
  static plat::Ref<IntitializeAdmobAds_Qel> _instance;

  void RequestBanner();
  void RequestAdmobInterstitial();
  void LoadInterstitialAd();
  // Loaded: true. Not loaded: starts a load and answers false.
  bool HasAdmobInterstialAvaible();
  void ShowAdmobInterstialAd();
  void CallRewardBasedVideo();
  void LoadRewardBasedVideo();
  bool HasRewardedAvaiable() const;
  void ShowRewardedAds();
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();

  // The handlers, public so the scripted kits in tests reach them the way AdMob does.
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartAdapter();
  void AttachBannerHandlers(plat::ads::AdEvents& events);
  void AttachInterstitialHandlers(plat::ads::AdEvents& events);
  void AttachRewardedHandlers(plat::ads::RewardBasedVideoAd& video);
};

// Sends a reward message ("VideoWatches" or "RewardedVideoFailed") to the object registered by
// the last rewarded-video request, when it is still there.
void SendToRewardCallback(const char* message);

}  // namespace Cobalune::Pottery

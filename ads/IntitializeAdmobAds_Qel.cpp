/*
 * Loads and shows AdMob's banner, interstitial and rewarded video, and passes the rewarded outcome
 * to the object that asked for it. Start requests the rewarded video, then the banner if it is
 * switched on, then the interstitial, and last publishes the component in _instance, where the
 * rewarded-video dispatcher finds it. A request gets its ad object, attaches the handlers and then
 * loads. The ad objects are static and outlive the component, while some handlers hold its
 * address, so OnDestroy has to take them off.
 */
#include "ads/IntitializeAdmobAds_Qel.h"

#include <exception>
#include <sstream>

#include "ads/AssignAdIds_Qel.h"
#include "ads/FailureReport.h"
#include "ads/WatchRewardedVideoAd_Qel.h"
#include "platform/engine/Debug.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/Toast.h"

namespace Cobalune::Pottery {

using plat::Debug::Log;
namespace ads = plat::ads;

std::unique_ptr<ads::BannerView> IntitializeAdmobAds_Qel::bannerView;
std::unique_ptr<ads::InterstitialAd> IntitializeAdmobAds_Qel::interstitial;
// Points at an object the kit hands out by reference, so nothing here frees it.
ads::RewardBasedVideoAd* IntitializeAdmobAds_Qel::rewardBasedVideo = nullptr;
plat::Ref<IntitializeAdmobAds_Qel> IntitializeAdmobAds_Qel::_instance;

namespace {

void ClearHandlers(ads::AdEvents& events) {
  events.loaded.Clear();
  events.failedToLoad.Clear();
  events.opening.Clear();
  events.closed.Clear();
  events.leavingApplication.Clear();
}

// Default stream formatting drops trailing zeros: 10.0 gives "10" and 2.5 gives "2.5", where
// std::to_string would give "10.000000".
std::string Number(double amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

}  // namespace

// The target is looked up when the message is sent, so if B asks after A and before the outcome, B
// gets it.
void SendToRewardCallback(const char* message) {
  if (plat::GameObject* target = WatchRewardedVideoAd_Qel::callBackObject.get()) plat::SendMessage(*target, message);
}

// ---- start -------------------------------------------------------------------------------------

void IntitializeAdmobAds_Qel::Start() {
  Reported([this] { StartAdapter(); });
}

void IntitializeAdmobAds_Qel::StartAdapter() {
  CallRewardBasedVideo();
  const AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get();
  // Without the remote setting the answer is false, so a banner needs both the configuration and
  // an explicit "showAds".
  if (config && config->showBanner == ShowBannerEnum::showBanner && plat::RemoteSettings::GetBool("showAds", false)) {
    RequestBanner();
  }
  RequestAdmobInterstitial();
  // Set last: until this line has run, the dispatcher's Admob() throws instead of using a
  // half-started adapter.
  _instance = this;
}

void IntitializeAdmobAds_Qel::OnDestroy() {
  // The kit's objects outlive scenes, but these handlers would not: take them off.
  if (interstitial) ClearHandlers(interstitial->events);
  if (bannerView) ClearHandlers(bannerView->events);
  if (rewardBasedVideo) {
    // These five events share one type, which the braced list needs; failedToLoad and rewarded
    // carry arguments and are cleared separately.
    for (auto* e : {&rewardBasedVideo->loaded, &rewardBasedVideo->opening, &rewardBasedVideo->started, &rewardBasedVideo->closed,
                    &rewardBasedVideo->leftApplication}) {
      e->Clear();
    }
    rewardBasedVideo->failedToLoad.Clear();
    rewardBasedVideo->rewarded.Clear();
  }
}

// ---- banner -------------------------------------------------------------------------------------

void IntitializeAdmobAds_Qel::RequestBanner() {
  Reported([this] {
    const AssignAdIds_Qel& config = *AssignAdIds_Qel::instance;
    const auto size = config.bannerType == BannerType::Simple_Banner ? ads::BannerSize::Standard : ads::BannerSize::Smart;
    bannerView = ads::Kits::AdMob().CreateBanner(config.admobBanner, size, config.adsPosition);
    // Attached before LoadAd, so that no event of the load can arrive without a handler.
    AttachBannerHandlers(bannerView->events);
    bannerView->LoadAd();
    bannerView->Show();
  });
}

void IntitializeAdmobAds_Qel::ShowBanner() {
  Reported([] {
    if (bannerView) bannerView->Show();
  });
}

void IntitializeAdmobAds_Qel::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void IntitializeAdmobAds_Qel::DestoryBanner() {
  Reported([] {
    if (bannerView) bannerView->Destroy();
  });
}

// The banner and the interstitial share their log texts.
void IntitializeAdmobAds_Qel::AttachBannerHandlers(ads::AdEvents& events) {
  events.loaded.Add([] { Log("HandleAdLoaded event received"); });
  events.failedToLoad.Add([](const std::string& m) { Log("HandleFailedToReceiveAd event received with message: " + m); });
  events.opening.Add([] { Log("HandleAdOpened event received"); });
  events.closed.Add([] { Log("HandleAdClosed event received"); });
  events.leavingApplication.Add([] { Log("HandleAdLeavingApplication event received"); });
}

// ---- interstitial -------------------------------------------------------------------------------

void IntitializeAdmobAds_Qel::RequestAdmobInterstitial() {
  Reported([this] {
    interstitial = ads::Kits::AdMob().CreateInterstitial(AssignAdIds_Qel::instance->admobInterstial);
    AttachInterstitialHandlers(interstitial->events);
    interstitial->LoadAd();
  });
}

void IntitializeAdmobAds_Qel::AttachInterstitialHandlers(ads::AdEvents& events) {
  // Adds all five log handlers, then swaps the closed one. Without the Clear, closing would log
  // twice, the first time before the reload.
  AttachBannerHandlers(events);
  // A closed interstitial is used up: load the next one, before the log line.
  events.closed.Clear();
  events.closed.Add([this] {
    LoadInterstitialAd();
    Log("HandleAdClosed event received");
  });
}

void IntitializeAdmobAds_Qel::LoadInterstitialAd() {
  if (interstitial) interstitial->LoadAd();
}

// Asking has a side effect: each call that finds the interstitial not loaded requests another
// load, so polling it repeats requests. With no interstitial created it just answers false.
bool IntitializeAdmobAds_Qel::HasAdmobInterstialAvaible() {
  if (interstitial && interstitial->IsLoaded()) return true;
  LoadInterstitialAd();
  return false;
}

void IntitializeAdmobAds_Qel::ShowAdmobInterstialAd() {
  if (interstitial) interstitial->Show();
}

// ---- rewarded video -----------------------------------------------------------------------------

void IntitializeAdmobAds_Qel::CallRewardBasedVideo() {
  Reported([this] {
    rewardBasedVideo = &ads::Kits::AdMob().RewardBasedVideo();
    // Adds handlers on every call, so later loads go through LoadRewardBasedVideo, which attaches
    // nothing.
    AttachRewardedHandlers(*rewardBasedVideo);
    rewardBasedVideo->LoadAd(AssignAdIds_Qel::instance->admobRewarded);
  });
}

void IntitializeAdmobAds_Qel::AttachRewardedHandlers(ads::RewardBasedVideoAd& video) {
  video.loaded.Add([] { Log("HandleRewardBasedVideoLoaded event received"); });
  video.failedToLoad.Add(this, &IntitializeAdmobAds_Qel::HandleRewardBasedVideoFailedToLoad);
  video.opening.Add([] { Log("HandleRewardBasedVideoOpened event received"); });
  video.started.Add([] { Log("HandleRewardBasedVideoStarted event received"); });
  video.closed.Add([] { Log("HandleRewardBasedVideoClosed event received"); });
  video.rewarded.Add(this, &IntitializeAdmobAds_Qel::HandleRewardBasedVideoRewarded);
  video.leftApplication.Add([] { Log("HandleRewardBasedVideoLeftApplication event received"); });
}

// Runs for any failed load, including the one begun in Start, when there may be no requester to
// tell; the toast appears regardless. It starts no new load, so a failing network does not cause a
// loop.
void IntitializeAdmobAds_Qel::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Reported([&] {
    SendToRewardCallback("RewardedVideoFailed");
    plat::Toast::Show("Rewarded Ad Failed");
    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
  });
}

// The type and amount are only logged; the receiver of "VideoWatches" decides what to pay. The
// message goes out before the reload, so the reward does not wait on it.
void IntitializeAdmobAds_Qel::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  Reported([&] {
    SendToRewardCallback("VideoWatches");
    Log("HandleRewardBasedVideoRewarded event received for " + Number(amount) + " " + type);
    LoadRewardBasedVideo();
  });
}

void IntitializeAdmobAds_Qel::LoadRewardBasedVideo() {
  Reported([] {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(AssignAdIds_Qel::instance->admobRewarded);
  });
}

// Unlike the interstitial's check, this starts no load; the dispatcher does that itself when the
// answer is false.
bool IntitializeAdmobAds_Qel::HasRewardedAvaiable() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void IntitializeAdmobAds_Qel::ShowRewardedAds() {
  if (rewardBasedVideo) rewardBasedVideo->Show();
}

}  // namespace Cobalune::Pottery

#pragma once
// Scripted ad kits for tests of the game's ad code: they show nothing, record every operation
// in one shared call log, answer readiness as the test sets it, and fire the events the test
// asks for, posted like the real thing, so they arrive at the next Kits::DeliverEvents.
//
//   auto kits = ads::ScriptedKits::Install();       // all four; uninstalled when `kits` goes
//   kits.admob.interstitialLoaded = true;
//   … the game's code runs …
//   EXPECT_THAT(kits.Calls(), ElementsAre("admob.CreateInterstitial ca-app-pub-1", "admob.interstitial.Show"));
//   kits.admob.FireInterstitial(&AdEvents::closed);
//   kits.admob.FireRewarded("coins", 1);
//   kits.applovin.Fire("LOADFAILED");
//   kits.chartboost.Fire(&ChartboostKit::didCacheInterstitial, "MainMenuEnd");
//   kits.tellur.FireResult(ShowResult::Skipped);
//   ads::Kits::DeliverEvents();                     // the handlers run here
//
// The log holds operations only (no readiness queries), as "<network>.<operation>" with the
// arguments after spaces:
//   admob.CreateBanner <adUnitId> <Standard|Smart> <Top|Bottom|TopLeft|TopRight|BottomLeft|BottomRight|Center>
//   admob.banner.LoadAd | admob.banner.Show | admob.banner.Hide | admob.banner.Destroy
//   admob.CreateInterstitial <adUnitId>     admob.interstitial.LoadAd | admob.interstitial.Show
//   admob.rewardedVideo.LoadAd <adUnitId>   admob.rewardedVideo.Show
//   applovin.SetSdkKey <key> | applovin.InitializeSdk | applovin.SetUnityAdListener <objectName>
//   applovin.PreloadInterstitial | applovin.ShowPreloadedInterstitial
//   applovin.LoadRewardedInterstitial | applovin.ShowRewardedInterstitial
//   chartboost.cacheInterstitial <location> | chartboost.showInterstitial <location>
//   tellur.Initialize <gameId> <true|false> | tellur.Show [<placementId>]
//
// Showing uses the readiness up, as the real networks use the loaded ad up (the flag goes
// false, the location or placement leaves its set); the test sets it again.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/ads/AdKits.h"
#include "platform/services/ads/KitSupport.h"

namespace plat::ads {

using CallLog = std::vector<std::string>;

class ScriptedAdMob final : public AdMobKit {
 public:
  explicit ScriptedAdMob(std::shared_ptr<CallLog> log);
  ~ScriptedAdMob() override;

  bool interstitialLoaded = false;  // what every interstitial of this kit answers
  bool rewardedVideoLoaded = false;

  // An event of every banner / interstitial made by this kit and still alive at delivery,
  // e.g. FireInterstitial(&AdEvents::failedToLoad, "No fill").
  template <class... Args, class... Values>
  void FireBanner(Event<Args...> AdEvents::*event, Values... values) {
    FireAll(banners_, event, values...);
  }
  template <class... Args, class... Values>
  void FireInterstitial(Event<Args...> AdEvents::*event, Values... values) {
    FireAll(interstitials_, event, values...);
  }
  // An event of the rewarded-video object, e.g. FireRewardedVideo(&RewardBasedVideoAd::closed).
  template <class... Args, class... Values>
  void FireRewardedVideo(Event<Args...> RewardBasedVideoAd::*event, Values... values) {
    Kits::Post(life_.Guard([this, event, values...] { (RewardBasedVideo().*event).Invoke(values...); }));
  }
  void FireRewarded(std::string type, double amount) { FireRewardedVideo(&RewardBasedVideoAd::rewarded, std::move(type), amount); }

  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;

 private:
  class Banner;
  class Interstitial;
  class Video;

  // Looked up again at delivery: a handler may destroy another ad of the kit.
  template <class Ad, class... Args, class... Values>
  void FireAll(const std::vector<Ad*>& ads, Event<Args...> AdEvents::*event, Values... values) {
    Kits::Post(life_.Guard([&ads, event, values...] {
      const std::vector<Ad*> now =
          ads;  // NOLINT(performance-unnecessary-copy-initialization): a handler may add or remove ads while they fire
      for (Ad* ad : now) {
        if (std::find(ads.begin(), ads.end(), ad) != ads.end()) (ad->events.*event).Invoke(values...);
      }
    }));
  }

  Lifetime life_;
  std::shared_ptr<CallLog> log_;
  std::unique_ptr<Video> video_;
  std::vector<BannerView*> banners_;
  std::vector<InterstitialAd*> interstitials_;
};

class ScriptedAppLovin final : public AppLovinKit {
 public:
  explicit ScriptedAppLovin(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  bool interstitialPreloaded = false;
  bool rewardedReady = false;

  // The text to the listener components of the object named by SetUnityAdListener.
  void Fire(std::string event);

  void SetSdkKey(const std::string& key) override;
  void InitializeSdk() override;
  void SetUnityAdListener(const std::string& objectName) override;
  void PreloadInterstitial() override;
  bool HasPreloadedInterstitial() const override { return interstitialPreloaded; }
  void ShowPreloadedInterstitial() override;
  void LoadRewardedInterstitial() override;
  bool IsIncentInterstitialReady() const override { return rewardedReady; }
  void ShowRewardedInterstitial() override;

 private:
  Lifetime life_;
  std::shared_ptr<CallLog> log_;
  std::string listener_;
};

class ScriptedChartboost final : public ChartboostKit {
 public:
  explicit ScriptedChartboost(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  std::set<std::string, std::less<>> cachedLocations;  // what hasInterstitial answers true for

  // Any of the kit's events, e.g. Fire(&ChartboostKit::didFailToLoadInterstitial, "Level", "No fill").
  template <class... Args, class... Values>
  void Fire(Event<Args...> ChartboostKit::*event, Values... values) {
    Kits::Post(life_.Guard([this, event, values...] { (this->*event).Invoke(values...); }));
  }

  bool hasInterstitial(const std::string& location) const override { return cachedLocations.contains(location); }
  void showInterstitial(const std::string& location) override;
  void cacheInterstitial(const std::string& location) override;

 private:
  Lifetime life_;
  std::shared_ptr<CallLog> log_;
};

class ScriptedTellur final : public TellurKit {
 public:
  explicit ScriptedTellur(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  bool initialized = false;                            // Initialize sets it
  std::set<std::string, std::less<>> readyPlacements;  // "" is the default placement

  // The result of the last Show, to its callback; each Show has one result.
  void FireResult(ShowResult result);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized; }
  bool IsReady(const std::string& placementId) const override { return readyPlacements.contains(placementId); }
  void Show(const std::string& placementId, ShowOptions options) override;

 private:
  Lifetime life_;
  std::shared_ptr<CallLog> log_;
  std::function<void(ShowResult)> pending_;
};

// The four, installed together. Replacing one of them meanwhile (Kits::Use) leaves its
// reference here dangling; the handle puts back only the kits that are still its own.
class ScriptedKits {
 public:
  [[nodiscard]] static ScriptedKits Install();
  ~ScriptedKits();
  ScriptedKits(const ScriptedKits&) = delete;
  ScriptedKits& operator=(const ScriptedKits&) = delete;

  ScriptedAdMob& admob;
  ScriptedAppLovin& applovin;
  ScriptedChartboost& chartboost;
  ScriptedTellur& tellur;

  const CallLog& Calls() const { return *log_; }
  void ClearCalls() { log_->clear(); }

 private:
  ScriptedKits(std::shared_ptr<CallLog> log, ScriptedAdMob& admob, ScriptedAppLovin& applovin, ScriptedChartboost& chartboost,
               ScriptedTellur& tellur);
  std::shared_ptr<CallLog> log_;
};

}  // namespace plat::ads

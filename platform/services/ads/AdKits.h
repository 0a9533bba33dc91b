#pragma once
// The four ad networks the game works with, each behind one interface holding exactly the
// operations and events the game uses. Kits::Use replaces a kit (tests install scripted kits);
// by default every kit is simulated: it shows clearly marked test ads over the game.
//
//   ads::AdMobKit& admob = ads::Kits::AdMob();
//   auto interstitial = admob.CreateInterstitial("ca-app-pub-…/…");
//   interstitial->events.closed.Add([] { … });
//   interstitial->LoadAd();
//   if (interstitial->IsLoaded()) interstitial->Show();
//
// A kit's events never fire inside the call that caused them: they are queued and delivered on
// the main thread at the start of a frame (Kits::DeliverEvents, called by the frame loop), as
// the real kits hand their callbacks over to the game's thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace plat::ads {

// ---- AdMob ------------------------------------------------------------------------------------

enum class BannerSize { Standard, Smart };  // 320 × 50, or the full screen width
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// Events of a banner and of an interstitial.
struct AdEvents {
  Event<> loaded;
  Event<const std::string&> failedToLoad;  // the network's message
  Event<> opening;
  Event<> closed;
  Event<> leavingApplication;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd() = 0;  // a plain request, no targeting
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Gone for good: later calls do nothing.
  virtual void Destroy() = 0;
  AdEvents events;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;  // nothing unless loaded; showing uses the loaded ad up
  AdEvents events;
};

// The network's single rewarded-video object.
class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  Event<> loaded;
  Event<const std::string&> failedToLoad;
  Event<> opening;
  Event<> started;
  Event<> closed;
  Event<const std::string&, double> rewarded;  // reward type, amount
  Event<> leftApplication;
};

class AdMobKit {
 public:
  virtual ~AdMobKit() = default;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, BannerSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

// ---- AppLovin ---------------------------------------------------------------------------------

// AppLovin reports everything as one text, delivered to the components of the object named as
// its listener that implement this.
class AppLovinListener {
 public:
  virtual ~AppLovinListener() = default;
  virtual void onAppLovinEventReceived(const std::string& event) = 0;
};

class AppLovinKit {
 public:
  virtual ~AppLovinKit() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void InitializeSdk() = 0;
  // The listener: every component of the scene object of this name that is an AppLovinListener.
  virtual void SetUnityAdListener(const std::string& objectName) = 0;
  // Interstitials, default zone. A shown interstitial reports "DISPLAYEDINTER", then "HIDDENINTER".
  virtual void PreloadInterstitial() = 0;  // reports "LOADEDINTER" or "LOADINTERFAILED"
  virtual bool HasPreloadedInterstitial() const = 0;
  virtual void ShowPreloadedInterstitial() = 0;
  // Rewarded interstitials, default zone: reports "LOADEDREWARDED" or "LOADFAILED"; watched to
  // the end, "REWARDAPPROVEDINFO|<amount>|<currency>", then "HIDDENREWARDED".
  virtual void LoadRewardedInterstitial() = 0;
  virtual bool IsIncentInterstitialReady() const = 0;
  virtual void ShowRewardedInterstitial() = 0;
};

// ---- Chartboost -------------------------------------------------------------------------------

class ChartboostKit {
 public:
  virtual ~ChartboostKit() = default;
  virtual bool hasInterstitial(const std::string& location) const = 0;
  virtual void showInterstitial(const std::string& location) = 0;
  virtual void cacheInterstitial(const std::string& location) = 0;

  // location, error
  Event<const std::string&, const std::string&> didFailToLoadInterstitial;
  Event<const std::string&> didDismissInterstitial, didCloseInterstitial, didClickInterstitial, didCacheInterstitial;
  Event<const std::string&> didDisplayInterstitial;
  Event<const std::string&, const std::string&> didFailToLoadMoreApps;
  Event<const std::string&> didDismissMoreApps, didCloseMoreApps, didClickMoreApps, didCacheMoreApps, didDisplayMoreApps;
  Event<const std::string&, const std::string&> didFailToRecordClick;
  Event<const std::string&, const std::string&> didFailToLoadRewardedVideo;
  Event<const std::string&> didDismissRewardedVideo, didCloseRewardedVideo, didClickRewardedVideo, didCacheRewardedVideo;
  Event<const std::string&, int> didCompleteRewardedVideo;  // location, reward
  Event<const std::string&> didDisplayRewardedVideo;
  Event<const std::string&> didCacheInPlay;
  Event<const std::string&, const std::string&> didFailToLoadInPlay;
  Event<> didPauseClickForConfirmation;
  // Asked before showing; none set answers true.
  std::function<bool(const std::string&)> shouldDisplayInterstitial, shouldDisplayMoreApps, shouldDisplayRewardedVideo;
};

// ---- the Tellur network -----------------------------------------------------------------------

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class TellurKit {
 public:
  virtual ~TellurKit() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  // An empty placement is the default placement (interstitials); "rewardedVideo" is the rewarded one.
  virtual bool IsReady(const std::string& placementId = {}) const = 0;
  virtual void Show(const std::string& placementId = {}, ShowOptions options = {}) = 0;
};

// ---- the kits in use --------------------------------------------------------------------------

namespace Kits {

AdMobKit& AdMob();
AppLovinKit& AppLovin();
ChartboostKit& Chartboost();
TellurKit& Tellur();

// Replace a kit (tests); null goes back to the simulated one.
void Use(std::unique_ptr<AdMobKit> kit);
void Use(std::unique_ptr<AppLovinKit> kit);
void Use(std::unique_ptr<ChartboostKit> kit);
void Use(std::unique_ptr<TellurKit> kit);

// Queues a kit's callback for the start of the next frame.
void Post(std::function<void()> callback);
// Runs the queued callbacks (the frame loop, at the start of each frame; tests).
void DeliverEvents();

}  // namespace Kits

}  // namespace plat::ads

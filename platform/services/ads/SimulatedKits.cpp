/*
 * Plays four ad networks without any network access, on top of Simulation for load timing and fill
 * and Overlay for what appears on screen. An ad's state sits in a Slot: Load marks it loading, a
 * Simulation timer settles it, and a show that Overlay accepts empties it. Results do not reach
 * the game from inside these calls but are queued by Emit, with the exception of Chartboost's
 * shouldDisplayInterstitial, which is asked directly. Timers, overlay callbacks and queued events
 * capture raw pointers or references to their object, so they must go through its Lifetime guard.
 */
#include "platform/services/ads/SimulatedKits.h"

#include <map>

#include "platform/services/ads/KitSupport.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"

namespace plat::ads {

namespace {

using Overlay::Ending;
using Overlay::Kind;

// One ad of a network: a load under way, and whether one is loaded and waiting to be shown.
struct Slot {
  // The two flags are independent: a new load may run while an earlier ad still waits to be shown.
  bool loading = false;
  bool loaded = false;
};

// Starts a load unless one is under way; `done(filled)` runs when it finishes, with `slot`
// already updated. `slot` belongs to the object that `life` guards.
template <class Done>
void Load(Slot& slot, const Lifetime& life, Done done) {
  // The dropped request gets no event of its own; the caller hears only the result of the load
  // already running.
  if (slot.loading) return;
  slot.loading = true;
  // The duration is fixed when the load starts, but the fill is drawn when it ends, so a fill
  // setting changed in between still counts.
  Simulation::After(Simulation::LoadSeconds(), life.Guard([&slot, done = std::move(done)]() mutable {
    const bool filled = Simulation::DrawFill();
    // Must be cleared before `done` runs: Tellur's retry calls Load on the same slot from there
    // and would otherwise be turned away as already loading.
    slot.loading = false;
    // A failed load does not take away an ad loaded earlier: with loaded true and filled false,
    // the slot stays loaded.
    slot.loaded = slot.loaded || filled;
    done(filled);
  }));
}

// Queues an event of an object for the next delivery; nothing if the object is gone by then.
template <class F>
void Emit(const Lifetime& life, F event) {
  Kits::Post(life.Guard(std::move(event)));
}

// ---- AdMob -------------------------------------------------------------------------------------

class SimulatedBanner final : public BannerView {
 public:
  // life_ is declared before id_ and so is built first, which the click callback's guard depends
  // on. Keep that order of the members.
  SimulatedBanner(const Lifetime& kit, BannerSize size, AdPosition position)
      : life_(kit.Watch()), id_(Overlay::AddBanner("AdMob", size, position, life_.Guard([this] { Clicked(); }))) {}
  ~SimulatedBanner() override { Overlay::RemoveBanner(id_); }

  void LoadAd() override {
    if (destroyed_) return;
    Load(slot_, life_, [this](bool filled) {
      // Checked again because Destroy may come while the load runs; such a load then ends without
      // an event.
      if (destroyed_) return;
      // The banner appears as soon as the load ends, before the game receives the queued loaded
      // event.
      Refresh();
      if (filled) Emit(life_, [this] { events.loaded.Invoke(); });
      else Emit(life_, [this] { events.failedToLoad.Invoke(Simulation::kNoFill); });
    });
  }
  void Show() override { SetHidden(false); }
  void Hide() override { SetHidden(true); }
  void Destroy() override {
    // Later loads are ignored, and a later Show or Hide still computes not visible. The destructor
    // calls RemoveBanner again with the same id.
    destroyed_ = true;
    Overlay::RemoveBanner(id_);
  }

 private:
  void SetHidden(bool hidden) {
    hidden_ = hidden;
    Refresh();
  }
  // Every change of state ends here, so the order of calls does not matter: Hide before the load
  // finishes keeps the banner off screen, and a later Show brings it up.
  void Refresh() { Overlay::SetBannerVisible(id_, slot_.loaded && !hidden_ && !destroyed_); }
  // The real banner opens the advertiser's page and the player comes back.
  void Clicked() {
    // Each event is guarded by itself, so if a handler of opening destroys the banner, the other
    // two are dropped.
    Emit(life_, [this] { events.opening.Invoke(); });
    Emit(life_, [this] { events.leavingApplication.Invoke(); });
    Emit(life_, [this] { events.closed.Invoke(); });
  }

  Lifetime life_;
  Overlay::BannerId id_;
  Slot slot_;
  bool hidden_ = false, destroyed_ = false;
};

class SimulatedInterstitial final : public InterstitialAd {
 public:
  explicit SimulatedInterstitial(const Lifetime& kit) : life_(kit.Watch()) {}
  void LoadAd() override {
    Load(slot_, life_, [this](bool filled) {
      if (filled) Emit(life_, [this] { events.loaded.Invoke(); });
      else Emit(life_, [this] { events.failedToLoad.Invoke(Simulation::kNoFill); });
    });
  }
  bool IsLoaded() const override { return slot_.loaded; }
  void Show() override {
    if (!slot_.loaded) return;
    const auto closed = [this](Ending) { Emit(life_, [this] { events.closed.Invoke(); }); };
    // A refused show returns before the slot is emptied, so the ad stays loaded for another try
    // and no event is sent.
    if (!Overlay::Show({.network = "AdMob", .onClosed = life_.Guard(closed)})) return;
    slot_.loaded = false;
    Emit(life_, [this] { events.opening.Invoke(); });
  }

 private:
  Lifetime life_;
  Slot slot_;
};

class SimulatedRewardedVideo final : public RewardBasedVideoAd {
 public:
  // The ad unit id is ignored: there is one slot, so a request for another unit during a load is
  // dropped like a repeat.
  void LoadAd(const std::string&) override {
    Load(slot_, life_, [this](bool filled) {
      if (filled) Emit(life_, [this] { loaded.Invoke(); });
      else Emit(life_, [this] { failedToLoad.Invoke(Simulation::kNoFill); });
    });
  }
  bool IsLoaded() const override { return slot_.loaded; }
  void Show() override {
    if (!slot_.loaded) return;
    // The reward hangs on onWatched alone; closing sends just the closed event.
    const auto watched = [this] { Emit(life_, [this] { rewarded.Invoke(Simulation::kRewardType, Simulation::kRewardAmount); }); };
    // Not named `closed`, because that would hide the inherited event which the lambda invokes.
    const auto onClosed = [this](Ending) { Emit(life_, [this] { closed.Invoke(); }); };
    if (!Overlay::Show(
            {.network = "AdMob", .kind = Kind::Rewarded, .onWatched = life_.Guard(watched), .onClosed = life_.Guard(onClosed)}))
      return;
    slot_.loaded = false;
    Emit(life_, [this] { opening.Invoke(); });
    Emit(life_, [this] { started.Invoke(); });
  }

 private:
  // Not tied to the kit's Lifetime as the banners' is: this object is a member of the kit and ends
  // with it anyway.
  Lifetime life_;
  Slot slot_;
};

class SimulatedAdMob final : public AdMobKit {
 public:
  std::unique_ptr<BannerView> CreateBanner(const std::string&, BannerSize size, AdPosition position) override {
    return std::make_unique<SimulatedBanner>(life_, size, position);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return std::make_unique<SimulatedInterstitial>(life_);
  }
  RewardBasedVideoAd& RewardBasedVideo() override { return video_; }

 private:
  Lifetime life_;  // the banners and interstitials made here end with it
  SimulatedRewardedVideo video_;
};

// ---- AppLovin ----------------------------------------------------------------------------------

class SimulatedAppLovin final : public AppLovinKit {
 public:
  void SetSdkKey(const std::string&) override {}  // the simulation needs no key
  void InitializeSdk() override {}
  void SetUnityAdListener(const std::string& objectName) override { listener_ = objectName; }

  void PreloadInterstitial() override {
    Load(interstitial_, life_, [this](bool filled) { Send(filled ? "LOADEDINTER" : "LOADINTERFAILED"); });
  }
  bool HasPreloadedInterstitial() const override { return interstitial_.loaded; }
  void ShowPreloadedInterstitial() override {
    if (!interstitial_.loaded) return;
    // The ad stays preloaded if Overlay refuses, and the listener is told nothing.
    if (!Overlay::Show({.network = "AppLovin", .onClosed = life_.Guard([this](Ending) { Send("HIDDENINTER"); })})) return;
    interstitial_.loaded = false;
    Send("DISPLAYEDINTER");
  }

  void LoadRewardedInterstitial() override {
    Load(rewarded_, life_, [this](bool filled) { Send(filled ? "LOADEDREWARDED" : "LOADFAILED"); });
  }
  bool IsIncentInterstitialReady() const override { return rewarded_.loaded; }
  void ShowRewardedInterstitial() override {
    if (!rewarded_.loaded) return;
    const auto watched = [this] {
      Send("REWARDAPPROVEDINFO|" + std::to_string(Simulation::kRewardAmount) + "|" + Simulation::kRewardType);
    };
    if (!Overlay::Show(
            {.network = "AppLovin", .kind = Kind::Rewarded, .onWatched = life_.Guard(watched), .onClosed = life_.Guard([this](Ending) {
               Send("HIDDENREWARDED");
             })}))
      return;
    // Unlike the interstitial, this show sends no text when it appears; the first message comes
    // from the overlay's callbacks.
    rewarded_.loaded = false;
  }

 private:
  // To the listener named now, found when the event is delivered.
  void Send(std::string event) {
    Emit(life_, [name = listener_, event = std::move(event)] { SendToAppLovinListeners(name, event); });
  }

  Lifetime life_;
  std::string listener_;
  Slot interstitial_, rewarded_;
};

// ---- Chartboost --------------------------------------------------------------------------------

class SimulatedChartboost final : public ChartboostKit {
 public:
  bool hasInterstitial(const std::string& location) const override {
    // Uses find so that asking about an unknown location does not create an entry for it.
    const auto it = locations_.find(location);
    return it != locations_.end() && it->second.loaded;
  }

  void cacheInterstitial(const std::string& location) override {
    // operator[] creates the slot on the first request. The location is captured by copy, as the
    // caller's string may be gone when the load ends.
    Load(locations_[location], life_, [this, location](bool filled) {
      if (filled) Emit(life_, [this, location] { didCacheInterstitial.Invoke(location); });
      else Emit(life_, [this, location] { didFailToLoadInterstitial.Invoke(location, Simulation::kNoFill); });
    });
  }

  void showInterstitial(const std::string& location) override {
    if (!hasInterstitial(location)) {
      Emit(life_, [this, location] { didFailToLoadInterstitial.Invoke(location, "No ad cached"); });
      return;
    }
    // Asked after the loaded check and before Overlay, so a refusal uses up nothing. With no
    // handler set, the ad is shown.
    if (shouldDisplayInterstitial && !shouldDisplayInterstitial(location)) return;
    const auto closed = [this, location](Ending) {
      Emit(life_, [this, location] { didDismissInterstitial.Invoke(location); });
      Emit(life_, [this, location] { didCloseInterstitial.Invoke(location); });
    };
    if (!Overlay::Show({.network = "Chartboost", .onClosed = life_.Guard(closed)})) return;
    // hasInterstitial has already found this entry, so operator[] does not add one.
    locations_[location].loaded = false;
    Emit(life_, [this, location] { didDisplayInterstitial.Invoke(location); });
  }

 private:
  Lifetime life_;
  std::map<std::string, Slot, std::less<>> locations_;  // nodes stay put while their loads run
};

// ---- Tellur ------------------------------------------------------------------------------------

class SimulatedTellur final : public TellurKit {
 public:
  void Initialize(const std::string&, bool) override {
    // A repeated call would otherwise start another load for placements that are already filled.
    if (initialized_) return;
    initialized_ = true;
    Refill(default_);
    Refill(rewarded_);
  }
  bool isInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placementId) const override {
    if (placementId.empty()) return default_.loaded;
    return placementId == kTellurRewardedPlacement && rewarded_.loaded;
  }

  void Show(const std::string& placementId, ShowOptions options) override {
    Slot* const slot = Placement(placementId);
    // An unknown name gives a null slot, so the tests must stay in this order. ShowAd gets its own
    // copy of the callback, which leaves the original intact for the Failed report.
    if (!slot || !slot->loaded || !ShowAd(*slot, options.resultCallback)) {
      Report(std::move(options.resultCallback), ShowResult::Failed);
      return;
    }
    slot->loaded = false;
  }

 private:
  Slot* Placement(const std::string& id) {
    if (id.empty()) return &default_;
    return id == kTellurRewardedPlacement ? &rewarded_ : nullptr;
  }

  bool ShowAd(Slot& slot, std::function<void(ShowResult)> callback) {
    // The placement is recognised by the address of its slot, so callers must pass the member
    // itself and not a copy.
    const bool rewarded = &slot == &rewarded_;
    const auto closed = [this, &slot, callback = std::move(callback)](Ending ending) {
      // Every ending other than Skipped counts as Finished.
      Report(callback, ending == Ending::Skipped ? ShowResult::Skipped : ShowResult::Finished);
      // Refilling starts at the close, not at the show, so the placement is not ready for at least
      // one load time afterwards.
      Refill(slot);
    };
    return Overlay::Show({.network = "Tellur",
                          .kind = rewarded ? Kind::Rewarded : Kind::Interstitial,
                          .skippable = rewarded,
                          .onClosed = life_.Guard(closed)});
  }

  // The network keeps its placements filled: a load that did not fill is tried again.
  void Refill(Slot& slot) {
    Load(slot, life_, [this, &slot](bool filled) {
      // Each retry is a new timed load. With a fill of 0 it goes on, one load after another, until
      // the setting changes or the kit ends.
      if (!filled) Refill(slot);
    });
  }

  void Report(std::function<void(ShowResult)> callback, ShowResult result) {
    // A show without a callback queues nothing.
    if (callback) Emit(life_, [callback = std::move(callback), result] { callback(result); });
  }

  Lifetime life_;
  bool initialized_ = false;
  Slot default_, rewarded_;
};

}  // namespace

// Each factory call gives a kit with empty slots of its own, while the settings and timers in
// Simulation are shared.
std::unique_ptr<AdMobKit> MakeSimulatedAdMob() { return std::make_unique<SimulatedAdMob>(); }
std::unique_ptr<AppLovinKit> MakeSimulatedAppLovin() { return std::make_unique<SimulatedAppLovin>(); }
std::unique_ptr<ChartboostKit> MakeSimulatedChartboost() { return std::make_unique<SimulatedChartboost>(); }
std::unique_ptr<TellurKit> MakeSimulatedTellur() { return std::make_unique<SimulatedTellur>(); }

}  // namespace plat::ads

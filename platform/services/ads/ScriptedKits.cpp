/*
 * Records the game's ad calls as lines in one log shared by four kits and sends test-made events
 * back through Kits::Post, wrapped in the kit's Lifetime guard. A show clears the readiness it
 * uses up but does not check it first, so a show that was not ready is still logged. Banners and
 * interstitials enter themselves in their kit's lists, which is how the kit reaches them to fire
 * events. They may outlive the kit, so they share ownership of the log and watch the kit's
 * lifetime before touching it. Install gives the kits to Kits and keeps plain references, by which
 * the handle later uninstalls them.
 */
#include "platform/services/ads/ScriptedKits.h"

namespace plat::ads {

namespace {

const char* SizeName(BannerSize size) { return size == BannerSize::Smart ? "Smart" : "Standard"; }

const char* PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// Removes the one entry of `ad`, if the kit still keeps the list.
template <class Ad>
void Forget(const std::weak_ptr<const bool>& kitAlive, std::vector<Ad*>& ads, const Ad* ad) {
  // `ads` is a member of the kit, so the lifetime check has to come before the list is touched.
  if (!kitAlive.expired()) std::erase(ads, ad);
}

}  // namespace

// ---- AdMob -------------------------------------------------------------------------------------

class ScriptedAdMob::Banner final : public BannerView {
 public:
  // Entering the list here is what makes FireBanner reach this banner. The log is held by
  // shared_ptr, so calls on a banner that outlives its kit are still recorded.
  explicit Banner(ScriptedAdMob& kit) : kit_(kit), kitAlive_(kit.life_.Watch()), log_(kit.log_) { kit.banners_.push_back(this); }
  // The template argument is spelled out because the list holds BannerView* while `this` is a
  // Banner*, and deduction would find two types.
  ~Banner() override { Forget<BannerView>(kitAlive_, kit_.banners_, this); }
  void LoadAd() override { log_->push_back("admob.banner.LoadAd"); }
  void Show() override { log_->push_back("admob.banner.Show"); }
  void Hide() override { log_->push_back("admob.banner.Hide"); }
  void Destroy() override { log_->push_back("admob.banner.Destroy"); }

 private:
  ScriptedAdMob& kit_;
  std::weak_ptr<const bool> kitAlive_;
  std::shared_ptr<CallLog> log_;
};

class ScriptedAdMob::Interstitial final : public InterstitialAd {
 public:
  explicit Interstitial(ScriptedAdMob& kit) : kit_(kit), kitAlive_(kit.life_.Watch()), log_(kit.log_) {
    kit.interstitials_.push_back(this);
  }
  ~Interstitial() override { Forget<InterstitialAd>(kitAlive_, kit_.interstitials_, this); }
  void LoadAd() override { log_->push_back("admob.interstitial.LoadAd"); }
  // The flag belongs to the kit, not to this ad; once the kit is gone the answer is false.
  bool IsLoaded() const override { return !kitAlive_.expired() && kit_.interstitialLoaded; }
  void Show() override {
    log_->push_back("admob.interstitial.Show");
    // Clears the flag for the whole kit: with two interstitials alive, showing one makes both
    // answer not loaded.
    if (!kitAlive_.expired()) kit_.interstitialLoaded = false;
  }

 private:
  ScriptedAdMob& kit_;
  std::weak_ptr<const bool> kitAlive_;
  std::shared_ptr<CallLog> log_;
};

class ScriptedAdMob::Video final : public RewardBasedVideoAd {
 public:
  // No lifetime watch is needed, since the kit owns this object through video_ and it cannot
  // outlive the kit.
  explicit Video(ScriptedAdMob& kit) : kit_(kit) {}
  void LoadAd(const std::string& adUnitId) override { kit_.log_->push_back("admob.rewardedVideo.LoadAd " + adUnitId); }
  bool IsLoaded() const override { return kit_.rewardedVideoLoaded; }
  void Show() override {
    kit_.log_->push_back("admob.rewardedVideo.Show");
    kit_.rewardedVideoLoaded = false;
  }

 private:
  ScriptedAdMob& kit_;  // its owner
};

// Video's constructor only stores the reference; it must not use the kit, whose ad lists are
// declared after video_ and do not exist yet.
ScriptedAdMob::ScriptedAdMob(std::shared_ptr<CallLog> log) : log_(std::move(log)), video_(std::make_unique<Video>(*this)) {}
// Defined here because destroying video_ needs the complete Video class, which the header only
// declares.
ScriptedAdMob::~ScriptedAdMob() = default;

std::unique_ptr<BannerView> ScriptedAdMob::CreateBanner(const std::string& adUnitId, BannerSize size, AdPosition position) {
  log_->push_back("admob.CreateBanner " + adUnitId + " " + SizeName(size) + " " + PositionName(position));
  return std::make_unique<Banner>(*this);
}

std::unique_ptr<InterstitialAd> ScriptedAdMob::CreateInterstitial(const std::string& adUnitId) {
  log_->push_back("admob.CreateInterstitial " + adUnitId);
  return std::make_unique<Interstitial>(*this);
}

RewardBasedVideoAd& ScriptedAdMob::RewardBasedVideo() { return *video_; }

// ---- AppLovin ----------------------------------------------------------------------------------

void ScriptedAppLovin::Fire(std::string event) {
  // The listener name is copied when the event is fired, so a later SetUnityAdListener does not
  // redirect events already queued.
  Kits::Post(life_.Guard([name = listener_, event = std::move(event)] { SendToAppLovinListeners(name, event); }));
}

void ScriptedAppLovin::SetSdkKey(const std::string& key) { log_->push_back("applovin.SetSdkKey " + key); }
void ScriptedAppLovin::InitializeSdk() { log_->push_back("applovin.InitializeSdk"); }
void ScriptedAppLovin::SetUnityAdListener(const std::string& objectName) {
  log_->push_back("applovin.SetUnityAdListener " + objectName);
  listener_ = objectName;
}
void ScriptedAppLovin::PreloadInterstitial() { log_->push_back("applovin.PreloadInterstitial"); }
void ScriptedAppLovin::ShowPreloadedInterstitial() {
  log_->push_back("applovin.ShowPreloadedInterstitial");
  interstitialPreloaded = false;
}
void ScriptedAppLovin::LoadRewardedInterstitial() { log_->push_back("applovin.LoadRewardedInterstitial"); }
void ScriptedAppLovin::ShowRewardedInterstitial() {
  log_->push_back("applovin.ShowRewardedInterstitial");
  rewardedReady = false;
}

// ---- Chartboost --------------------------------------------------------------------------------

void ScriptedChartboost::showInterstitial(const std::string& location) {
  log_->push_back("chartboost.showInterstitial " + location);
  // Erasing a location that is not in the set does nothing, so an uncached show leaves just its
  // log line.
  cachedLocations.erase(location);
}

void ScriptedChartboost::cacheInterstitial(const std::string& location) {
  // Only logged: the location does not become cached until the test adds it to cachedLocations.
  log_->push_back("chartboost.cacheInterstitial " + location);
}

// ---- Tellur ------------------------------------------------------------------------------------

void ScriptedTellur::FireResult(ShowResult result) {
  // The callback moves into the queued event now, so a Show made before delivery cannot replace
  // it. A second FireResult without a new Show carries an empty callback and does nothing.
  Kits::Post(life_.Guard([callback = std::move(pending_), result] {
    if (callback) callback(result);
  }));
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
  pending_ = nullptr;
}

void ScriptedTellur::Initialize(const std::string& gameId, bool testMode) {
  log_->push_back("tellur.Initialize " + gameId + (testMode ? " true" : " false"));
  initialized = true;
}

void ScriptedTellur::Show(const std::string& placementId, ShowOptions options) {
  // The default placement logs no trailing space: "" gives "tellur.Show", while "level" gives
  // "tellur.Show level".
  log_->push_back(placementId.empty() ? "tellur.Show" : "tellur.Show " + placementId);
  readyPlacements.erase(placementId);
  // Replaces a callback still waiting from an earlier Show; only the newest one gets the next
  // result.
  pending_ = std::move(options.resultCallback);
}

// ---- the four ----------------------------------------------------------------------------------

ScriptedKits::ScriptedKits(std::shared_ptr<CallLog> log, ScriptedAdMob& installedAdMob, ScriptedAppLovin& installedAppLovin,
                           ScriptedChartboost& installedChartboost, ScriptedTellur& installedTellur)
    : admob(installedAdMob), applovin(installedAppLovin), chartboost(installedChartboost), tellur(installedTellur),
      log_(std::move(log)) {}

ScriptedKits ScriptedKits::Install() {
  auto log = std::make_shared<CallLog>();
  auto admob = std::make_unique<ScriptedAdMob>(log);
  auto applovin = std::make_unique<ScriptedAppLovin>(log);
  auto chartboost = std::make_unique<ScriptedChartboost>(log);
  auto tellur = std::make_unique<ScriptedTellur>(log);
  // The references are taken before the moves below, which leave the unique_ptrs empty.
  ScriptedAdMob& a = *admob;
  ScriptedAppLovin& l = *applovin;
  ScriptedChartboost& c = *chartboost;
  ScriptedTellur& t = *tellur;
  Kits::Use(std::move(admob));
  Kits::Use(std::move(applovin));
  Kits::Use(std::move(chartboost));
  Kits::Use(std::move(tellur));
  // Built directly in the caller's variable. The class cannot be copied, and a temporary's
  // destructor would uninstall the kits at once.
  return ScriptedKits(std::move(log), a, l, c, t);
}

ScriptedKits::~ScriptedKits() {
  // Only addresses are compared, so a kit that was replaced meanwhile is not accessed. The typed
  // empty pointer tells Kits::Use which network is meant.
  if (&Kits::AdMob() == &admob) Kits::Use(std::unique_ptr<AdMobKit>{});
  if (&Kits::AppLovin() == &applovin) Kits::Use(std::unique_ptr<AppLovinKit>{});
  if (&Kits::Chartboost() == &chartboost) Kits::Use(std::unique_ptr<ChartboostKit>{});
  if (&Kits::Tellur() == &tellur) Kits::Use(std::unique_ptr<TellurKit>{});
}

}  // namespace plat::ads

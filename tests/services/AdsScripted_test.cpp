/*
 * Checks the scripted ad kits, which record the calls made on them and raise events when a test
 * fires them. The fixture installs the kits and keeps their handle. Each test then plays the game
 * through the Kits accessors and the network through the handle, setting readiness or firing
 * events. A fired event waits in the queue until Kits::DeliverEvents, so a test can act between
 * the two. The last test does without the fixture, because it needs the handle to go out of scope
 * inside its own body.
 */
#include "platform/services/ads/ScriptedKits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/services/AdsTest.h"

namespace plat::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Listener : public Component, public AppLovinListener {
 public:
  // Must be set before an event arrives, since the handler dereferences it unchecked; the tests
  // set it in the callback passed to AddComponent.
  std::vector<std::string>* heard = nullptr;
  void onAppLovinEventReceived(const std::string& event) override { heard->push_back("applovin " + event); }
};

struct AdsScripted : AdsTest {
  // As a member of the derived struct it is built after AdsTest and destroyed before it, so the
  // kits are put back while the base fixture still stands.
  ScriptedKits kits = ScriptedKits::Install();
};

TEST_F(AdsScripted, RecordsEveryOperationInOrderAndNoQueries) {
  AdMobKit& admob = Kits::AdMob();
  auto banner = admob.CreateBanner("ca-app-pub-1/1", BannerSize::Smart, AdPosition::BottomLeft);
  banner->LoadAd();
  banner->Show();
  banner->Hide();
  banner->Destroy();
  auto interstitial = admob.CreateInterstitial("ca-app-pub-1/2");
  interstitial->LoadAd();
  // A query, as are HasPreloadedInterstitial, hasInterstitial and IsReady below: 26 calls are made
  // here and the 22 that are not queries must be recorded.
  interstitial->IsLoaded();
  interstitial->Show();
  admob.RewardBasedVideo().LoadAd("ca-app-pub-1/3");
  admob.RewardBasedVideo().Show();

  AppLovinKit& applovin = Kits::AppLovin();
  applovin.SetSdkKey("key");
  applovin.InitializeSdk();
  applovin.SetUnityAdListener("AdListener");
  applovin.PreloadInterstitial();
  applovin.HasPreloadedInterstitial();
  applovin.ShowPreloadedInterstitial();
  applovin.LoadRewardedInterstitial();
  applovin.ShowRewardedInterstitial();

  Kits::Chartboost().cacheInterstitial("MainMenuEnd");
  Kits::Chartboost().hasInterstitial("MainMenuEnd");
  Kits::Chartboost().showInterstitial("MainMenuEnd");

  Kits::Tellur().Initialize("1234567", true);
  Kits::Tellur().IsReady("rewardedVideo");
  // With no placement given, the record is the bare "tellur.Show", without an argument after it.
  Kits::Tellur().Show();
  Kits::Tellur().Show("rewardedVideo");

  EXPECT_THAT(kits.Calls(),
              ElementsAre("admob.CreateBanner ca-app-pub-1/1 Smart BottomLeft", "admob.banner.LoadAd", "admob.banner.Show",
                          "admob.banner.Hide", "admob.banner.Destroy", "admob.CreateInterstitial ca-app-pub-1/2",
                          "admob.interstitial.LoadAd", "admob.interstitial.Show", "admob.rewardedVideo.LoadAd ca-app-pub-1/3",
                          "admob.rewardedVideo.Show", "applovin.SetSdkKey key", "applovin.InitializeSdk",
                          "applovin.SetUnityAdListener AdListener", "applovin.PreloadInterstitial",
                          "applovin.ShowPreloadedInterstitial", "applovin.LoadRewardedInterstitial",
                          "applovin.ShowRewardedInterstitial", "chartboost.cacheInterstitial MainMenuEnd",
                          "chartboost.showInterstitial MainMenuEnd", "tellur.Initialize 1234567 true", "tellur.Show",
                          "tellur.Show rewardedVideo"));
  kits.ClearCalls();
  EXPECT_THAT(kits.Calls(), IsEmpty());
  EXPECT_FALSE(Overlay::FullScreen());  // scripted kits show nothing
  EXPECT_EQ(Overlay::VisibleBanners(), 0);
}

// No ad is loaded here: readiness comes from the handle alone, and a show must clear it just as it
// would for a loaded ad.
TEST_F(AdsScripted, ReadinessIsWhatTheTestSetsAndAShowUsesItUp) {
  auto interstitial = Kits::AdMob().CreateInterstitial("ca-app-pub-1/2");
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> ready;
    std::function<void()> show;
  };
  // Readiness is kept in different shapes. AdMob and AppLovin have one flag for each kind of ad,
  // so the flag set on the kit answers for the interstitial created above, while Chartboost and
  // Tellur hold sets of names, so the name inserted must match the one asked for.
  const Case cases[] = {
      {"admob interstitial", [&] { kits.admob.interstitialLoaded = true; }, [&] { return interstitial->IsLoaded(); },
       [&] { interstitial->Show(); }},
      {"admob video", [&] { kits.admob.rewardedVideoLoaded = true; }, [] { return Kits::AdMob().RewardBasedVideo().IsLoaded(); },
       [] { Kits::AdMob().RewardBasedVideo().Show(); }},
      {"applovin interstitial", [&] { kits.applovin.interstitialPreloaded = true; },
       [] { return Kits::AppLovin().HasPreloadedInterstitial(); }, [] { Kits::AppLovin().ShowPreloadedInterstitial(); }},
      {"applovin rewarded", [&] { kits.applovin.rewardedReady = true; }, [] { return Kits::AppLovin().IsIncentInterstitialReady(); },
       [] { Kits::AppLovin().ShowRewardedInterstitial(); }},
      {"chartboost", [&] { kits.chartboost.cachedLocations.insert("MainMenuEnd"); },
       [] { return Kits::Chartboost().hasInterstitial("MainMenuEnd"); }, [] { Kits::Chartboost().showInterstitial("MainMenuEnd"); }},
      {"tellur", [&] { kits.tellur.readyPlacements.insert("rewardedVideo"); }, [] { return Kits::Tellur().IsReady("rewardedVideo"); },
       [] { Kits::Tellur().Show("rewardedVideo"); }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.ready()) << c.name;
    c.set();
    EXPECT_TRUE(c.ready()) << c.name;
    c.show();
    EXPECT_FALSE(c.ready()) << c.name;
  }
  // The show in the last case has not initialized the kit; it takes Initialize to do that.
  EXPECT_FALSE(Kits::Tellur().isInitialized());
  Kits::Tellur().Initialize("1234567", false);
  EXPECT_TRUE(Kits::Tellur().isInitialized());
}

TEST_F(AdsScripted, FiredEventsArriveAtTheNextDeliveryInOrder) {
  world.CreateGameObject("AdListener").AddComponent<Listener>([this](Listener& l) { l.heard = &heard; });
  Kits::AppLovin().SetUnityAdListener("AdListener");
  auto banner = Kits::AdMob().CreateBanner("b", BannerSize::Standard, AdPosition::Top);
  auto interstitial = Kits::AdMob().CreateInterstitial("i");
  banner->events.loaded.Add(Hear("banner loaded"));
  interstitial->events.failedToLoad.Add(HearText("interstitial failedToLoad"));
  interstitial->events.closed.Add(Hear("interstitial closed"));
  RewardBasedVideoAd& video = Kits::AdMob().RewardBasedVideo();
  video.rewarded.Add(
      [this](const std::string& type, double amount) { heard.push_back("rewarded " + type + " " + std::to_string(int(amount))); });
  video.closed.Add(Hear("video closed"));
  Kits::Chartboost().didCacheInterstitial.Add(HearText("didCacheInterstitial"));
  Kits::Chartboost().didFailToLoadInterstitial.Add([this](const std::string& location, const std::string& error) {
    heard.push_back("didFailToLoadInterstitial " + location + " " + error);
  });
  // The result handler travels with the show itself, so FireResult below needs no event to
  // subscribe to.
  Kits::Tellur().Show("rewardedVideo",
                      {[this](ShowResult r) { heard.push_back(r == ShowResult::Skipped ? "skipped" : "not skipped"); }});

  // The event is chosen by pointer to member, so one Fire function serves each event of an ad;
  // those that carry a text take it as a further argument.
  kits.admob.FireBanner(&AdEvents::loaded);
  kits.admob.FireInterstitial(&AdEvents::failedToLoad, "No fill");
  kits.admob.FireInterstitial(&AdEvents::closed);
  kits.admob.FireRewarded("coins", 1);
  kits.admob.FireRewardedVideo(&RewardBasedVideoAd::closed);
  kits.applovin.Fire("LOADFAILED");
  kits.chartboost.Fire(&ChartboostKit::didCacheInterstitial, "MainMenuEnd");
  kits.chartboost.Fire(&ChartboostKit::didFailToLoadInterstitial, "Level", std::string("Internal"));
  kits.tellur.FireResult(ShowResult::Skipped);
  kits.tellur.FireResult(ShowResult::Finished);  // a show has one result
  // Ten fires are queued by now and none may have run a handler. Nine are heard after delivery, as
  // the second Tellur result has no show left to answer.
  EXPECT_THAT(heard, IsEmpty());

  Kits::DeliverEvents();
  EXPECT_THAT(heard, ElementsAre("banner loaded", "interstitial failedToLoad No fill", "interstitial closed", "rewarded coins 1",
                                 "video closed", "applovin LOADFAILED", "didCacheInterstitial MainMenuEnd",
                                 "didFailToLoadInterstitial Level Internal", "skipped"));
}

TEST_F(AdsScripted, AnAdGoneBeforeDeliveryHearsNothingAndTheOthersStill) {
  auto first = Kits::AdMob().CreateInterstitial("1");
  auto second = Kits::AdMob().CreateInterstitial("2");
  // Captures by reference, so the reset reaches the test's own pointer while the batch is being
  // delivered.
  first->events.closed.Add([&] {
    heard.push_back("first closed");
    second.reset();  // a handler destroying another ad
  });
  second->events.closed.Add(Hear("second closed"));
  auto third = Kits::AdMob().CreateInterstitial("3");
  third->events.closed.Add(Hear("third closed"));
  // One fire queues the event for all three ads. The first hears it and destroys the second, and
  // the third is destroyed before delivery, so two of the three queued events must find their ad
  // gone without touching it.
  kits.admob.FireInterstitial(&AdEvents::closed);
  third.reset();
  Kits::DeliverEvents();
  EXPECT_THAT(heard, ElementsAre("first closed"));
}

TEST(AdsScriptedInstall, TheHandlePutsBackTheSimulatedKitsButNotOnesReplacedMeanwhile) {
  // Declared outside the block so that it lives on after the handle, and with it the kit that made
  // the ad, has gone.
  std::unique_ptr<InterstitialAd> outlives;
  auto log = std::make_shared<CallLog>();
  ChartboostKit* replaced = nullptr;
  {
    const ScriptedKits kits = ScriptedKits::Install();
    EXPECT_EQ(&Kits::AdMob(), &kits.admob);
    EXPECT_EQ(&Kits::Tellur(), &kits.tellur);
    outlives = Kits::AdMob().CreateInterstitial("i");
    // Set so that the IsLoaded check after the block means something: the flag was true, so a
    // false answer can come only from the kit being gone.
    kits.admob.interstitialLoaded = true;
    auto other = std::make_unique<ScriptedChartboost>(log);
    replaced = other.get();
    // Kits owns the new object from here on, so the raw pointer stays good for the comparison
    // after the block.
    Kits::Use(std::move(other));
  }
  EXPECT_EQ(dynamic_cast<ScriptedAdMob*>(&Kits::AdMob()), nullptr);
  EXPECT_EQ(dynamic_cast<ScriptedTellur*>(&Kits::Tellur()), nullptr);
  // The handle must notice that this kit is no longer the one it installed and leave it in place.
  EXPECT_EQ(&Kits::Chartboost(), replaced);
  EXPECT_FALSE(outlives->IsLoaded());  // its kit is gone
  outlives->Show();
  outlives.reset();
  // The replaced Chartboost kit is still installed at this point, and would otherwise carry over
  // into later tests.
  UseSimulatedKits();
}

}  // namespace
}  // namespace plat::ads

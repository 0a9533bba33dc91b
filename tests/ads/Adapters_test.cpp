// The AdMob, AppLovin and Chartboost adapters against scripted kits.
#include "ads/ChartBoostListeners_Qel.h"
#include "ads/IntiizeLovin_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "platform/services/Audio.h"
#include "tests/ads/AdsTest.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// An object that counts the reward messages it receives.
struct Receiver : Component {
  int watched = 0, failed = 0;
  // Declared in the constructor, so the object answers both messages as soon as the component is
  // added, without a frame in between.
  Receiver() {
    DeclareMessage("VideoWatches", [this] { ++watched; });
    DeclareMessage("RewardedVideoFailed", [this] { ++failed; });
  }
};

using AdapterFixture = adstest::AdsFixture;

}  // namespace

TEST_F(AdapterFixture, AdMobStartsTheVideoAndInterstitialAndTheBannerOnlyWithAdsOn) {
  AddAdvertising();
  EXPECT_EQ(IntitializeAdmobAds_Qel::bannerView, nullptr) << "showAds is off";
  AssignAdIds_Qel::instance->ShowBanner();  // no banner: nothing
  AssignAdIds_Qel::instance->HideBanner();
  EXPECT_TRUE(Calls().empty());

  // Set before the second start, because the banner is made during the start and only if ads are
  // on by then.
  Remote(R"({"showAds": true})");
  AddAdvertising();  // a second start, now with ads on
  ASSERT_NE(IntitializeAdmobAds_Qel::bannerView, nullptr);
}

TEST_F(AdapterFixture, BannerOperationsFollowTheBannerPermission) {
  Remote(R"({"showAds": true})");
  AssignAdIds_Qel& ids = AddAdvertising();
  ids.ShowBanner();
  ids.HideBanner();
  // The start has already made a banner, yet the list holds just these two: the calls of the start
  // itself are not in it.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.banner.Show", "admob.banner.Hide"}));
  kits.ClearCalls();
  ids.RequestBanner();  // there is one: shown
  ids.showBanner = ShowBannerEnum::hideBanner;
  ids.ShowBanner();  // not allowed: destroyed
  ids.RequestBanner();
  // Three operations leave two calls. The first RequestBanner shows the existing banner,
  // ShowBanner destroys it once hideBanner is set, and the last RequestBanner makes nothing
  // because banners are still not allowed.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.banner.Show", "admob.banner.Destroy"}));
}

TEST_F(AdapterFixture, RequestBannerMakesOneWhenAllowedAndNoneIsThere) {
  // The handle is static, so it is cleared to begin without a banner. With showAds left off, the
  // start does not make one either, and RequestBanner has to create, load and show it.
  IntitializeAdmobAds_Qel::bannerView.reset();
  AssignAdIds_Qel& ids = AddAdvertising();
  ids.RequestBanner();
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"admob.CreateBanner banner-unit Standard Top", "admob.banner.LoadAd", "admob.banner.Show"}));
}

TEST_F(AdapterFixture, ARewardedFailureToastsAndReachesTheLastRequesterEvenLater) {
  AddAdvertising();
  // This failure comes before the test names a requester, so only the toast and the log can show
  // it. Firing is not enough: the handlers' effects are checked after DeliverEvents.
  kits.admob.FireRewardedVideo(&ads::RewardBasedVideoAd::failedToLoad, std::string("No fill"));
  ads::Kits::DeliverEvents();
  EXPECT_EQ(ToastText(), "Rewarded Ad Failed");
  EXPECT_NE(log.find("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), std::string::npos);

  GameObject& requester = world.CreateGameObject("requester");
  Receiver& receiver = requester.AddComponent<Receiver>();
  // Reward messages go to this object. It is static and stays set after the reward, which is why
  // the late failure below still finds the receiver.
  WatchRewardedVideoAd_Qel::callBackObject = &requester;
  kits.admob.FireRewarded("coins", 1);
  ads::Kits::DeliverEvents();
  EXPECT_EQ(receiver.watched, 1);
  EXPECT_EQ(Calls().back(), "admob.rewardedVideo.LoadAd rewarded-unit") << "reloaded after the reward";
  // Long after the flow, a failed reload still goes to the requester.
  Frames(100);
  kits.admob.FireRewardedVideo(&ads::RewardBasedVideoAd::failedToLoad, std::string("Network"));
  ads::Kits::DeliverEvents();
  // One and not two: the first failure was delivered before the receiver existed.
  EXPECT_EQ(receiver.failed, 1);
}

TEST_F(AdapterFixture, AnInterstitialAskedTwiceWhileUnloadedLoadsTwiceAndReloadsAfterClosing) {
  AddAdvertising();
  IntitializeAdmobAds_Qel& admob = *IntitializeAdmobAds_Qel::_instance;
  // The question has a side effect: while nothing is loaded, each call answers false and also
  // requests a load. A request already under way does not hold back the next, hence two LoadAd
  // calls.
  EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
  EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.interstitial.LoadAd", "admob.interstitial.LoadAd"}));
  kits.ClearCalls();
  kits.admob.FireInterstitial(&ads::AdEvents::closed);
  ads::Kits::DeliverEvents();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.interstitial.LoadAd"}));
}

TEST_F(AdapterFixture, AppLovinTexts) {
  AddAdvertising();
  GameObject& lovinObject = world.CreateGameObject("AppLovinListener");
  lovinObject.AddComponent<IntiizeLovin_Qel>();
  GameObject& requester = world.CreateGameObject("requester");
  Receiver& receiver = requester.AddComponent<Receiver>();
  WatchRewardedVideoAd_Qel::callBackObject = &requester;
  // The component starts in this frame, and the calls below are its start sequence in order, the
  // key before the initialisation.
  Frames(1);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"applovin.SetSdkKey lovin-key", "applovin.InitializeSdk", "applovin.LoadRewardedInterstitial",
                                      "applovin.SetUnityAdListener AppLovinListener", "applovin.PreloadInterstitial"}));
  struct Case {
    const char* text;
    std::vector<std::string> calls;
    int rewards;
  };
  // A reward needs three parts split at the bars, with a number in the middle. "1.5" passes and
  // sends one message whatever the amount, while "many" gives neither a reward nor a reload. The
  // other texts must match whole, so LOADFAILEDX does not count as LOADFAILED.
  const Case cases[] = {
      {"REWARDAPPROVEDINFO|1.5|coins", {"applovin.LoadRewardedInterstitial"}, 1},
      {"REWARDAPPROVEDINFO|1", {}, 0},  // no third part: a reported failure
      {"REWARDAPPROVEDINFO|many|coins", {}, 0},
      {"HIDDENINTER", {"applovin.PreloadInterstitial"}, 0},
      {"LOADFAILED", {"applovin.LoadRewardedInterstitial"}, 0},
      {"LOADFAILEDX", {}, 0},
      {"LOADEDINTER", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The calls and the count are reset for each row, so that one row's reward or reload cannot
    // satisfy the next.
    kits.ClearCalls();
    receiver.watched = 0;
    kits.applovin.Fire(c.text);
    ads::Kits::DeliverEvents();
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(receiver.watched, c.rewards);
  }
}

TEST_F(AdapterFixture, AChartboostInterstitialPausesTheAudioWhileShown) {
  world.CreateGameObject("chartboost").AddComponent<ChartBoostListeners_Qel>();
  // Lets the component start before the first event is fired at it.
  Frames(1);
  kits.chartboost.Fire(&ads::ChartboostKit::didDisplayInterstitial, std::string("MainMenuEnd"));
  ads::Kits::DeliverEvents();
  EXPECT_TRUE(Audio::IsPaused());
  kits.chartboost.Fire(&ads::ChartboostKit::didDismissInterstitial, std::string("MainMenuEnd"));
  ads::Kits::DeliverEvents();
  EXPECT_FALSE(Audio::IsPaused());
  EXPECT_NE(log.find("didDisplayInterstitial: MainMenuEnd"), std::string::npos);
  // The event carries the location first and the error second; the log line names them the other
  // way round.
  kits.chartboost.Fire(&ads::ChartboostKit::didFailToLoadInterstitial, std::string("MainMenuEnd"), std::string("No fill"));
  ads::Kits::DeliverEvents();
  EXPECT_NE(log.find("didFailToLoadInterstitial: No fill at location MainMenuEnd"), std::string::npos);
}

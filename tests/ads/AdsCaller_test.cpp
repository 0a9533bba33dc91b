/*
 * Drives AdsCaller_Qel through scene objects that are switched off and on, and compares the calls
 * recorded by the scripted ad kits. A placement first passes the count and the gates for ads and
 * network, then a timed probe, and only then runs the chain of its show order. The counter, the
 * stored order and the kits' readiness decide the outcome, so most tests fire the menu once to get
 * past the first placement and clear the recorded calls before the firing they check.
 */
#include "ads/AdsCaller_Qel.h"

#include "platform/storage/Preferences.h"
#include "tests/ads/AdsTest.h"

using namespace plat;
using Cobalune::Pottery::AdsCaller_Qel;
using Cobalune::Pottery::Adspref;
using Cobalune::Pottery::AssignAdIds_Qel;

namespace {

struct PlacementFixture : adstest::AdsFixture {
  AssignAdIds_Qel* ids = nullptr;
  GameObject* menu = nullptr;

  void SetUp() override {
    AdsFixture::SetUp();
    // Ads are turned on before AddAdvertising, so the start already sees them on.
    Remote(R"({"showAds": true})");
    menu = &Caller("menu", Adspref::Menu, false);
    ids = &AddAdvertising();
  }
  GameObject& Caller(const char* name, Adspref type, bool splash) {
    GameObject& o = world.CreateGameObject(name);
    // Switched off before the component is added, so the caller does not fire until Fire enables
    // it, by which time its type and splash flag are set.
    o.SetActive(false);
    o.AddComponent<AdsCaller_Qel>([&](AdsCaller_Qel& c) {
      c.AdsType = type;
      c.isSplash = splash;
    });
    return o;
  }
  void Fire(GameObject& caller) {
    // Enabling is what fires the placement. An object that is already on has to go off first, or
    // switching it on would change nothing. Settle then lets the probe and what follows it finish.
    caller.SetActive(false);
    caller.SetActive(true);
    Settle();
  }
};

}  // namespace

TEST_F(PlacementFixture, TheFirstPlacementNeverShowsAndSplashCallersDoNotCount) {
  // An interstitial is ready from the start, so the first placement's silence comes from the count
  // and not from a lack of ads.
  kits.admob.interstitialLoaded = true;
  GameObject& splash = Caller("splash", Adspref::Menu, true);
  Fire(splash);
  EXPECT_EQ(AssignAdIds_Qel::adsCounter, 0);
  Fire(*menu);
  EXPECT_EQ(AssignAdIds_Qel::adsCounter, 1);
  EXPECT_EQ(adstest::Pings().started, 0) << "no probe for the first placement";
  Fire(*menu);
  EXPECT_EQ(AssignAdIds_Qel::adsCounter, 2);
  // Two counted firings give one show, and it belongs to the second.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.interstitial.Show"}));
}

TEST_F(PlacementFixture, ClosedGatesStillCount) {
  kits.admob.interstitialLoaded = true;
  Fire(*menu);
  Remote(R"({"showAds": false})");
  Fire(*menu);
  Remote(R"({"showAds": true})");
  // Ads are on again by now, so the missing network is the only closed gate. The three firings are
  // the first placement, one with ads off and one offline: all count, and none starts a probe.
  Reachability::SetOverride(false);
  Fire(*menu);
  EXPECT_EQ(AssignAdIds_Qel::adsCounter, 3);
  EXPECT_EQ(adstest::Pings().started, 0);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(PlacementFixture, EachShowOrderTriesItsChain) {
  struct Case {
    int order;
    bool admob, lovin, tellur;
    std::vector<std::string> calls;
  };
  // Order 0 tries AdMob, AppLovin, Tellur; 1 tries Tellur, AdMob, AppLovin; 2 tries AppLovin,
  // AdMob, Tellur; 3 tries AdMob, Tellur, AppLovin; 4 and -1 try nothing. The first ready network
  // shows and ends the chain. AdMob and AppLovin, when not ready, request a load before passing
  // on, while Tellur leaves no call. With order 2 and AppLovin unready, the list is therefore a
  // preload followed by the AdMob show, and Tellur is not reached.
  const Case cases[] = {
      {0, true, true, true, {"admob.interstitial.Show"}},
      {0, false, true, true, {"admob.interstitial.LoadAd", "applovin.ShowPreloadedInterstitial"}},
      {0, false, false, true, {"admob.interstitial.LoadAd", "applovin.PreloadInterstitial", "tellur.Show"}},
      {0, false, false, false, {"admob.interstitial.LoadAd", "applovin.PreloadInterstitial"}},
      {1, true, true, true, {"tellur.Show"}},
      {1, true, true, false, {"admob.interstitial.Show"}},
      {1, false, false, false, {"admob.interstitial.LoadAd", "applovin.PreloadInterstitial"}},
      {2, true, true, true, {"applovin.ShowPreloadedInterstitial"}},
      {2, true, false, true, {"applovin.PreloadInterstitial", "admob.interstitial.Show"}},
      {2, false, false, true, {"applovin.PreloadInterstitial", "admob.interstitial.LoadAd", "tellur.Show"}},
      {3, false, true, true, {"admob.interstitial.LoadAd", "tellur.Show"}},
      {3, false, true, false, {"admob.interstitial.LoadAd", "applovin.ShowPreloadedInterstitial"}},
      {4, true, true, true, {}},
      {-1, true, true, true, {}},
  };
  Fire(*menu);  // the first placement shows nothing
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.order << " admob " << c.admob << " lovin " << c.lovin << " tellur " << c.tellur);
    Preferences::SetInt("menu_ads_sequence", c.order);
    kits.admob.interstitialLoaded = c.admob;
    kits.applovin.interstitialPreloaded = c.lovin;
    kits.tellur.readyPlacements = c.tellur ? std::set<std::string, std::less<>>{""} : std::set<std::string, std::less<>>{};
    kits.ClearCalls();
    Fire(*menu);
    EXPECT_EQ(Calls(), c.calls);
  }
}

// The chain methods and the placement methods are entry points of their own: each runs the
// chain of its show order, whatever the placement's configured order.
TEST_F(PlacementFixture, TheChainAndPlacementMethodsRunTheirShowOrders) {
  using Chain = void (AdsCaller_Qel::*)();
  using Placement = void (AdsCaller_Qel::*)(int32_t);
  const std::vector<std::string> afterAdmob = {"admob.interstitial.LoadAd", "applovin.PreloadInterstitial", "tellur.Show"};
  const std::vector<std::string> afterLovin = {"applovin.PreloadInterstitial", "admob.interstitial.LoadAd", "tellur.Show"};
  // Listed by show order, 0 to 3: the loop counts `order` along with the rows and passes it to the
  // placement methods, so moving a row would pair it with the wrong chain.
  const std::pair<Chain, std::vector<std::string>> chains[] = {
      {&AdsCaller_Qel::AdmobAd, afterAdmob},
      {&AdsCaller_Qel::TellurAd, {"tellur.Show"}},
      {&AdsCaller_Qel::LovinAd, afterLovin},
      {&AdsCaller_Qel::IronSourceAd, {"admob.interstitial.LoadAd", "tellur.Show"}},
  };
  const Placement placements[] = {&AdsCaller_Qel::CallAdsForMainMenu, &AdsCaller_Qel::CallAdsForSelection,
                                  &AdsCaller_Qel::CallAdsForGameEnd, &AdsCaller_Qel::CallAdsForGamePause};
  // The stored order 1 would give only tellur.Show, so the longer lists prove that these methods
  // do not follow it.
  Preferences::SetInt("menu_ads_sequence", 1);
  const auto onlyTellurReady = [&] {
    kits.tellur.readyPlacements = {""};  // a show uses it up
    kits.ClearCalls();
  };
  AdsCaller_Qel& caller = *menu->GetComponent<AdsCaller_Qel>();
  int32_t order = 0;
  for (const auto& [chain, expected] : chains) {
    SCOPED_TRACE(testing::Message() << "order " << order);
    onlyTellurReady();
    (caller.*chain)();
    // Checked without Settle, since the chain has run by the time the method returns. Nothing was
    // fired before either, so the rule about the first placement does not apply to these entry
    // points.
    EXPECT_EQ(Calls(), expected);
    for (const Placement placement : placements) {
      onlyTellurReady();
      (caller.*placement)(order);
      EXPECT_EQ(Calls(), expected);
    }
    ++order;
  }
}

TEST_F(PlacementFixture, ASlowProbeShowsALoadedAdMobInterstitialWhateverTheOrder) {
  Fire(*menu);
  Preferences::SetInt("menu_ads_sequence", 1);
  ids->CB_Promotion = true;
  kits.admob.interstitialLoaded = true;
  kits.tellur.readyPlacements = {""};
  // At 300 ms the probe counts as slow. Order 1 would otherwise begin with Tellur, which is ready,
  // and CB_Promotion would bring in Chartboost; the single AdMob show proves that both are passed
  // over.
  adstest::Pings().ms = 300;
  kits.ClearCalls();
  Fire(*menu);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.interstitial.Show"}));
}

TEST_F(PlacementFixture, ChartboostFirstCachesAndTheChainStillRuns) {
  Fire(*menu);
  ids->CB_Promotion = true;
  Preferences::SetInt("menu_ads_sequence", 0);
  kits.admob.interstitialLoaded = true;
  kits.ClearCalls();
  Fire(*menu);
  // With nothing cached at the location, Chartboost only requests an ad for later and order 0 goes
  // on to AdMob.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"chartboost.cacheInterstitial MainMenuEnd", "admob.interstitial.Show"}));
  kits.chartboost.cachedLocations = {"MainMenuEnd"};
  kits.ClearCalls();
  Fire(*menu);
  // Now that the location is cached, Chartboost shows and the chain does not run.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"chartboost.showInterstitial MainMenuEnd"}));
}

TEST_F(PlacementFixture, TheDirectEntryIgnoresTheCount) {
  ids->adCaller = menu->GetComponent<AdsCaller_Qel>();
  kits.admob.interstitialLoaded = true;
  ids->CallInterstitialAd();
  Settle();
  // The counter stays at 0 and the ad still shows, where a first counted placement would have
  // shown nothing.
  EXPECT_EQ(AssignAdIds_Qel::adsCounter, 0);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.interstitial.Show"}));
}

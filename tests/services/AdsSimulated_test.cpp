// The simulated networks as the game sees them: loads, shows, the events in order, and the
// overlay's buttons pressed through the input state as a player would.
#include "platform/services/ads/SimulatedKits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "platform/engine/Random.h"
#include "platform/services/Audio.h"
#include "tests/services/AdsTest.h"

namespace plat::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Leaving out a default case lets the compiler warn when a ShowResult is added without a name; the
// final return covers values outside the enum.
const char* ResultName(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "?";
}

class Listener : public Component, public AppLovinListener {
 public:
  Strings* heard = nullptr;
  // Put before each text, to tell apart several listeners that write to the same list.
  std::string prefix;
  void onAppLovinEventReceived(const std::string& event) override { heard->push_back(prefix + event); }
};

// Plays the part of the game: it polls the input every Update, so whatever it counts is input the
// overlay let through.
class PressProbe : public Component {
 public:
  int presses = 0, keys = 0;
  bool held = false, typed = false;
  void Update() override {
    presses += Input::GetMouseButtonDown(0);
    keys += Input::GetKeyDown(KeyCode::Return);
    // Latched with |=, so a single frame of leaked input still shows at the end of the test, even
    // if later frames are clear.
    held |= Input::GetMouseButton(0);
    typed |= !Input::State().typedText().empty();
  }
};

// Shared by all tests below except the banner geometry one. The ads are members because the load
// functions create them and return, and an ad whose object is gone reports nothing; a test can
// also reset them to end an ad early.
struct AdsSimulated : AdsTest {
  std::unique_ptr<InterstitialAd> interstitial;
  std::unique_ptr<BannerView> banner;

  AdsSimulated() {
    // The object name that the AppLovin cases pass to SetUnityAdListener; the texts find the
    // listener by it.
    world.CreateGameObject("AdListener").AddComponent<Listener>([this](Listener& l) { l.heard = &heard; });
  }

  // The handler captures the fixture, so each result lands in the same list as the events and
  // their order can be compared.
  auto HearResult() {
    return ShowOptions{[this](ShowResult r) { heard.push_back(ResultName(r)); }};
  }
  // The location arrives as the event's argument and is written after the name, as in
  // "didCacheInterstitial Level".
  void HearLocation(Event<const std::string&>& event, const char* name) { event.Add(HearText(name)); }
};

// ---- one ad of each network ---------------------------------------------------------------------

struct Network {
  const char* name;
  std::function<void(AdsSimulated&)> load;  // subscribes to every event of the ad, then loads it
  // Asks through the kit's own query where there is one; a banner has none and is judged by what
  // the overlay shows.
  std::function<bool(AdsSimulated&)> ready;
  Strings filled, unfilled;  // heard when the load finishes
};

// The handlers go on before LoadAd, so no event of the load can be missed. Calling it again
// replaces the fixture's ad and thereby ends the earlier one.
void LoadAdMobInterstitial(AdsSimulated& t) {
  t.interstitial = Kits::AdMob().CreateInterstitial("ca-app-pub-test/1");
  AdEvents& e = t.interstitial->events;
  e.loaded.Add(t.Hear("loaded"));
  e.failedToLoad.Add(t.HearText("failedToLoad"));
  e.opening.Add(t.Hear("opening"));
  e.closed.Add(t.Hear("closed"));
  t.interstitial->LoadAd();
}

void LoadAdMobVideo(AdsSimulated& t) {
  RewardBasedVideoAd& v = Kits::AdMob().RewardBasedVideo();
  v.loaded.Add(t.Hear("loaded"));
  v.failedToLoad.Add(t.HearText("failedToLoad"));
  v.opening.Add(t.Hear("opening"));
  v.started.Add(t.Hear("started"));
  // The amount is cut to a whole number, since to_string on the double would give "rewarded coins
  // 1.000000" instead of "rewarded coins 1".
  v.rewarded.Add(
      [&t](const std::string& type, double amount) { t.heard.push_back("rewarded " + type + " " + std::to_string(int(amount))); });
  v.closed.Add(t.Hear("closed"));
  v.LoadAd("ca-app-pub-test/2");
}

void LoadAdMobBanner(AdsSimulated& t) {
  t.banner = Kits::AdMob().CreateBanner("ca-app-pub-test/3", BannerSize::Standard, AdPosition::Bottom);
  t.banner->events.loaded.Add(t.Hear("loaded"));
  t.banner->events.failedToLoad.Add(t.HearText("failedToLoad"));
  t.banner->LoadAd();
}

// These events belong to the kit and not to one ad, which is why the location is recorded with
// each of them.
void LoadChartboost(AdsSimulated& t) {
  ChartboostKit& c = Kits::Chartboost();
  t.HearLocation(c.didCacheInterstitial, "didCacheInterstitial");
  t.HearLocation(c.didDisplayInterstitial, "didDisplayInterstitial");
  t.HearLocation(c.didDismissInterstitial, "didDismissInterstitial");
  t.HearLocation(c.didCloseInterstitial, "didCloseInterstitial");
  c.didFailToLoadInterstitial.Add([&t](const std::string& location, const std::string& error) {
    t.heard.push_back("didFailToLoadInterstitial " + location + " " + error);
  });
  c.cacheInterstitial("Level");
}

const Network kAdMobInterstitial{"AdMobInterstitial",
                                 LoadAdMobInterstitial,
                                 [](AdsSimulated& t) { return t.interstitial->IsLoaded(); },
                                 {"loaded"},
                                 {"failedToLoad No fill"}};
const Network kAdMobVideo{"AdMobRewardedVideo",
                          LoadAdMobVideo,
                          [](AdsSimulated&) { return Kits::AdMob().RewardBasedVideo().IsLoaded(); },
                          {"loaded"},
                          {"failedToLoad No fill"}};
// Ready means visible here: a loaded banner appears without a call to Show.
const Network kAdMobBanner{"AdMobBanner",
                           LoadAdMobBanner,
                           [](AdsSimulated&) { return Overlay::VisibleBanners() == 1; },
                           {"loaded"},
                           {"failedToLoad No fill"}};
const Network kAppLovinInterstitial{"AppLovinInterstitial",
                                    [](AdsSimulated&) {
                                      // AppLovin has no events to subscribe to: its texts go to
                                      // the object named here, so the name is set before the load
                                      // starts.
                                      Kits::AppLovin().SetUnityAdListener("AdListener");
                                      Kits::AppLovin().PreloadInterstitial();
                                    },
                                    [](AdsSimulated&) { return Kits::AppLovin().HasPreloadedInterstitial(); },
                                    {"LOADEDINTER"},
                                    {"LOADINTERFAILED"}};
// A rewarded load that fails says "LOADFAILED", while an interstitial that fails says
// "LOADINTERFAILED".
const Network kAppLovinRewarded{"AppLovinRewarded",
                                [](AdsSimulated&) {
                                  Kits::AppLovin().SetUnityAdListener("AdListener");
                                  Kits::AppLovin().LoadRewardedInterstitial();
                                },
                                [](AdsSimulated&) { return Kits::AppLovin().IsIncentInterstitialReady(); },
                                {"LOADEDREWARDED"},
                                {"LOADFAILED"}};
const Network kChartboost{"Chartboost",
                          LoadChartboost,
                          [](AdsSimulated&) { return Kits::Chartboost().hasInterstitial("Level"); },
                          {"didCacheInterstitial Level"},
                          {"didFailToLoadInterstitial Level No fill"}};
// Tellur loads its placements itself and tells nobody.
const Network kTellurDefault{"TellurDefault",
                             [](AdsSimulated&) { Kits::Tellur().Initialize("1234567", true); },
                             [](AdsSimulated&) { return Kits::Tellur().IsReady(); },
                             {},
                             {}};
// Loads exactly as the case above; the two differ in the placement they ask about.
const Network kTellurVideo{"TellurRewardedVideo",
                           [](AdsSimulated&) { Kits::Tellur().Initialize("1234567", true); },
                           [](AdsSimulated&) { return Kits::Tellur().IsReady("rewardedVideo"); },
                           {},
                           {}};

// Becomes part of the test's name, so gtest requires each name to be unique and made of letters,
// digits and underscores.
std::string NameOf(const Network& n) { return n.name; }
// Found by gtest through the argument's namespace, so it must stay beside the type; without it a
// failure would print the parameter as raw bytes.
void PrintTo(const Network& n, std::ostream* out) { *out << n.name; }

struct AdsSimulatedLoad : AdsSimulated, ::testing::WithParamInterface<Network> {};

// Pins the timing to the frame: unready one frame short of the delay, ready in the next, heard in
// the one after. For Tellur the list of texts is empty, so the last check proves its silence.
TEST_P(AdsSimulatedLoad, FillsAfterTheLoadDelayAndIsHeardAtTheNextDelivery) {
  const Network& n = GetParam();
  n.load(*this);
  Run(Simulation::kDefaultLoadSeconds - kFrame);
  EXPECT_FALSE(n.ready(*this));
  Frame();  // the load finishes in this frame's step…
  EXPECT_TRUE(n.ready(*this));
  EXPECT_THAT(heard, IsEmpty());
  Frame();  // …and is heard at the start of the next
  EXPECT_EQ(heard, n.filled);
}

TEST_P(AdsSimulatedLoad, WithoutFillReportsTheFailureAndStaysUnready) {
  Simulation::SetFill(0);
  const Network& n = GetParam();
  n.load(*this);
  // Three delays leave room for a late or repeated report. The whole list is compared, so the
  // failure must be heard exactly once.
  Run(3 * Simulation::kDefaultLoadSeconds);
  EXPECT_FALSE(n.ready(*this));
  EXPECT_EQ(heard, n.unfilled);
}

TEST_P(AdsSimulatedLoad, TakesAsLongAsTheLoadSetting) {
  // Set before the load starts. With two frames as the delay, the ad must be unready after the
  // first and ready after the second.
  Simulation::SetLoadSeconds(2 * kFrame);
  const Network& n = GetParam();
  n.load(*this);
  Frame();
  EXPECT_FALSE(n.ready(*this));
  Frame();
  EXPECT_TRUE(n.ready(*this));
}

// Eight ads and the three tests above make 24 tests.
INSTANTIATE_TEST_SUITE_P(AdsEachNetwork, AdsSimulatedLoad,
                         ::testing::Values(kAdMobInterstitial, kAdMobVideo, kAdMobBanner, kAppLovinInterstitial, kAppLovinRewarded,
                                           kChartboost, kTellurDefault, kTellurVideo),
                         [](const auto& tested) { return NameOf(tested.param); });

TEST_F(AdsSimulated, APartialFillDrawsFromTheSeededRandomSource) {
  Simulation::SetFill(0.5f);
  const auto fills = [this] {
    // Seeded before the kits and the loads, so both runs draw from the same point of the sequence.
    Random::Seed(42);
    // Fresh kits drop what the first run cached; otherwise those locations would still be ready
    // and blur the comparison.
    UseSimulatedKits();
    for (int i = 0; i < 40; ++i) Kits::Chartboost().cacheInterstitial("L" + std::to_string(i));
    // No extra frame is needed here, as readiness changes in the frame where the load ends and the
    // events are not looked at.
    Run(Simulation::kDefaultLoadSeconds);
    std::set<int> filled;
    for (int i = 0; i < 40; ++i) {
      if (Kits::Chartboost().hasInterstitial("L" + std::to_string(i))) filled.insert(i);
    }
    return filled;
  };
  const std::set<int> first = fills();
  // Half of 40 is 20. The bounds accept 6 to 34, wide enough for chance but narrow enough to catch
  // a fill that works as all or nothing.
  EXPECT_GT(first.size(), 5u);
  EXPECT_LT(first.size(), 35u);
  EXPECT_EQ(fills(), first);  // the same seed, the same fills
}

// ---- full-screen ads ----------------------------------------------------------------------------

struct FullScreenCase {
  Network network;
  const char* shownAs;
  Overlay::Kind kind;
  std::function<void(AdsSimulated&)> show;
  Strings onShow, onWatched, onClose;
  Strings unloaded;  // heard when shown with nothing loaded
  bool refills;      // ready again by itself after the show
};

// Asked to show with nothing loaded, AdMob and AppLovin say nothing, Chartboost uses its load
// failure event and Tellur its Failed result. Only the Tellur rows refill. The Network constants
// are copied when the program starts, in order of definition, so this table must stay below them.
const FullScreenCase kFullScreenCases[] = {
    {kAdMobInterstitial,
     "AdMob",
     Overlay::Kind::Interstitial,
     [](AdsSimulated& t) { t.interstitial->Show(); },
     {"opening"},
     {},
     {"closed"},
     {},
     false},
    {kAdMobVideo,
     "AdMob",
     Overlay::Kind::Rewarded,
     [](AdsSimulated&) { Kits::AdMob().RewardBasedVideo().Show(); },
     {"opening", "started"},
     {"rewarded coins 1"},
     {"closed"},
     {},
     false},
    {kAppLovinInterstitial,
     "AppLovin",
     Overlay::Kind::Interstitial,
     [](AdsSimulated&) { Kits::AppLovin().ShowPreloadedInterstitial(); },
     {"DISPLAYEDINTER"},
     {},
     {"HIDDENINTER"},
     {},
     false},
    {kAppLovinRewarded,
     "AppLovin",
     Overlay::Kind::Rewarded,
     [](AdsSimulated&) { Kits::AppLovin().ShowRewardedInterstitial(); },
     {},
     {"REWARDAPPROVEDINFO|1|coins"},
     {"HIDDENREWARDED"},
     {},
     false},
    {kChartboost,
     "Chartboost",
     Overlay::Kind::Interstitial,
     [](AdsSimulated&) { Kits::Chartboost().showInterstitial("Level"); },
     {"didDisplayInterstitial Level"},
     {},
     {"didDismissInterstitial Level", "didCloseInterstitial Level"},
     {"didFailToLoadInterstitial Level No ad cached"},
     false},
    {kTellurDefault,
     "Tellur",
     Overlay::Kind::Interstitial,
     [](AdsSimulated& t) { Kits::Tellur().Show("", t.HearResult()); },
     {},
     {},
     {"Finished"},
     {"Failed"},
     true},
    {kTellurVideo,
     "Tellur",
     Overlay::Kind::Rewarded,
     [](AdsSimulated& t) { Kits::Tellur().Show("rewardedVideo", t.HearResult()); },
     {},
     {},
     {"Finished"},
     {"Failed"},
     true},
};

void PrintTo(const FullScreenCase& c, std::ostream* out) { *out << c.network.name; }

// Takes the first list by value and appends to the copy, so the case's own lists stay unchanged
// between checks.
Strings Join(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct AdsSimulatedShow : AdsSimulated, ::testing::WithParamInterface<FullScreenCase> {
  // Brings the ad to readiness and drops the load's texts, so that heard holds only what the show
  // causes. The extra frame delivers those texts before the clear. ASSERT_TRUE needs the function
  // to return void.
  void LoadAndForget() {
    GetParam().network.load(*this);
    Run(Simulation::kDefaultLoadSeconds + kFrame);
    ASSERT_TRUE(GetParam().network.ready(*this));
    heard.clear();
  }
};

TEST_P(AdsSimulatedShow, WatchedToTheEndReportsInOrderAndUsesTheAdUp) {
  const FullScreenCase& c = GetParam();
  LoadAndForget();
  c.show(*this);
  // The ad is used up as soon as it is shown, not when it is closed.
  EXPECT_FALSE(c.network.ready(*this));
  const auto shown = Overlay::FullScreen();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->network, c.shownAs);
  EXPECT_EQ(shown->kind, c.kind);

  // A rewarded ad offers its close once the video length has passed, an interstitial after the
  // shorter wait for its close button. The checks sit one frame before that moment and on it.
  const float closeAt = c.kind == Overlay::Kind::Rewarded ? Simulation::kDefaultVideoSeconds : Simulation::kCloseDelaySeconds;
  Run(closeAt - kFrame);
  EXPECT_FALSE(Overlay::ButtonsOn(kWidth, kHeight).close);
  EXPECT_EQ(heard, c.onShow);
  Frame();
  EXPECT_TRUE(Overlay::ButtonsOn(kWidth, kHeight).close);
  // The reward is queued in the frame where the countdown ends and heard in this one, with the ad
  // still on screen.
  Frame();
  EXPECT_EQ(heard, Join(c.onShow, c.onWatched));

  TapClose();
  EXPECT_FALSE(Overlay::FullScreen());
  EXPECT_EQ(heard, Join(Join(c.onShow, c.onWatched), c.onClose));

  // Time enough for another load to finish and be heard: Tellur fetches its next ad unasked, and
  // the others must still be unready.
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  EXPECT_EQ(c.network.ready(*this), c.refills);
}

TEST_P(AdsSimulatedShow, TheGameIsSilentWhileTheAdHasTheScreen) {
  const FullScreenCase& c = GetParam();
  LoadAndForget();
  // Checked first, so that the pause seen after the show can only be the ad's doing.
  ASSERT_FALSE(Audio::IsPaused());
  c.show(*this);
  EXPECT_TRUE(Audio::IsPaused());
  // The end of the countdown is not enough to bring the sound back: the ad keeps the screen until
  // it is closed.
  Run(c.kind == Overlay::Kind::Rewarded ? Simulation::kDefaultVideoSeconds : Simulation::kCloseDelaySeconds);
  EXPECT_TRUE(Audio::IsPaused());
  TapClose();
  Frame();  // the network hears of the close
  EXPECT_FALSE(Audio::IsPaused());
}

TEST_P(AdsSimulatedShow, ShowsNothingWithNothingLoaded) {
  const FullScreenCase& c = GetParam();
  // Makes the load fail, so the show is tried after a real attempt and not merely before one. The
  // failure's own text is cleared below to leave the show's.
  Simulation::SetFill(0);
  c.network.load(*this);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  heard.clear();

  c.show(*this);
  EXPECT_FALSE(Overlay::FullScreen());
  // The refusal is queued like any other event and needs a frame to be heard.
  Frame();
  EXPECT_EQ(heard, c.unloaded);
}

// Seven cases and three tests make 21 tests; the banner has no row, as it never takes the full
// screen.
INSTANTIATE_TEST_SUITE_P(AdsEachNetwork, AdsSimulatedShow, ::testing::ValuesIn(kFullScreenCases),
                         [](const auto& tested) { return NameOf(tested.param.network); });

TEST_F(AdsSimulated, OneFullScreenAdAtATime) {
  LoadAdMobInterstitial(*this);
  LoadChartboost(*this);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  interstitial->Show();
  // Refused because the AdMob ad has the screen, and a refused show must not use up the cached ad.
  Kits::Chartboost().showInterstitial("Level");
  ASSERT_TRUE(Overlay::FullScreen());
  EXPECT_EQ(Overlay::FullScreen()->network, "AdMob");
  EXPECT_TRUE(Kits::Chartboost().hasInterstitial("Level"));  // still there for later
}

TEST_F(AdsSimulated, AVideoOffersNoCloseUntilItsCountdownEnds) {
  for (const auto& show : {std::function<void()>([] { Kits::AdMob().RewardBasedVideo().Show(); }),
                           std::function<void()>([] { Kits::AppLovin().ShowRewardedInterstitial(); })}) {
    // Both are loaded in every round, though each round shows just one of them.
    Kits::AdMob().RewardBasedVideo().LoadAd("ca-app-pub-test/2");
    Kits::AppLovin().LoadRewardedInterstitial();
    Run(Simulation::kDefaultLoadSeconds + kFrame);
    show();
    Run(Simulation::kDefaultVideoSeconds / 2);
    const auto shown = Overlay::FullScreen();
    ASSERT_TRUE(shown);
    // Neither way out may be on offer halfway through. Tellur's video differs, as it can be
    // skipped during its countdown.
    EXPECT_FALSE(shown->closeOffered || shown->skipOffered) << shown->network;
    InputState& in = Input::State();
    in.SetKey(KeyCode::Escape, true);
    Frame();
    in.SetKey(KeyCode::Escape, false);
    // Heights grow upwards, so these points are the top right corner, a place lower down near the
    // right edge, and the middle of the screen. None may close the ad.
    for (const Vector2 p :
         {Vector2{kWidth - 40, kHeight - 40}, Vector2{kWidth - 60, kHeight * 0.85f}, Vector2{kWidth / 2, kHeight / 2}})
      Tap(p);
    EXPECT_TRUE(Overlay::FullScreen()) << shown->network;
    // Takes the ad off the screen, as the next round's show would otherwise be refused.
    Overlay::Clear();
  }
}

TEST_F(AdsSimulated, TellurVideoSkippedDuringItsCountdownIsSkippedAndNeverFinished) {
  Kits::Tellur().Initialize("1234567", true);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  Kits::Tellur().Show("rewardedVideo", HearResult());
  // One second into the video, with the countdown still running: skip is offered and close is not.
  Run(1);
  const auto skip = Overlay::ButtonsOn(kWidth, kHeight).skip;
  ASSERT_TRUE(skip);
  EXPECT_FALSE(Overlay::ButtonsOn(kWidth, kHeight).close);
  Tap(skip->center());
  EXPECT_FALSE(Overlay::FullScreen());
  // Runs on for a whole video length after the skip, so a Finished that came late would show up in
  // the list.
  Run(Simulation::kDefaultVideoSeconds);
  EXPECT_THAT(heard, ElementsAre("Skipped"));
}

TEST_F(AdsSimulated, ATellurVideoWatchedToTheEndNoLongerOffersSkip) {
  // With the video cut to one second, the one-second run below reaches the end of the countdown,
  // where skip gives way to close.
  Simulation::SetVideoSeconds(1);
  Kits::Tellur().Initialize("1234567", true);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  Kits::Tellur().Show("rewardedVideo", HearResult());
  Run(1);
  EXPECT_FALSE(Overlay::ButtonsOn(kWidth, kHeight).skip);
  TapClose();
  EXPECT_THAT(heard, ElementsAre("Finished"));
}

TEST_F(AdsSimulated, ChartboostAsksBeforeShowingAndNoShowsNothing) {
  LoadChartboost(*this);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  heard.clear();
  Strings asked;
  bool answer = false;
  // Assigned and not added like the events, because it returns an answer and there can be only
  // one. It captures by reference, so changing answer below changes the reply without setting the
  // function again.
  Kits::Chartboost().shouldDisplayInterstitial = [&](const std::string& location) {
    asked.push_back(location);
    return answer;
  };

  Kits::Chartboost().showInterstitial("Level");
  Frame();
  EXPECT_THAT(asked, ElementsAre("Level"));
  EXPECT_FALSE(Overlay::FullScreen());
  EXPECT_THAT(heard, IsEmpty());
  // Saying no keeps the ad cached, which is why the second show works without another load.
  EXPECT_TRUE(Kits::Chartboost().hasInterstitial("Level"));

  answer = true;
  Kits::Chartboost().showInterstitial("Level");
  Frame();
  EXPECT_TRUE(Overlay::FullScreen());
  EXPECT_THAT(heard, ElementsAre("didDisplayInterstitial Level"));
}

// ---- AppLovin's listener ------------------------------------------------------------------------

TEST_F(AdsSimulated, AppLovinTextsReachEveryListenerComponentOfTheNamedObject) {
  GameObject& named = world.CreateGameObject("Ads");
  // The prefix shows which component heard a text, and the expected order is the one they were
  // added in.
  named.AddComponent<Listener>([this](Listener& l) { l.heard = &heard, l.prefix = "first "; });
  named.AddComponent<PressProbe>();  // not a listener
  named.AddComponent<Listener>([this](Listener& l) { l.heard = &heard, l.prefix = "second "; });
  // The same kind of listener on an object of another name: nothing may reach it, even though it
  // writes to the same list.
  world.CreateGameObject("Elsewhere").AddComponent<Listener>([this](Listener& l) { l.heard = &heard, l.prefix = "elsewhere "; });

  AppLovinKit& applovin = Kits::AppLovin();
  applovin.SetUnityAdListener("Ads");
  applovin.PreloadInterstitial();
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  EXPECT_THAT(heard, ElementsAre("first LOADEDINTER", "second LOADEDINTER"));

  heard.clear();
  named.SetActive(false);  // an inactive object is not found
  applovin.ShowPreloadedInterstitial();
  Frame();
  EXPECT_THAT(heard, IsEmpty());
}

// ---- the overlay and the game's input ---------------------------------------------------------

TEST_F(AdsSimulated, AFullScreenAdTakesThePointerAndKeysFromTheGame) {
  PressProbe& game = world.CreateGameObject("Game").AddComponent<PressProbe>();
  LoadAdMobInterstitial(*this);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  interstitial->Show();

  InputState& in = Input::State();
  in.SetPointer({100, 100});
  in.SetButton(0, true);
  in.SetKey(KeyCode::Return, true);
  // By now the pointer, a button, a key and typed text are all waiting for this frame. The
  // pointer's position stays readable, and the rest must be kept from the game.
  in.AddTypedText("a");
  Frame();
  EXPECT_EQ(in.mousePosition(), (Vector3{100, 100, 0}));  // the pointer stays where it is
  in.SetButton(0, false);
  in.SetKey(KeyCode::Return, false);
  in.SetKey(KeyCode::Escape, true);  // no close offered yet
  Frame();
  in.SetKey(KeyCode::Escape, false);
  EXPECT_TRUE(Overlay::FullScreen());

  Run(Simulation::kCloseDelaySeconds);
  // The dereference relies on the close being on offer, which holds once the close delay has run.
  const Rect close = *Overlay::ButtonsOn(kWidth, kHeight).close;
  in.SetPointer(close.center());
  in.SetButton(0, true);  // closes it, and is held on after
  Frame();
  EXPECT_FALSE(Overlay::FullScreen());
  Frame();
  // Covers the frames under the ad, the press that closed it and the frame after, in which that
  // button is still down. The game must not take the rest of that press for its own.
  EXPECT_EQ(game.presses + game.keys, 0);
  EXPECT_FALSE(game.held || game.typed);

  in.SetButton(0, false);
  // Released and pressed again with no frame between: the game must still see one new press,
  // though the button ends up as it was.
  in.SetButton(0, true);  // the next press is the game's again
  Frame();
  EXPECT_EQ(game.presses, 1);
}

TEST_F(AdsSimulated, EscapeClosesAnInterstitialOnceItsCloseIsOffered) {
  LoadAdMobInterstitial(*this);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  interstitial->Show();
  Run(Simulation::kCloseDelaySeconds);
  // The counterpart of the early Escape in the test above: the same key works once the close delay
  // has passed.
  Input::State().SetKey(KeyCode::Escape, true);
  Frame();
  EXPECT_FALSE(Overlay::FullScreen());
}

// ---- banners ------------------------------------------------------------------------------------

TEST(AdsBannerRect, SitsAtItsPositionAtPhoneProportions) {
  struct Case {
    BannerSize size;
    AdPosition position;
    Rect expected;  // on 540 x 960, one and a half times a 360 x 640 phone
  };
  // The origin is the bottom left corner. A standard strip of 320 x 50 grows by 540 / 360 = 1.5 to
  // 480 x 75. Centred, its x is (540 - 480) / 2 = 30; at the top its y is 960 - 75 = 885; in the
  // middle it is 885 / 2 = 442.5. The smart size takes the full width.
  const Case cases[] = {
      {BannerSize::Standard, AdPosition::Top, {30, 885, 480, 75}},
      {BannerSize::Standard, AdPosition::Bottom, {30, 0, 480, 75}},
      {BannerSize::Standard, AdPosition::TopLeft, {0, 885, 480, 75}},
      {BannerSize::Standard, AdPosition::TopRight, {60, 885, 480, 75}},
      {BannerSize::Standard, AdPosition::BottomLeft, {0, 0, 480, 75}},
      {BannerSize::Standard, AdPosition::BottomRight, {60, 0, 480, 75}},
      {BannerSize::Standard, AdPosition::Center, {30, 442.5f, 480, 75}},
      {BannerSize::Smart, AdPosition::Top, {0, 885, 540, 75}},
      {BannerSize::Smart, AdPosition::Bottom, {0, 0, 540, 75}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Overlay::BannerRect(c.size, c.position, 540, 960), c.expected) << int(c.size) << " at " << int(c.position);
  }
  // Three times the phone: 960 x 150, with (1080 - 960) / 2 = 60 left on each side.
  EXPECT_EQ(Overlay::BannerRect(BannerSize::Standard, AdPosition::Bottom, 1080, 1920), (Rect{60, 0, 960, 150}));
  // Narrower than the phone, yet the strip stays 50 high instead of shrinking in proportion; its
  // width of 320 is cut to the 300 there are.
  EXPECT_EQ(Overlay::BannerRect(BannerSize::Standard, AdPosition::Bottom, 300, 500), (Rect{0, 0, 300, 50}));  // never wider
}

TEST_F(AdsSimulated, ABannerShowsOnceLoadedUntilHiddenOrDestroyed) {
  LoadAdMobBanner(*this);
  EXPECT_EQ(Overlay::VisibleBanners(), 0);
  Run(Simulation::kDefaultLoadSeconds);
  EXPECT_EQ(Overlay::VisibleBanners(), 1);
  banner->Hide();
  EXPECT_EQ(Overlay::VisibleBanners(), 0);
  banner->Show();
  EXPECT_EQ(Overlay::VisibleBanners(), 1);
  banner->Destroy();
  EXPECT_EQ(Overlay::VisibleBanners(), 0);
  // Destroy is final: neither a new load nor a Show may bring the banner back, even after the
  // whole load time.
  banner->LoadAd();
  banner->Show();
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  EXPECT_EQ(Overlay::VisibleBanners(), 0);

  LoadAdMobBanner(*this);  // the last one goes with its object
  Run(Simulation::kDefaultLoadSeconds);
  EXPECT_EQ(Overlay::VisibleBanners(), 1);
  banner.reset();
  EXPECT_EQ(Overlay::VisibleBanners(), 0);
}

TEST_F(AdsSimulated, APressOnABannerIsTheBannersAndElsewhereTheGames) {
  PressProbe& game = world.CreateGameObject("Game").AddComponent<PressProbe>();
  LoadAdMobBanner(*this);
  banner->events.opening.Add(Hear("opening"));
  banner->events.leavingApplication.Add(Hear("leavingApplication"));
  banner->events.closed.Add(Hear("closed"));
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  heard.clear();

  // Worked out from the size and position that LoadAdMobBanner uses, so the tap lands on the strip
  // really shown.
  const Rect strip = Overlay::BannerRect(BannerSize::Standard, AdPosition::Bottom, kWidth, kHeight);
  Tap(strip.center());
  // The tap's events are queued and need a frame more to be heard. A press counts as opening,
  // leaving and closing in one go.
  Frame();
  EXPECT_THAT(heard, ElementsAre("opening", "leavingApplication", "closed"));
  EXPECT_EQ(game.presses, 0);
  // Ten units above the strip's upper edge, where the press belongs to the game.
  Tap({strip.center().x, strip.yMax() + 10});
  EXPECT_EQ(game.presses, 1);
}

// ---- lifetimes ----------------------------------------------------------------------------------

TEST_F(AdsSimulated, AnAdGoneBeforeItsEventsAreDeliveredReportsNothing) {
  LoadAdMobInterstitial(*this);
  // First of two moments at which the ad can vanish: during its load. The second, below, is during
  // its show.
  interstitial.reset();  // its load under way
  Run(Simulation::kDefaultLoadSeconds + kFrame);

  LoadAdMobInterstitial(*this);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  heard.clear();
  interstitial->Show();
  interstitial.reset();  // its opening queued, and still on screen
  Run(Simulation::kCloseDelaySeconds);
  // The ad on screen outlives its object, so the player still has to close it, and that close must
  // find nobody to report to.
  TapClose();
  Frame();
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(Overlay::FullScreen());
}

TEST_F(AdsSimulated, AReplacedKitReportsNothingMore) {
  Kits::AppLovin().SetUnityAdListener("AdListener");
  Kits::AppLovin().PreloadInterstitial();
  // Null installs a fresh simulated kit in place of the one with a load under way.
  Kits::Use(std::unique_ptr<AppLovinKit>{});
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  EXPECT_THAT(heard, IsEmpty());
  // The new kit has not taken over the old one's load either.
  EXPECT_FALSE(Kits::AppLovin().HasPreloadedInterstitial());
}

// The game keeps its AdMob ads past its scenes; once their kit is replaced (the next test's
// fresh kits), their loads under way neither report nor draw from the random source.
TEST_F(AdsSimulated, TheAdsOfAReplacedKitEndWithIt) {
  // A partial fill makes a finished load draw a random number, which is what would give away an ad
  // still at work.
  Simulation::SetFill(0.5f);
  LoadAdMobInterstitial(*this);
  LoadAdMobBanner(*this);
  Kits::Use(std::unique_ptr<AdMobKit>{});
  Random::Seed(42);
  // The first value after seeding with 42. The source is then seeded again and the load time run;
  // if a single draw were taken meanwhile, the next value would be the second of the sequence and
  // differ.
  const float expected = Random::value();
  Random::Seed(42);
  Run(Simulation::kDefaultLoadSeconds + kFrame);
  EXPECT_EQ(Random::value(), expected) << "a gone kit's ad drew a fill";
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(interstitial->IsLoaded());
  EXPECT_EQ(Overlay::VisibleBanners(), 0);
}

}  // namespace
}  // namespace plat::ads

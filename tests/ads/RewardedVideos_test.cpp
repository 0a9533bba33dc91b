// Rewarded videos from the request to the reward, against scripted kits.
#include <limits>

#include "ads/DestroyableRewardedAdCaller_Qel.h"
#include "ads/RewardVideoAdCaller_Qel.h"
#include "ads/RewardedVideoConfirmationPopup_Qel.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"
#include "tests/ads/AdsTest.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// Starts the advertising objects with the remote showAds switch on, so a test begins with the ad
// gate open and closes it itself where it needs to. The remote document replaces the empty one
// from the base set-up, which therefore has to run first.
struct RewardedFixture : adstest::AdsFixture {
  AssignAdIds_Qel* ids = nullptr;

  void SetUp() override {
    AdsFixture::SetUp();
    Remote(R"({"showAds": true})");
    ids = &AddAdvertising();
  }
  // Makes an offer that is its own PopUp: hiding the popup after a reward switches off the very
  // object that carries the caller. Reward kind 0 pays coins, kind 1 pays nothing.
  RewardVideoAdCaller_Qel& CoinOffer(bool popup, int reward) {
    GameObject& offer = world.CreateGameObject("offer");
    GameObject& confirm = world.CreateGameObject("confirm");
    return offer.AddComponent<RewardVideoAdCaller_Qel>([&](RewardVideoAdCaller_Qel& c) {
      c.showPopup = popup;
      c.PopUp = &offer;
      c.confirmationPopup = &confirm;
      c.RewardInteger = reward;
    });
  }
  int Coins() const { return Preferences::GetInt("Coins", 0); }
};

}  // namespace

TEST_F(RewardedFixture, TheGatesSpeakToThePlayer) {
  RewardVideoAdCaller_Qel& offer = CoinOffer(false, 0);
  Reachability::SetOverride(false);
  offer.CallRewardedVideo();
  EXPECT_EQ(ToastText(), "No, Network Available");
  Toast::Clear();
  Reachability::SetOverride(true);
  Remote(R"({"showAds": false})");
  offer.CallRewardedVideo();
  EXPECT_EQ(ToastText(), "Sorry,No Video Ad Available.");
  // Both refusals came before the probe was asked, so a closed gate costs no ping.
  EXPECT_EQ(adstest::Pings().started, 0);
  Toast::Clear();
  ids->TestingInEditor = true;  // opens the gate without the remote switch
  kits.admob.rewardedVideoLoaded = true;
  offer.CallRewardedVideo();
  Settle();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.rewardedVideo.Show"}));
}

TEST_F(RewardedFixture, AWatchedVideoGrantsCoinsAndHidesTheOffer) {
  RewardVideoAdCaller_Qel& offer = CoinOffer(false, 0);
  kits.admob.rewardedVideoLoaded = true;
  offer.CallRewardedVideo();
  // The video is shown only after the probe's verdict, so the reward may be fired only once these
  // frames have run.
  Settle();
  kits.admob.FireRewarded("coins", 1);
  ads::Kits::DeliverEvents();
  // The amount is the offer's own 100, not the 1 that the ad network reported with its reward.
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(offer.gameObject().activeSelf());

  RewardVideoAdCaller_Qel& other = CoinOffer(true, 1);  // reward kind 1: nothing, popup hidden
  other.confirmationPopup->SetActive(true);
  kits.admob.rewardedVideoLoaded = true;
  other.CallRewardedVideo();
  EXPECT_TRUE(other.confirmationPopup->activeSelf());
  // Hands over the reward directly, without waiting for the probe or a kit event, since only the
  // offer's reaction matters here.
  other.VideoWatches();
  EXPECT_EQ(Coins(), 100);
  EXPECT_TRUE(other.gameObject().activeSelf());
  EXPECT_FALSE(other.confirmationPopup->activeSelf());
}

TEST_F(RewardedFixture, AVideoOnTheLargestBalanceStopsThere) {
  RewardVideoAdCaller_Qel& offer = CoinOffer(false, 0);
  // One below the largest integer: adding 100 would overflow, so the balance has to be capped at
  // the maximum.
  Preferences::SetInt("Coins", std::numeric_limits<int>::max() - 1);
  offer.VideoWatches();
  EXPECT_EQ(Coins(), std::numeric_limits<int>::max()) << "the balance wrapped";
}

TEST_F(RewardedFixture, EachShowOrderTriesItsChainAndFailsAloud) {
  struct Case {
    int order;
    bool admob, tellur, lovin;
    std::vector<std::string> calls;
    bool failed;
  };
  // Each row gives the stored order, which networks have a video ready, the calls expected in
  // sequence and whether the failure toast appears. In the second row AdMob comes first but has
  // nothing loaded, so it is asked to load one for later and Tellur shows its video at once. A
  // Tellur that is not ready leaves no call, as the third row shows. The unknown order 5 makes no
  // call and raises no toast.
  const Case cases[] = {
      {0, true, true, true, {"admob.rewardedVideo.Show"}, false},
      {0, false, true, true, {"admob.rewardedVideo.LoadAd rewarded-unit", "tellur.Show rewardedVideo"}, false},
      {0, false, false, false, {"admob.rewardedVideo.LoadAd rewarded-unit", "applovin.LoadRewardedInterstitial"}, true},
      {1, true, true, true, {"tellur.Show rewardedVideo"}, false},
      {1, false, false, true, {"admob.rewardedVideo.LoadAd rewarded-unit", "applovin.ShowRewardedInterstitial"}, false},
      {2, true, true, true, {"applovin.ShowRewardedInterstitial"}, false},
      {2, true, false, false, {"applovin.LoadRewardedInterstitial", "admob.rewardedVideo.Show"}, false},
      {3, true, true, true, {"tellur.Show rewardedVideo"}, false},
      {5, true, true, true, {}, false},
  };
  RewardVideoAdCaller_Qel& offer = CoinOffer(false, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.order << " admob " << c.admob << " tellur " << c.tellur << " lovin " << c.lovin);
    // The order changes between rows while the objects stay the same, so each request has to read
    // the preference afresh.
    Preferences::SetInt("rewarded_ads_sequence", c.order);
    kits.admob.rewardedVideoLoaded = c.admob;
    // Tellur reports readiness per placement, so the name must match the one the game asks for; an
    // empty set means no video.
    kits.tellur.readyPlacements = c.tellur ? std::set<std::string, std::less<>>{"rewardedVideo"}
                                           : std::set<std::string, std::less<>>{};
    kits.applovin.rewardedReady = c.lovin;
    kits.ClearCalls();
    Toast::Clear();
    offer.CallRewardedVideo();
    Settle();
    EXPECT_EQ(Calls(), c.calls);
    // Compares with the exact text of the exhausted chain, which differs from the closed gate's
    // "Sorry,No Video Ad Available."
    EXPECT_EQ(ToastText() == "Sorry,No Video Available", c.failed);
  }
}

TEST_F(RewardedFixture, TellurResults) {
  RewardVideoAdCaller_Qel& offer = CoinOffer(false, 0);
  Preferences::SetInt("rewarded_ads_sequence", 1);
  struct Case {
    ads::ShowResult result;
    int coins;
    const char* toast;
  };
  // The balance carries over from row to row, so Finished has to come last: placed earlier, its
  // 100 coins would show up in the rows that expect 0.
  const Case cases[] = {{ads::ShowResult::Skipped, 0, ""},
                        {ads::ShowResult::Failed, 0, "Rewarded Ad Failed"},
                        {ads::ShowResult::Finished, 100, ""}};
  for (const Case& c : cases) {
    kits.tellur.readyPlacements = {"rewardedVideo"};
    Toast::Clear();
    offer.gameObject().SetActive(true);
    offer.CallRewardedVideo();
    Settle();
    kits.tellur.FireResult(c.result);
    ads::Kits::DeliverEvents();
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(ToastText(), c.toast);
  }
}

TEST_F(RewardedFixture, ASlowConnectionLoadsOrShowsAdMob) {
  RewardVideoAdCaller_Qel& offer = CoinOffer(false, 0);
  // 500 ms is over the probe's 120 ms limit, so the verdict is slow. The usual chain is not walked
  // then: AdMob alone is used, and with no video loaded it is asked for one.
  adstest::Pings().ms = 500;
  offer.CallRewardedVideo();
  Settle();
  EXPECT_EQ(ToastText(), "Sorry, Internet Seems to be slow.");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.rewardedVideo.LoadAd rewarded-unit"}));
}

TEST_F(RewardedFixture, ThePopupStartsHiddenAndItsConfirmAsksTheDispatcher) {
  GameObject& popupObject = world.CreateGameObject("popup");
  RewardedVideoConfirmationPopup_Qel& popup = popupObject.AddComponent<RewardedVideoConfirmationPopup_Qel>();
  // The popup hides itself during its first frame, not while it is being added.
  Frames(1);
  EXPECT_FALSE(popupObject.activeSelf());
  EXPECT_NE(log.find("Going to Deactive Object"), std::string::npos);
  kits.admob.rewardedVideoLoaded = true;
  // Confirming works although the popup's object is already inactive, because the dispatcher
  // carries the request on.
  popup.ShowRewardedAd();
  Settle();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"admob.rewardedVideo.Show"}));
}

// ---- locked items ---------------------------------------------------------------------------

namespace {

struct LockFixture : RewardedFixture {
  ui::Button* item = nullptr;
  ui::Text* progress = nullptr;

  // A button (the item) with its lock object; returns the lock, enabled.
  DestroyableRewardedAdCaller_Qel& Lock(RewardedVideoType type, int videos) {
    GameObject& canvas = ui::CreateCanvas(world, "canvas");
    item = &ui::CreateButton(canvas, "item", "Item");
    progress = &ui::CreateText(canvas, "progress", "");
    // The object's name doubles as the preference key of its count: the tests read and write "Item
    // Lock".
    GameObject& lockObject = ui::CreateElement(item->gameObject(), "Item Lock").gameObject();
    // The lock is added while its object is inactive, so its fields are set before it wakes.
    // Activating the object afterwards starts it, and by the time Lock returns the item is shut
    // and the text reads "0/3".
    lockObject.SetActive(false);
    DestroyableRewardedAdCaller_Qel& lock = lockObject.AddComponent<DestroyableRewardedAdCaller_Qel>(
        [&](DestroyableRewardedAdCaller_Qel& l) {
          l.rewardedVideoType = type;
          l.unLockOnVideoCount = videos;
          l.textToShowCount = progress;
        });
    lockObject.SetActive(true);
    return lock;
  }
  // Looks at the item of the latest Lock call, since each call builds a new button and replaces
  // the pointer.
  bool ItemOpen() const { return item->enabled(); }
  // Destruction is deferred, so right after the unlocking video the lock still exists and is only
  // marked; a frame later the reference is empty. Either counts as gone.
  static bool LockGone(const Ref<DestroyableRewardedAdCaller_Qel>& lock) { return !lock || lock->IsDestroyPending(); }
};

}  // namespace

TEST_F(LockFixture, ThreeVideosOpenACountedLockAndLaterVisitsCountOn) {
  // Held through a Ref because the third video destroys the lock, after which a plain reference
  // could not be checked.
  const Ref<DestroyableRewardedAdCaller_Qel> lock(&Lock(RewardedVideoType::VideoCountUnlock, 3));
  EXPECT_FALSE(ItemOpen());
  EXPECT_EQ(progress->text(), "0/3");
  lock->VideoWatches();
  EXPECT_EQ(progress->text(), "1/3");
  EXPECT_FALSE(ItemOpen());
  lock->VideoWatches();
  lock->VideoWatches();
  EXPECT_TRUE(ItemOpen());
  EXPECT_TRUE(LockGone(lock));
  Frames(1);
  // The scene again: the item opens at once and the count goes on to 4.
  const Ref<DestroyableRewardedAdCaller_Qel> again(&Lock(RewardedVideoType::VideoCountUnlock, 3));
  EXPECT_TRUE(ItemOpen());
  // No video is watched on this visit: opening the lock again is what raised the stored 3 to 4.
  EXPECT_EQ(Preferences::GetInt("Item Lock", 0), 4);
}

// A count stored at the largest integer (a store edited by hand) stays there, and the item opens.
TEST_F(LockFixture, ACountAtTheLargestIntegerStaysThere) {
  Preferences::SetInt("Item Lock", std::numeric_limits<int>::max());
  DestroyableRewardedAdCaller_Qel& lock = Lock(RewardedVideoType::VideoCountUnlock, 3);
  // The stored count already meets the 3 needed, so the visit and this call each try to add one to
  // the largest integer. No frame runs in between, so the lock can still be called.
  lock.VideoWatches();
  EXPECT_EQ(Preferences::GetInt("Item Lock", 0), std::numeric_limits<int>::max());
  EXPECT_TRUE(ItemOpen());
}

TEST_F(LockFixture, PermanentStaysOpenAcrossARestartAndTemporaryLocksAgain) {
  const Ref<DestroyableRewardedAdCaller_Qel> permanent(&Lock(RewardedVideoType::PremanentUnlock, 1));
  permanent->VideoWatches();
  EXPECT_TRUE(ItemOpen());
  Frames(1);
  Preferences::UseFile({});  // the store closed and opened again, as after a restart
  Lock(RewardedVideoType::PremanentUnlock, 1);
  EXPECT_TRUE(ItemOpen());
  Frames(1);

  // Both kinds of lock use the same object name here, so the permanent unlock is wiped before the
  // temporary lock is tried.
  Preferences::DeleteAll();
  const Ref<DestroyableRewardedAdCaller_Qel> temporary(&Lock(RewardedVideoType::TempUnlock, 1));
  temporary->VideoWatches();
  EXPECT_TRUE(ItemOpen());
  Frames(1);
  Lock(RewardedVideoType::TempUnlock, 1);
  EXPECT_FALSE(ItemOpen()) << "nothing stored: locked again";
}

TEST_F(LockFixture, AFailedReloadLongAfterAFlowTellsTheItemsRequester) {
  DestroyableRewardedAdCaller_Qel& lock = Lock(RewardedVideoType::VideoCountUnlock, 1);
  kits.admob.rewardedVideoLoaded = true;
  lock.CallRewardedVideo();
  Settle();
  // The flow is long over, yet the lock is still the last requester and has to hear of a load that
  // fails now.
  Frames(100);
  kits.admob.FireRewardedVideo(&ads::RewardBasedVideoAd::failedToLoad, std::string("No fill"));
  ads::Kits::DeliverEvents();
  // The message reaches the item before the adapter's own toast.
  EXPECT_EQ(ToastText(), "Rewarded Video Ad Failed");
  // The adapter's toast is queued behind the item's, so neither message is lost.
  EXPECT_EQ(Toast::Waiting(), 1u);
}

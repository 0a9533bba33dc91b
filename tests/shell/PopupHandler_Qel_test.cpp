// The rate prompt's schedule over many starts, and rating stopping it.
#include "shell/PopupHandler_Qel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/services/AppInfo.h"
#include "platform/storage/Preferences.h"
#include "tests/shell/ShellTest.h"

using namespace plat;
using namespace Cobalune::Pottery;
using ::testing::ElementsAre;

namespace {

struct ShellRatePrompt : shelltest::ShellFixture {
  GameObject* prompt = nullptr;
  PopupHandler_Qel* handler = nullptr;

  // One start of the menu: a fresh world, the prompt hidden, the handler's first frame.
  void Start() {
    Restart();
    prompt = &Panel("prompt");
    handler = &world->CreateGameObject("handler").AddComponent<PopupHandler_Qel>([&](PopupHandler_Qel& p) { p.rateUsPopUp = prompt; });
    Frames(1);
  }
};

}  // namespace

TEST_F(ShellRatePrompt, ShowsOnEveryThirdStartUntilRatedThenNeverAgain) {
  for (int start = 1; start <= 9; ++start) {
    SCOPED_TRACE(start);
    Start();
    EXPECT_EQ(prompt->activeSelf(), start % 3 == 0);
    EXPECT_EQ(handler->ratePopupCount, start) << "the counter as read on this start";
    EXPECT_EQ(Preferences::GetInt("ratePopupCount", 0), start + 1);
  }

  handler->RateUs();  // on the 9th start, from the prompt
  EXPECT_EQ(Preferences::GetInt("AppRate", 0), 1);
  EXPECT_TRUE(prompt->activeSelf()) << "the prompt's own button binding hides it";
  EXPECT_THAT(Opened(), ElementsAre("https://play.google.com/store/apps/details?id=com.cobalune.pottery"));

  for (int start = 10; start <= 13; ++start) {
    SCOPED_TRACE(start);
    Start();
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_EQ(handler->ratePopupCount, 0) << "not even read";
    EXPECT_EQ(Preferences::GetInt("ratePopupCount", 0), 10) << "left as it was";
  }
}

TEST_F(ShellRatePrompt, OnlyAppRateOfOneStopsItAndStoredCountsNeverOverflow) {
  constexpr int kMost = std::numeric_limits<int>::max();
  struct Case {
    int appRate;
    int stored;  // 0: no count stored yet
    bool shown;
    int after;
  };
  const Case cases[] = {
      {1, 3, false, 3},                            // rated (by the prompt or the menu's rate button): untouched
      {2, 3, true, 4},                             // only 1 means rated
      {0, 0, false, 2},                            // a fresh installation's first start
      {0, 6, true, 7},  {0, kMost, false, kMost},  // 2147483647 is not a multiple of 3; the count stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "AppRate " << c.appRate << ", stored " << c.stored);
    Preferences::DeleteAll();
    Preferences::SetInt("AppRate", c.appRate);
    if (c.stored) Preferences::SetInt("ratePopupCount", c.stored);
    Start();
    EXPECT_EQ(prompt->activeSelf(), c.shown);
    EXPECT_EQ(Preferences::GetInt("ratePopupCount", 0), c.after);
  }
}

TEST_F(ShellRatePrompt, RatingRecordsAppRateWhetherOrNotTheStorePageOpens) {
  struct Case {
    const char* store;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"https://store.example", {"https://store.example/store/apps/details?id=org.example.pots"}},
      {"javascript:alert(1)//", {}},  // refused: nothing opens, the rating still counts
  };
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): kept to put back after the changes below
  const std::string store = AppInfo::StoreAddress(), package = AppInfo::PackageIdentifier();
  AppInfo::SetPackageIdentifier("org.example.pots");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    Preferences::DeleteAll();
    Url::ClearRecorded();
    AppInfo::SetStoreAddress(c.store);
    Start();
    handler->RateUs();
    EXPECT_EQ(Opened(), c.opened);
    EXPECT_EQ(Preferences::GetInt("AppRate", 0), 1);
  }
  AppInfo::SetStoreAddress(store);
  AppInfo::SetPackageIdentifier(package);
}

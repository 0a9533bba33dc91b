/*
 * Checks what purchases and shares do to the stored coins and unlock lists. Tests seed Preferences
 * where they need a starting state, call StaticScript or GeneralScript, then read the result back,
 * so the stored keys are the state both classes share. Messages caught in the fixture's log show
 * which damaged lists were reported. Each test that touches storage makes its TempDataFolder
 * before its World and its first write.
 */
#include "collection/StaticScript.h"

#include <gtest/gtest.h>

#include <limits>

#include "collection/GeneralScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Preferences.h"
#include "tests/CrashInChild.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using Cobalune::Pottery::StaticScript;

namespace {

struct ShopFixture : ::testing::Test {
  TempDataFolder folder;
  World world;
  StaticScript* shop = nullptr;
  std::string log;
  // Declared after log, which the callback appends to: the string must exist before a message can
  // arrive.
  int listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });

  void SetUp() override {
    Debug::SetEcho(false);
    shop = &world.CreateGameObject("shop").AddComponent<StaticScript>();
  }
  void TearDown() override { Debug::RemoveLogListener(listener); }  // it holds this fixture
};

}  // namespace

TEST_F(ShopFixture, ListsAreStoredAsBase64OfLittleEndianIntegers) {
  EXPECT_EQ(StaticScript::EncodeList({}), "AQ==");
  EXPECT_EQ(StaticScript::EncodeList({3, 7}), "AQMAAAAHAAAA");
  struct Case {
    const char* stored;
    std::vector<int32_t> read;
    bool logged;
  };
  // A stored list is one leading byte plus four per integer, so {3, 7} takes nine bytes and an
  // empty list one. "AQMAAA==" holds only four, an integer cut short; "AgMAAAA=" has the right
  // length for one integer and is still refused. Refused text reads as an empty list and is logged
  // by key.
  const Case cases[] = {
      {"AQMAAAAHAAAA", {3, 7}, false}, {"AQMAAA==", {}, true},    {"AgMAAAA=", {}, true}, {"AQ==", {}, false},
      {"not base64!", {}, true},       {"Af////8=", {-1}, false},
  };
  for (const Case& c : cases) {
    log.clear();
    Preferences::SetString("PaintingUnlockList", c.stored);
    EXPECT_EQ(StaticScript::GetPurchasedItemList(2), c.read) << c.stored;
    EXPECT_EQ(log.find("PaintingUnlockList") != std::string::npos, c.logged) << c.stored;
  }
  // An unknown family reads as no value, which differs from the empty list of a known one.
  EXPECT_FALSE(StaticScript::GetPurchasedItemList(7));
  StaticScript::SetPurchasedItemList({1}, 7);
  EXPECT_FALSE(Preferences::HasKey("VintageUnlockList"));
}

TEST_F(ShopFixture, BuyingOverADamagedListKeepsTheDamagedTextAside) {
  Preferences::SetInt("Coins", 500);
  // Two damaged texts in a row show that the second copy takes the next number instead of
  // overwriting the first.
  for (const char* damaged : {"AQMAAA==", "not base64!"}) {
    Preferences::SetString("AncientUnlockList", damaged);
    EXPECT_TRUE(shop->buyItem(2, 100, 3));
    EXPECT_EQ(StaticScript::GetPurchasedItemList(3), (std::vector<int32_t>{2}));
  }
  EXPECT_EQ(Preferences::GetString("AncientUnlockList.damaged-1"), "AQMAAA==");
  EXPECT_EQ(Preferences::GetString("AncientUnlockList.damaged-2"), "not base64!");
  EXPECT_NE(log.find("kept as AncientUnlockList.damaged-2"), std::string::npos) << log;
  EXPECT_TRUE(shop->buyItem(4, 100, 3));
  EXPECT_FALSE(Preferences::HasKey("AncientUnlockList.damaged-3")) << "a readable list is no damage";
}

TEST_F(ShopFixture, BuyingSpendsCoinsAndAppendsTheIndex) {
  Preferences::SetInt("Coins", 250);
  EXPECT_TRUE(shop->buyItem(4, 250, 2));
  // A price equal to the balance is accepted, 250 - 250 = 0; the default of -1 tells a stored 0
  // from a missing key.
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 0);
  Preferences::SetInt("Coins", 249);
  EXPECT_FALSE(shop->buyItem(4, 250, 2));
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 249);
  EXPECT_NE(log.find("Cant Buy Items"), std::string::npos);
  Preferences::SetInt("Coins", 500);
  EXPECT_TRUE(shop->buyItem(4, 100, 2));
  // Buying the same index again appends it again; duplicates are not merged.
  EXPECT_EQ(StaticScript::GetPurchasedItemList(2), (std::vector<int32_t>{4, 4}));
  // A family that does not exist costs nothing; a price below nothing (which would wrap the
  // balance past the largest) sells nothing.
  EXPECT_FALSE(shop->buyItem(1, 100, 9));
  EXPECT_FALSE(shop->buyItem(1, std::numeric_limits<int32_t>::min(), 2));
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 400);
  // Taking 100 from the smallest int would overflow, so the refusal must come before the
  // subtraction.
  Preferences::SetInt("Coins", std::numeric_limits<int>::min());  // a store edited by hand
  EXPECT_FALSE(shop->buyItem(1, 100, 2));
  EXPECT_EQ(Preferences::GetInt("Coins", 0), std::numeric_limits<int>::min());
}

// The coins and the unlock list are two keys: a crash between their writes once kept the coins
// spent and the design locked.
TEST_F(ShopFixture, ACrashMidPurchaseKeepsTheCoinsOrTheDesignNeverHalf) {
  Preferences::SetInt("Coins", 300);
  StaticScript::SetPurchasedItemList({1}, 2);
  // A half-done purchase would leave 50 coins and the list {1}; both keys must read as they did
  // before it.
  ASSERT_TRUE(CrashesAt("purchase: coins spent", [this] { shop->buyItem(4, 250, 2); }));
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 300);
  EXPECT_EQ(StaticScript::GetPurchasedItemList(2), (std::vector<int32_t>{1}));
}

TEST(ShareNames, HaveNoLeadingZeros) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* name;
  };
  // Without padding, different dates can share a name part: 1 November and 11 January 2026 both
  // give 2026111.
  const Case cases[] = {{2027, 3, 5, 9, 4, 7, "202735_947"},
                        {2026, 11, 1, 10, 2, 3, "2026111_1023"},
                        {2026, 1, 11, 0, 20, 3, "2026111_0203"}};
  for (const Case& c : cases) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2027 is 127 and 2.
    t.tm_year = c.year - 1900, t.tm_mon = c.month - 1, t.tm_mday = c.day;
    t.tm_hour = c.hour, t.tm_min = c.minute, t.tm_sec = c.second;
    EXPECT_EQ(Cobalune::Pottery::GeneralScript::DateTimeName(t), c.name);
  }
}

TEST(Sharing, TwoSharesAddTwoHundredCoinsAndReachTheShareSheet) {
  TempDataFolder folder;
  Debug::SetEcho(false);
  World world;
  Input::State().screen = {64, 48};
  auto& general = world.CreateGameObject("general").AddComponent<Cobalune::Pottery::GeneralScript>();
  world.StepFrame(1.0f / 60);
  // The record of shares can already hold entries from earlier tests, so only the growth is
  // compared.
  const size_t before = ShareSheet::Recorded().size();
  for (int i = 0; i < 2; ++i) {
    general.TakeScreenShot(nullptr, nullptr);
    for (int f = 0; f < 3; ++f) world.StepFrame(1.0f / 60);
  }
  // Restored before the checks, because a failing ASSERT leaves the test at once.
  Debug::SetEcho(true);
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 200);
  ASSERT_EQ(ShareSheet::Recorded().size(), before + 2);
  const auto& last = ShareSheet::Recorded().back();
  EXPECT_NE(last.path.find("Vantorro"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(last.path));
}

// Coins once wrapped past the largest balance; a share, like every other change, stops there.
TEST(Sharing, AShareOnTheLargestBalanceStopsThere) {
  TempDataFolder folder;
  Debug::SetEcho(false);
  World world;
  Input::State().screen = {64, 48};
  // A share adds 100, which from here would pass the largest int by 50.
  Preferences::SetInt("Coins", std::numeric_limits<int>::max() - 50);
  auto& general = world.CreateGameObject("general").AddComponent<Cobalune::Pottery::GeneralScript>();
  world.StepFrame(1.0f / 60);
  general.TakeScreenShot(nullptr, nullptr);
  for (int f = 0; f < 3; ++f) world.StepFrame(1.0f / 60);
  Debug::SetEcho(true);
  EXPECT_EQ(Preferences::GetInt("Coins", 0), std::numeric_limits<int>::max());
}

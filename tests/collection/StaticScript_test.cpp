#include "collection/StaticScript.h"

#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using Cobalune::Pottery::StaticScript;

namespace {

struct ShopFixture : ::testing::Test {
  TempDataFolder folder;
  World world;
  StaticScript* shop = nullptr;
  std::string log;
  int listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });

  void SetUp() override {
    Debug::SetEcho(false);
    shop = &world.CreateGameObject("shop").AddComponent<StaticScript>();
  }
  void TearDown() override {
    Debug::RemoveLogListener(listener);
    Debug::SetEcho(true);
  }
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
  const Case cases[] = {
      {"AQMAAAAHAAAA", {3, 7}, false}, {"AQMAAA==", {}, true},     {"AgMAAAA=", {}, true},
      {"AQ==", {}, false},             {"not base64!", {}, false}, {"Af////8=", {-1}, false},
  };
  for (const Case& c : cases) {
    log.clear();
    Preferences::SetString("PaintingUnlockList", c.stored);
    EXPECT_EQ(StaticScript::GetPurchasedItemList(2), c.read) << c.stored;
    EXPECT_EQ(log.find("PaintingUnlockList") != std::string::npos, c.logged) << c.stored;
  }
  EXPECT_FALSE(StaticScript::GetPurchasedItemList(7));
  StaticScript::SetPurchasedItemList({1}, 7);
  EXPECT_FALSE(Preferences::HasKey("VintageUnlockList"));
}

TEST_F(ShopFixture, BuyingSpendsCoinsAndAppendsTheIndex) {
  Preferences::SetInt("Coins", 250);
  EXPECT_TRUE(shop->buyItem(4, 250, 2));
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 0);
  Preferences::SetInt("Coins", 249);
  EXPECT_FALSE(shop->buyItem(4, 250, 2));
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 249);
  EXPECT_NE(log.find("Cant Buy Items"), std::string::npos);
  Preferences::SetInt("Coins", 500);
  EXPECT_TRUE(shop->buyItem(4, 100, 2));
  EXPECT_EQ(StaticScript::GetPurchasedItemList(2), (std::vector<int32_t>{4, 4}));
  // A family that does not exist costs nothing.
  EXPECT_FALSE(shop->buyItem(1, 100, 9));
  EXPECT_EQ(Preferences::GetInt("Coins", -1), 400);
}

#include "collection/GeneralScript.h"

TEST(ShareNames, HaveNoLeadingZeros) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* name;
  };
  const Case cases[] = {{2027, 3, 5, 9, 4, 7, "202735_947"}, {2026, 11, 1, 10, 2, 3, "2026111_1023"},
                        {2026, 1, 11, 0, 20, 3, "2026111_0203"}};
  for (const Case& c : cases) {
    std::tm t{};
    t.tm_year = c.year - 1900, t.tm_mon = c.month - 1, t.tm_mday = c.day;
    t.tm_hour = c.hour, t.tm_min = c.minute, t.tm_sec = c.second;
    EXPECT_EQ(Cobalune::Pottery::GeneralScript::DateTimeName(t), c.name);
  }
}

// The Orders mode played through the real frame loop with nothing drawn (the null backend, long
// frames): an order shaped by the script to three stars, its pot saved, progress kept across a
// restart, and free making untouched. What the order's screens look like is checked with every
// other scene's (SceneLayout_test).
#include <gtest/gtest.h>

#include "game/Scenes.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "tests/game/GameRun.h"

namespace {

// Widens the thin clay into the first order's cylinder on a 540 x 960 screen: two strokes to
// the right over every other ring (three at the foot), a frame for each step of the pointer.
std::string ShapeTheCylinder() {
  std::string script;
  for (int ring : {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 19}) {
    const std::string y = std::to_string(int(std::lround(690 - ring * 14.6)));
    for (int stroke = 0; stroke < (ring == 0 ? 3 : 2); ++stroke) {
      script += "press 280 " + y + "\n";
      for (int x = 290; x <= 370; x += 10) script += "move " + std::to_string(x) + " " + y + "\n";
      script += "release\n";
    }
  }
  return script;
}

plat::json::Document ReadDump(const TempDataFolder& folder) {
  const auto text = plat::Files::ReadText(folder.path.string() + "-dump.json");
  EXPECT_TRUE(text);
  return text ? plat::json::Document::parse(*text) : plat::json::Document::object();
}

// Nothing drawn, a quarter second a frame (RunGame's): the kiln's twelve seconds in fifty frames.
const std::vector<std::string> kNothingDrawn = {"--backend", "null", "--size", "540x960"};

TEST(OrderMode, AScriptedOrderEarnsThreeStarsOnceAndItsPotIsSaved) {
  TempDataFolder folder;
  Cobalune::Pottery::Scenes::RegisterScenarios();
  const std::string dump = folder.path.string() + "-dump.json";
  std::string log;
  const std::string play =
      "scene MainMenu\nwait 0.2\nclick \"Orders Button\"\nwait 0.2\nexpect-shown \"Order Card 1\"\n"
      "click \"Order Card 1\"\nwait 0.3\nexpect-shown \"Order Ghost\"\nexpect-shown \"Order Meter\"\n" +
      ShapeTheCylinder() +
      "wait 0.2\nclick \"Fire Button\"\nexpect-hidden \"Order Ghost\"\nwait 12.5\n"
      "click \"Deliver Button\"\nexpect-shown \"Order Result\"\n"
      "expect-pref Coins 60\nexpect-pref Order.plain-cylinder.stars 3\ndump " +
      dump +
      "\n"
      "click \"Order Result Confirm\"\nwait 1.5\nexpect-shown \"Make Button\"\nexpect-file CharacterData.txt\n";
  ASSERT_EQ(RunGame(folder, play, log, kNothingDrawn), 0) << log;
  const plat::json::Document order = ReadDump(folder)["order"];
  EXPECT_GE(order["score"].get<float>(), 92);
  EXPECT_EQ(order["coinsPaid"], 60);
  EXPECT_EQ(order["progress"][0]["stars"], 3);
  EXPECT_EQ(order["progress"][3]["open"], false) << "order 4 waits for a star in order 3";

  // After a restart: the stars are kept, a poor replay pays nothing and loses nothing, and the
  // menu's own pot is free making, with no order about it.
  log.clear();
  const std::string replay =
      "expect-pref Order.plain-cylinder.stars 3\norder 1\nwait 0.3\nclick \"Fire Button\"\nwait 12.5\n"
      "click \"Deliver Button\"\nexpect-pref Coins 60\nexpect-pref Order.plain-cylinder.stars 3\n"
      "dump " +
      dump +
      "\nclick \"Order Result Cancel\"\nwait 0.3\nexpect-shown \"Order Card 1\"\n"
      "scene MainMenu\nwait 0.2\nclick \"Make Button\"\nwait 0.3\nexpect-shown \"Fire Button\"\n"
      "expect-hidden \"Order Meter\"\nexpect-hidden \"Order Ghost\"\n";
  ASSERT_EQ(RunGame(folder, replay, log, kNothingDrawn), 0) << log;
  const plat::json::Document again = ReadDump(folder)["order"];
  EXPECT_LT(again["score"].get<float>(), 60);
  EXPECT_EQ(again["coinsPaid"], 0);
  EXPECT_FLOAT_EQ(again["progress"][0]["best"].get<float>(), order["progress"][0]["best"].get<float>());
  std::filesystem::remove(dump);
}

TEST(OrderMode, AnOrderThatIsNotOpenCannotBeStarted) {
  TempDataFolder folder;
  Cobalune::Pottery::Scenes::RegisterScenarios();
  std::string log;
  EXPECT_EQ(RunGame(folder, "order 4\n", log, kNothingDrawn), 1);
  EXPECT_NE(log.find("order 4 is not open yet"), std::string::npos) << log;
  log.clear();
  EXPECT_EQ(RunGame(folder, "scene OrderBoard\nwait 0.3\nclick \"Order Card 4\"\n", log, kNothingDrawn), 1);
  EXPECT_NE(log.find("not interactable"), std::string::npos) << log;
}

}  // namespace

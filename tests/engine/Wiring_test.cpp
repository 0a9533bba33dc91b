// The check of a scene's wiring: every missing piece is named, in the log at error level and in
// the error thrown, and a scene with every piece passes quietly.
#include "platform/engine/Wiring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace plat;

namespace {

class Lamp : public Component {};

class Switchboard : public Component, public Wired {
 public:
  Ref<GameObject> panel;
  std::vector<Ref<GameObject>> lights;
  Ref<GameObject> spare;  // may stay unset: not listed

  void ListWiring(Wiring& w) const override {
    w.Need("panel", panel);
    w.NeedEach("lights", lights, 2);
    w.NeedInScene<Lamp>("Lamp");
  }
};

// Lists its pieces in one call: a Ref, a pointer and a condition of its own.
class Lantern : public Component, public Wired {
 public:
  Ref<GameObject> wick;
  const Lamp* lamp = nullptr;
  bool fuelled = false;
  Ref<GameObject> glass;

  void ListWiring(Wiring& w) const override { w.Need({{"wick", wick}, {"lamp", lamp}, {"fuel", fuelled}, {"glass", glass}}); }
};

struct WiringFixture : ::testing::Test {
  World world;
  Switchboard* board = nullptr;
  void SetUp() override {
    Debug::SetEcho(false);
    board = &world.CreateGameObject("board").AddComponent<Switchboard>();
  }
  void TearDown() override { Debug::SetEcho(true); }
  void WireAll() {
    board->panel = &world.CreateGameObject("panel");
    board->lights = {&world.CreateGameObject("a"), &world.CreateGameObject("b")};
    world.CreateGameObject("lamp").AddComponent<Lamp>();
  }
};

}  // namespace

TEST_F(WiringFixture, EveryMissingPieceIsNamedInTheLogAndInTheError) {
  board->lights = {&world.CreateGameObject("a")};
  world.Destroy(*board->lights[0]);
  world.StepFrame(0.1f);  // gone: its Ref reads null
  std::vector<std::string> errors;
  const int listener = Debug::AddLogListener([&](LogType type, std::string_view m) {
    if (type == LogType::Error) errors.emplace_back(m);
  });
  std::string thrown;
  try {
    CheckWiring(world, "Test Scene");
  } catch (const MissingWiring& e) {
    thrown = e.what();
  }
  Debug::RemoveLogListener(listener);
  const std::vector<std::string> expected = {"Switchboard on 'board': panel", "Switchboard on 'board': lights (2 or more)",
                                             "Switchboard on 'board': lights[0]", "Switchboard on 'board': a Lamp in the scene"};
  EXPECT_EQ(MissingPieces(world), expected);
  ASSERT_EQ(errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(errors[i], "The scene Test Scene is missing " + expected[i]);
    EXPECT_NE(thrown.find(expected[i]), std::string::npos) << thrown;
  }
}

TEST_F(WiringFixture, AWiredSceneIsCheckedQuietly) {
  WireAll();
  EXPECT_NO_THROW(CheckWiring(world, "Test Scene"));
  EXPECT_TRUE(MissingPieces(world).empty());
}

// The check runs as the last step of a scene's build, so the load reports it.
TEST_F(WiringFixture, ASceneLoadReportsTheCheckThatFails) {
  std::string log;
  const int listener = Debug::AddLogListener([&](LogType type, std::string_view m) {
    if (type == LogType::Exception) log += std::string(m) + "\n";
  });
  world.RegisterScene("Unwired", [](World& w) {
    w.CreateGameObject("board").AddComponent<Switchboard>();
    CheckWiring(w, "Unwired");
  });
  EXPECT_TRUE(world.LoadSceneNow("Unwired"));
  Debug::RemoveLogListener(listener);
  EXPECT_NE(log.find("the scene Unwired is built without Switchboard on 'board': panel"), std::string::npos) << log;
}

// A list names each missing piece as one call a piece would, in the list's order, and passes the
// pieces that are there whatever their kind.
TEST_F(WiringFixture, AListOfPiecesReportsTheMissingOnesInItsOrder) {
  WireAll();
  Lantern& lantern = world.CreateGameObject("lantern").AddComponent<Lantern>();
  lantern.glass = &world.CreateGameObject("glass");
  EXPECT_EQ(MissingPieces(world),
            (std::vector<std::string>{"Lantern on 'lantern': wick", "Lantern on 'lantern': lamp", "Lantern on 'lantern': fuel"}));
  lantern.wick = &world.CreateGameObject("wick");
  lantern.lamp = world.Find("lamp")->GetComponent<Lamp>();
  lantern.fuelled = true;
  world.Destroy(*lantern.glass);
  world.StepFrame(0.1f);  // gone: its Ref reads null
  EXPECT_EQ(MissingPieces(world), (std::vector<std::string>{"Lantern on 'lantern': glass"}));
}

#include "pottery/CanvasController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;
using Cobalune::Pottery::Demo::CanvasController;

namespace {

struct ScreensFixture : ::testing::Test {
  World world;
  std::vector<GameObject*> screens;
  CanvasController* controller = nullptr;
  std::string log;
  int listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });

  void SetUp() override {
    Debug::SetEcho(false);
    for (int i = 0; i < 4; ++i) screens.push_back(&world.CreateGameObject("screen " + std::to_string(i)));
    controller = &world.CreateGameObject("canvas").AddComponent<CanvasController>([&](CanvasController& c) {
      c._defaultElement = 0;
      for (GameObject* s : screens) c._canvasElements.push_back(s);
    });
    world.StepFrame(0.02f);  // the first frame shows the default screen
  }
  void TearDown() override {
    Debug::SetEcho(true);
    Debug::RemoveLogListener(listener);
  }

  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const GameObject* s : screens) shown.push_back(s->activeSelf());
    return shown;
  }
  std::vector<int32_t> History() const {
    std::stack<int32_t> copy = controller->history();
    std::vector<int32_t> bottomFirst(copy.size());
    for (size_t i = copy.size(); i-- > 0; copy.pop()) bottomFirst[i] = copy.top();
    return bottomFirst;
  }
};

}  // namespace

TEST_F(ScreensFixture, TheFirstFrameShowsOnlyTheDefaultScreen) {
  EXPECT_EQ(CanvasController::Instance.get(), controller);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(History(), (std::vector<int32_t>{0}));
}

TEST_F(ScreensFixture, BackShowsThePreviousScreenAndRewritesTheHistory) {
  controller->ShowElement(1);
  controller->ShowElement(2);
  controller->Back();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(History(), (std::vector<int32_t>{0, 1}));
}

TEST_F(ScreensFixture, AnOutOfRangeScreenHidesAllAndStaysInTheHistory) {
  for (const int32_t index : {4, -1}) {
    log.clear();
    controller->ShowElement(index);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false})) << index;
    EXPECT_NE(log.find("out of range"), std::string::npos) << index;
  }
  EXPECT_EQ(History(), (std::vector<int32_t>{0, 4, -1}));
}

TEST_F(ScreensFixture, BackWithoutAnEarlierScreenLogsAndChangesNothingShown) {
  controller->Back();
  EXPECT_NE(log.find("no earlier screen"), std::string::npos);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(History().empty());
}

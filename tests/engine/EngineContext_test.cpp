#include "platform/engine/EngineContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Scenario.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/services/Toast.h"
#include "platform/ui/Builders.h"

using namespace plat;

namespace {

struct Counter {
  int value = 0;
};

}  // namespace

// A world belongs to its context and resets nothing there: time goes on across worlds, input and
// the random source are left as they were.
TEST(EngineContext, AWorldResetsNothingOfItsContext) {
  EngineContext context(11);
  Input::State().screen = {320, 200};
  {
    World first;
    first.StepFrame(0.5f);
  }
  const float drawn = Random::value();
  World second;
  EXPECT_EQ(Input::State().screen.width, 320);
  EXPECT_DOUBLE_EQ(Time::time(), 0.5);
  Random::Seed(11);
  EXPECT_EQ(Random::value(), drawn) << "the second world did not reseed the source";
}

// A context made inside another starts afresh and, once gone, gives the outer one back whole.
TEST(EngineContext, ANewContextStartsAfreshAndTheOuterOneComesBack) {
  EngineContext outer;
  Toast::Show("outer");
  outer.Slot<Counter>().value = 3;
  World world;
  world.StepFrame(0.25f);
  {
    EngineContext inner;
    EXPECT_EQ(&EngineContext::Current(), &inner);
    EXPECT_EQ(inner.Slot<Counter>().value, 0);
    EXPECT_FALSE(Toast::Current());
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_DOUBLE_EQ(Time::time(), 0);
  }
  EXPECT_EQ(&EngineContext::Current(), &outer);
  EXPECT_EQ(outer.Slot<Counter>().value, 3);
  ASSERT_TRUE(Toast::Current());
  EXPECT_EQ(Toast::Current()->text, "outer");
  EXPECT_EQ(World::CurrentOrNull(), &world);
  EXPECT_DOUBLE_EQ(Time::time(), 0.25);
}

// The GUI's pass state, the UI builders' style and the game's built-in scripts are the
// context's: set in one, a new one starts from the defaults, and the outer one keeps its own.
TEST(EngineContext, GuiStateUiStyleAndBuiltInScriptsAreTheContexts) {
  EngineContext outer;
  const gui::GUISkin skin;
  gui::GUI::color() = Color(1, 0, 0, 1);
  gui::GUI::enabled() = false;
  gui::GUI::changed() = true;
  gui::GUI::tooltip() = "outer";
  gui::GUI::skin() = &skin;
  ui::Style::current().clickSound = "click";
  Scenario::RegisterBuiltIn("outer", "frames 1\n");
  {
    EngineContext inner;
    EXPECT_EQ(gui::GUI::color(), Color::White());
    EXPECT_TRUE(gui::GUI::enabled());
    EXPECT_FALSE(gui::GUI::changed());
    EXPECT_EQ(gui::GUI::tooltip(), "");
    EXPECT_EQ(gui::GUI::skin(), nullptr);
    EXPECT_EQ(ui::Style::current().clickSound, "");
    std::string error;
    EXPECT_FALSE(Scenario::BuiltIn("outer", error));
  }
  EXPECT_EQ(gui::GUI::color(), Color(1, 0, 0, 1));
  EXPECT_FALSE(gui::GUI::enabled());
  EXPECT_EQ(gui::GUI::tooltip(), "outer");
  EXPECT_EQ(gui::GUI::skin(), &skin);
  EXPECT_EQ(ui::Style::current().clickSound, "click");
  std::string error;
  EXPECT_TRUE(Scenario::BuiltIn("outer", error)) << error;
}

// Two contexts seeded alike draw alike: the seeded source is the context's, not the process's.
TEST(EngineContext, TheRandomSourceIsTheContexts) {
  std::vector<float> drawn[2];
  for (auto& numbers : drawn) {
    EngineContext context(42);
    for (int i = 0; i < 4; ++i) numbers.push_back(Random::value());
  }
  EXPECT_EQ(drawn[0], drawn[1]);
}

// Slots go newest first, so a later service may use an earlier one's state while it goes.
TEST(EngineContext, SlotsAreTornDownNewestFirst) {
  std::vector<std::string> order;
  struct Noting {
    std::vector<std::string>* order = nullptr;
    std::string name;
    ~Noting() {
      if (order) order->push_back(name);
    }
  };
  struct First : Noting {};
  struct Second : Noting {};
  {
    EngineContext context;
    context.Slot<First>() = First{{&order, "first"}};
    context.Slot<Second>() = Second{{&order, "second"}};
    order.clear();  // the temporaries of the assignments
  }
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST(EngineContext, FrameStepsRunInTheOrderTheyWereAdded) {
  FrameSteps steps;
  std::vector<std::string> ran;
  for (const char* name : {"input", "world", "toasts"}) steps.Add(name, [&ran, name](float) { ran.push_back(name); });
  steps.Run(0.1f);
  EXPECT_EQ(ran, (std::vector<std::string>{"input", "world", "toasts"}));
  EXPECT_EQ(steps.Names(), ran);
}

#include "platform/services/Toast.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/DrawList.h"

using namespace plat;

namespace {

constexpr float kToastFrame = 0.125f;  // exact in binary, so the sums land on the boundaries

struct ToastTest : ::testing::Test {
  static void Run(float seconds) {
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the frames add up as the game's clock does
    for (float t = 0; t < seconds; t += kToastFrame) Toast::Step(kToastFrame);
  }
  static std::string Text() { return Toast::Current() ? std::string(Toast::Current()->text) : "(none)"; }
};

}  // namespace

TEST_F(ToastTest, ShowsEachInTurnForItsTime) {
  EXPECT_FALSE(Toast::Current());
  Toast::Show("Saved");
  Toast::Show("Sold for 120 coins");
  EXPECT_EQ(Text(), "Saved");
  EXPECT_EQ(Toast::Waiting(), 1u);

  Run(Toast::kSeconds - kToastFrame);
  EXPECT_EQ(Text(), "Saved");
  Toast::Step(kToastFrame);
  EXPECT_EQ(Text(), "Sold for 120 coins");
  EXPECT_EQ(Toast::Waiting(), 0u);
  Run(Toast::kSeconds);
  EXPECT_FALSE(Toast::Current());
  Toast::Step(kToastFrame);  // nothing to do
  EXPECT_FALSE(Toast::Current());
}

TEST_F(ToastTest, FadesInAndOut) {
  Toast::Show("Saved");
  EXPECT_FLOAT_EQ(Toast::Current()->opacity, 0);
  Toast::Step(Toast::kFadeSeconds / 2);
  EXPECT_FLOAT_EQ(Toast::Current()->opacity, 0.5f);
  Toast::Step(Toast::kFadeSeconds);
  EXPECT_FLOAT_EQ(Toast::Current()->opacity, 1);
  Toast::Step(Toast::kSeconds - 2 * Toast::kFadeSeconds);  // half way through the fade out
  EXPECT_FLOAT_EQ(Toast::Current()->opacity, 0.5f);
}

TEST_F(ToastTest, DrawsAPillNearTheBottomWithTheTextInside) {
  DrawList list;
  Toast::Draw(list, 540, 960);
  EXPECT_TRUE(list.empty());  // nothing shown

  for (const char* text : {"Saved", "A much longer message that would not fit on one line of a narrow phone screen"}) {
    Toast::Clear();
    Toast::Show(text);
    Run(1);
    list.Clear();
    Toast::Draw(list, 540, 960);
    ASSERT_FALSE(list.empty()) << text;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    bool dark = false, white = false;
    for (const DrawVertex& v : list.vertices()) {
      minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
      minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
      dark |= v.color.r < 60 && v.color.a > 100 && v.color.a < 255;
      white |= v.color.r == 255 && v.color.g == 255 && v.color.a == 255;
    }
    EXPECT_TRUE(dark && white) << text;
    EXPECT_NEAR((minX + maxX) / 2, 270, 2) << text;  // centred
    EXPECT_GE(minX, 0) << text;
    EXPECT_LE(maxX, 540) << text;
    EXPECT_GT(minY, 0) << text;
    EXPECT_LT(maxY, 960 / 4) << text;  // near the bottom
  }
}

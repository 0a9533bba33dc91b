#include "platform/services/Toast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"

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

namespace {

constexpr std::string_view kExported = "Saved pot_0123456789abcdef0123456789abcdef.stl in /root/Documents/Pottery";

// The tallest glyph's quad among the white (text) quads of `list`.
float TallestGlyph(const DrawList& list) {
  float tallest = 0;
  const auto& v = list.vertices();
  for (size_t quad = 0; quad + 3 < v.size(); quad += 4) {
    if (v[quad].color.r != 255) continue;
    tallest = std::max(tallest,
                       std::max(v[quad].position.y, v[quad + 2].position.y) - std::min(v[quad].position.y, v[quad + 2].position.y));
  }
  return tallest;
}

}  // namespace

// A long text is wrapped, never shrunk onto one line until it cannot be read; the box grows to
// hold its lines, each centred inside it.
TEST_F(ToastTest, WrapsALongTextOntoAFewLinesAtAReadableSize) {
  struct Case {
    std::string_view text;
    Screen screen;
    size_t lines;  // 0: any number up to the most
  };
  const Case cases[] = {
      {"Saved to your collection", {540, 960}, 1},
      {"Saved to your collection", {1920, 1080}, 1},
      {"Your coins and settings cannot be read; nothing is saved in this run", {540, 960}, 2},
      {kExported, {540, 960}, 0},
      {kExported, {1280, 720}, 1},
      {kExported, {320, 480}, 0},
      {std::string_view("A message far too long for three lines of a small phone screen at the smallest size that still "
                        "reads well, which is cut short at the end of its last line rather than drawn any smaller"),
       {320, 480},
       3},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.text) + " at " + std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    const Toast::Layout layout = Toast::LayOut(c.text, c.screen.width, c.screen.height, {});
    ASSERT_FALSE(layout.lines.empty()) << where;
    if (c.lines > 0) {
      EXPECT_EQ(layout.lines.size(), c.lines) << where;
    }
    EXPECT_GE(layout.lines.size(), c.text.size() > 60 && c.screen.width < 600 ? 2u : 1u) << where;
    EXPECT_LE(layout.lines.size(), Toast::kMaxLines) << where;
    EXPECT_GE(layout.textSize, Toast::kMinTextSize) << where;
    const Rect& box = layout.box;
    EXPECT_GE(box.x, 0) << where;
    EXPECT_LE(box.xMax(), float(c.screen.width)) << where;
    EXPECT_NEAR(box.center().x, float(c.screen.width) / 2, 1) << where;
    for (const std::string& line : layout.lines) {
      EXPECT_LE(Font::Default()->MeasureWidth(line, layout.textSize), box.width - 2 * layout.textSize + 0.5f) << where << ": " << line;
    }
    const Font::LineMetrics m = Font::Default()->Metrics(layout.textSize);
    EXPECT_GE(box.height, float(layout.lines.size() - 1) * m.lineHeight + m.ascent + m.descent) << where;
  }
}

// What is drawn is what LayOut says: the box where it places it, the text no smaller than the
// smallest size that reads.
TEST_F(ToastTest, DrawsItsTextAtTheSizeAndPlaceItIsLaidOutWith) {
  Assets::SetDirectory(POTTERY_ASSETS);  // the box's rounded corners
  const Rect button{100, 80, 340, 70};   // over the usual place
  Toast::Show(std::string(kExported));
  Run(1);
  DrawList list;
  Toast::Draw(list, 540, 960, {&button, 1});
  const Toast::Layout layout = Toast::LayOut(kExported, 540, 960, {&button, 1});
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const DrawVertex& v : list.vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  EXPECT_NEAR(lo.x, layout.box.x, 0.5f);
  EXPECT_NEAR(lo.y, layout.box.y, 0.5f);
  EXPECT_NEAR(hi.x, layout.box.xMax(), 0.5f);
  EXPECT_NEAR(hi.y, layout.box.yMax(), 0.5f);
  EXPECT_FALSE(layout.box.Overlaps(button));

  DrawList smallest;
  Font::Default()->AddLine(smallest, {0, 0}, kExported, Toast::kMinTextSize, {255, 255, 255, 255});
  EXPECT_GE(TallestGlyph(list), TallestGlyph(smallest)) << "drawn smaller than reads well";
}

// Where the usual place, a tenth of the screen's height from the bottom, would cover a control,
// the toast goes to the clear place nearest to it, just above or below a control; with none
// clear, it stays where it always was.
TEST_F(ToastTest, KeepsClearOfTheControlsItIsGiven) {
  constexpr float kUsual = 96;  // a tenth of 960
  struct Case {
    const char* what;
    std::vector<Rect> controls;
    float bottom;  // where the box's bottom lands
    bool clear;
  };
  const Toast::Layout free = Toast::LayOut("Saved", 540, 960, {});
  const float gap = free.textSize * 0.5f, height = free.box.height;
  const Case cases[] = {
      {"nothing in the way", {}, kUsual, true},
      {"controls beside it", {{0, 90, 150, 60}, {400, 90, 140, 60}}, kUsual, true},
      {"a button bar over it", {{20, 20, 500, 100}}, 120 + gap, true},
      {"a button nearer above than below", {{100, 90, 340, 210}}, 90 - gap - height, true},
      {"controls up to the top bar", {{0, 0, 540, 700}, {0, 900, 540, 60}}, 700 + gap, true},
      {"no room anywhere", {{0, 0, 540, 120}, {0, 130, 540, 820}}, kUsual, false},
  };
  for (const Case& c : cases) {
    const Rect box = Toast::LayOut("Saved", 540, 960, c.controls).box;
    EXPECT_NEAR(box.y, c.bottom, 0.01f) << c.what;
    EXPECT_EQ(box.width, free.box.width) << c.what;
    EXPECT_GE(box.y, 0) << c.what;
    EXPECT_LE(box.yMax(), 960) << c.what;
    EXPECT_EQ(std::none_of(c.controls.begin(), c.controls.end(), [&](const Rect& r) { return box.Overlaps(r); }), c.clear) << c.what;
  }
}

/*
 * Checks how a Text breaks its string into lines and where it draws the glyphs. The wrapping tests
 * ask for lines directly, at widths measured with the same font, so they hold for any glyph
 * widths. The drawing tests go through the canvas and compare the vertices with the element's
 * rectangle, its alignment and the box the text says it draws in. The default font must load, or
 * the setup stops each test.
 */
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/UiTest.h"

using namespace plat;
using namespace plat::ui;

namespace {

// The glyph size in screen pixels given to the font for measuring and breaking.
constexpr float kPixels = 20;

struct TextTest : UiTest {
  Font* font = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    font = Font::Default();
    ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
  }
  std::vector<std::string> LinesOf(Text& text, float width) {
    std::vector<std::string> lines;
    // Each line is a pair of offsets into the text, end exclusive; the space or newline at a break
    // belongs to neither line.
    for (const auto& [begin, end] : text.Lines(*font, kPixels, width)) lines.push_back(text.text().substr(begin, end - begin));
    return lines;
  }
};

Rect Bounds(const DrawList& list) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const DrawVertex& v : list.vertices()) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

TEST_F(TextTest, WrapsAtWordBoundariesToTheWidth) {
  struct Case {
    const char* text;
    const char* widthOf;  // the width allowed is this text's
    bool wrap;
    std::vector<std::string> lines;
  };
  // A line break in the text holds at any width, and a trailing one opens an empty last line.
  // Empty text still has one line, so there are never zero.
  const Case cases[] = {
      {"the clay turns slowly", "the clay", true, {"the clay", "turns", "slowly"}},
      {"the clay turns slowly", "the clay turns slowly", true, {"the clay turns slowly"}},  // fits exactly
      {"a glazing b", "a b", true, {"a", "glazing", "b"}},                                  // too wide for any line, kept whole
      {"kiln\nfire", "kiln fire kiln fire", true, {"kiln", "fire"}},
      {"a\n\nb\n", "a b", true, {"a", "", "b", ""}},
      {"one two\nthree four", "three", true, {"one", "two", "three", "four"}},
      {"the clay turns slowly", "the", false, {"the clay turns slowly"}},
      {"", "a", true, {""}},
  };
  for (const Case& c : cases) {
    Text& text = CreateText(*canvas, "Text", c.text);
    text.wrap = c.wrap;
    EXPECT_EQ(LinesOf(text, font->MeasureWidth(c.widthOf, kPixels)), c.lines) << c.text << " / " << c.widthOf;
  }
}

TEST_F(TextTest, LinesAreBrokenAgainWhenTheTextOrWidthChanges) {
  Text& text = CreateText(*canvas, "Text", "wet clay");
  const float narrow = font->MeasureWidth("clay", kPixels);
  // One object is asked again and again, with the width going back and forth and the text replaced
  // between. Lines remembered from an earlier call without regard to either would show up here as
  // a wrong list.
  EXPECT_EQ(LinesOf(text, narrow), (std::vector<std::string>{"wet", "clay"}));
  EXPECT_EQ(LinesOf(text, 1000), (std::vector<std::string>{"wet clay"}));
  text.SetText("dry clay pot");
  EXPECT_EQ(LinesOf(text, 1000), (std::vector<std::string>{"dry clay pot"}));
  EXPECT_EQ(LinesOf(text, narrow), (std::vector<std::string>{"dry", "clay", "pot"}));
}

TEST_F(TextTest, DrawsInsideItsRectangleAtItsAlignment) {
  // The size is in layout units, so twice kPixels comes to kPixels on this half-scale screen.
  Text& text = CreateText(*canvas, "Text", "Pot", 2 * kPixels);
  Centre(text, {800, 400});  // 400 x 200 pixels from (70, 380)
  const Rect r = text.rectTransform()->ScreenRect();
  constexpr float kEdge = 6;  // glyph bearings and the space above capitals
  for (int a = 0; a < 9; ++a) {
    // The nine anchors run row by row from the top left: a % 3 is the column and a / 3 the row, so
    // 5 is middle right.
    text.alignment = TextAnchor(a);
    DrawList list;
    Canvas::DrawAll(list);
    ASSERT_FALSE(list.empty());
    EXPECT_NE(list.commands()[0].texture, nullptr) << "glyphs come from the font atlas";
    const Rect b = Bounds(list);
    EXPECT_TRUE(b.x >= r.x && b.xMax() <= r.xMax() && b.y >= r.y && b.yMax() <= r.yMax()) << a;
    // How far the glyphs sit from the side they are aligned to: left, centre, right; top, middle, bottom.
    const float offX[] = {b.x - r.x, b.center().x - r.center().x, b.xMax() - r.xMax()};
    // Screen y grows upwards, so the top row compares the yMax sides and the bottom row the y
    // sides.
    const float offY[] = {b.yMax() - r.yMax(), b.center().y - r.center().y, b.y - r.y};
    EXPECT_NEAR(offX[a % 3], 0, a % 3 == 1 ? 2 : kEdge) << a;
    EXPECT_NEAR(offY[a / 3], 0, a / 3 == 1 ? 3 : kEdge) << a;
    // The box said to be drawn holds the glyphs drawn, and no more than a bearing around them.
    const Rect said = text.DrawnBox(ScreenFrameOf(text.gameObject()));
    // One pixel of slack on each side; the next two checks bound the box from above, so a box as
    // large as the whole element would fail.
    EXPECT_TRUE(b.x >= said.x - 1 && b.xMax() <= said.xMax() + 1 && b.y >= said.y - 1 && b.yMax() <= said.yMax() + 1) << a;
    EXPECT_LT(said.width, b.width + kEdge) << a;
    EXPECT_LT(said.height, b.height + 2 * kEdge) << a;
  }
}

TEST_F(TextTest, DrawsNothingWhenTransparentOrEmpty) {
  Text& text = CreateText(*canvas, "Text", "Pot");
  text.color.a = 0;
  DrawList list;
  Canvas::DrawAll(list);
  EXPECT_TRUE(list.empty());
  text.color.a = 1;
  text.SetText("");
  // The list needs no clearing between these steps, since each check before has found it empty.
  Canvas::DrawAll(list);
  EXPECT_TRUE(list.empty());
  text.showCaret = true;  // an empty field being typed in still shows its caret
  Canvas::DrawAll(list);
  EXPECT_FALSE(list.empty());
}

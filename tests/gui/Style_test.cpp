/*
 * Measures content with a style, picks the look for a control state, looks styles up in a skin and
 * samples the default skin's textures. The cases call the style and skin code directly, with no
 * world, screen or pointer. They share a fixture that skips a case when there is no default font,
 * including the cases that measure no text. Expected sizes are built from the font's own metrics,
 * so they hold no fixed text widths.
 */
#include "platform/gui/Style.h"

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"

namespace plat::gui {
namespace {

struct GuiStyle : ::testing::Test {
  void SetUp() override {
    if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  // The four paddings differ so that a mixed-up side shows: 3 + 5 adds 8 to a width and 2 + 4 adds
  // 6 to a height, the sums the size checks use.
  static GUIStyle Plain() {
    GUIStyle s;
    s.fontSize = 12;
    s.padding = {3, 5, 2, 4};
    return s;
  }
};

TEST_F(GuiStyle, CalcSizeIsOneLineOfTextAndTheImageWithThePadding) {
  GUIStyle style = Plain();
  Font& font = *Font::Default();
  const float word = font.MeasureWidth("Hello", 12), line = font.Metrics(12).lineHeight;
  Texture2D icon(10, 30);

  EXPECT_EQ(style.CalcSize(Content("Hello")), Vector2(word + 8, line + 6));
  EXPECT_EQ(style.CalcSize(Content("Hello\nHello")), Vector2(word + 8, 2 * line + 6));
  EXPECT_EQ(style.CalcSize(Content("")), Vector2(8, 6));
  const Vector2 withIcon = style.CalcSize(Content("Hello", &icon));
  EXPECT_GT(withIcon.x, word + 10 + 8);  // image, a gap, the text
  EXPECT_EQ(withIcon.y, 30 + 6);         // the taller of the two
  style.imagePosition = ImagePosition::ImageOnly;
  // With the text left out, no gap is added either: 10 + 8 wide and 30 + 6 high.
  EXPECT_EQ(style.CalcSize(Content("Hello", &icon)), Vector2(18, 36));
  // A fixed width replaces the whole measured width, so the padding is not added to the 50.
  style.fixedWidth = 50;
  EXPECT_EQ(style.CalcSize(Content("Hello")).x, 50);
}

TEST_F(GuiStyle, CalcHeightGrowsAsTheWidthNarrows) {
  GUIStyle style = Plain();
  style.wordWrap = true;
  const GUIContent tip = Content("Maximum Custom Colors Reached");
  const float line = style.LineHeight();
  EXPECT_EQ(style.CalcHeight(tip, 1000), line + 6);
  float previous = 0;
  // Widths must run from wide to narrow, and 60 must stay last, because the check after the loop
  // reads the height left in previous. Equal heights pass, since a narrower width need not add a
  // line.
  for (const float width : {1000.0f, 150.0f, 90.0f, 60.0f}) {
    const float height = style.CalcHeight(tip, width);
    EXPECT_GE(height, previous) << width;
    previous = height;
  }
  EXPECT_EQ(previous, 4 * line + 6);  // a word a line
  style.wordWrap = false;
  EXPECT_EQ(style.CalcHeight(tip, 60), line + 6);
}

TEST_F(GuiStyle, AStateWithoutABackgroundIsDrawnAsTheNormalOne) {
  Texture2D normal(4, 4), hover(4, 4), onNormal(4, 4);
  GUIStyle style;
  style.normal = {&normal, Color::Black()};
  style.hover = {&hover, Color::White()};
  style.onNormal = {&onNormal, Color::Black()};
  style.active.textColor = Color::White();  // no background: normal all the same
  struct Case {
    DrawState state;
    const Texture2D* expected;
  };
  // With hover and on together, the fallback stays among the "on" looks: it gives onNormal,
  // although hover has a background of its own.
  const Case cases[] = {
      {{}, &normal},
      {{.hover = true}, &hover},
      {{.active = true}, &normal},
      {{.hover = true, .on = true}, &onNormal},
      {{.on = true}, &onNormal},
  };
  for (const Case& c : cases) EXPECT_EQ(style.StateFor(c.state).background, c.expected);
  // The fallback takes the whole look, so the white text colour set on active is ignored too.
  EXPECT_EQ(style.StateFor({.active = true}).textColor, Color::Black());
}

TEST_F(GuiStyle, SkinsFindStylesByNameAndKeepAddedOnes) {
  // A copy, so added styles stay out of the shared default skin, and lookups must point into this
  // copy.
  GUISkin skin = DefaultSkin();
  EXPECT_EQ(skin.FindStyle("label"), &skin.label);
  EXPECT_EQ(skin.FindStyle("TextField"), &skin.textField);
  EXPECT_EQ(skin.FindStyle("verticalScrollbarThumb"), &skin.verticalScrollbarThumb);
  EXPECT_EQ(skin.FindStyle("nothing"), nullptr);

  GUIStyle tip = skin.label;
  tip.name = "ToolTip";
  GUIStyle& added = skin.AddStyle(tip);
  // Enough additions to make a plain growing array move its elements, which would leave the
  // reference in added dangling.
  for (int i = 0; i < 40; ++i) skin.AddStyle(NamedStyle("extra" + std::to_string(i)));
  EXPECT_EQ(skin.FindStyle("tooltip"), &added);  // still where it was
  tip.fontSize = 20;
  skin.AddStyle(tip);  // same name: replaced
  EXPECT_EQ(skin.FindStyle("ToolTip")->fontSize, 20);
  // ToolTip plus the 40 extras; adding ToolTip again made no second entry.
  EXPECT_EQ(skin.customStyles.size(), 41u);
}

TEST_F(GuiStyle, TheDefaultSkinsBackgroundsAreRoundedWithSoftEdges) {
  const GUISkin& skin = DefaultSkin();
  for (const GUIStyle* style : {&skin.box, &skin.button, &skin.textField, &skin.window, &skin.horizontalSlider}) {
    const Texture2D* t = style->normal.background;
    ASSERT_NE(t, nullptr) << style->name;
    const int w = t->width(), h = t->height();
    EXPECT_LT(t->GetPixel(0, 0).a, 0.3f) << style->name;       // a rounded corner
    EXPECT_EQ(t->GetPixel(w / 2, h / 2).a, 1) << style->name;  // a solid middle
    EXPECT_EQ(t->GetPixel(w / 2, 0).a, 1) << style->name;      // a straight edge, to the last row
    EXPECT_GE(style->border.horizontal(), 6) << style->name;   // corners survive stretching
  }
  // These compare texture pointers, not pixels: each state needs its own texture.
  EXPECT_NE(skin.button.hover.background, skin.button.normal.background);
  EXPECT_NE(skin.button.active.background, skin.button.normal.background);
  EXPECT_NE(skin.textField.focused.background, skin.textField.normal.background);
}

}  // namespace
}  // namespace plat::gui

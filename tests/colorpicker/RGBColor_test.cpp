/*
 * Pins the arithmetic of the colour records: HSV to RGB and back, and RGB to hex text and back.
 * Tables feed edge values through each conversion, including hues and channels outside the usual
 * range, because results are not clamped to 0..1. Alpha takes no part in the hex text, so the
 * tests set it apart and check that it survives.
 */
#include "colorpicker/RGBColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Cobalune::Pottery::HSVColor;
using Cobalune::Pottery::RGBColor;

namespace {

void ExpectChannels(const RGBColor& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

TEST(ColorRecords, ConstructorsAndEngineColours) {
  RGBColor none;
  ExpectChannels(none, 0, 0, 0, 1);
  EXPECT_EQ(none.tellurColor(), (plat::Color{0, 0, 0, 0}));
  RGBColor three(0.1f, 0.2f, 0.3f);
  EXPECT_EQ(three.tellurColor(), (plat::Color{0.1f, 0.2f, 0.3f, 1}));
  RGBColor c(plat::Color{0.5f, 0.25f, 1, 0.5f});
  ExpectChannels(c, 0.5f, 0.25f, 1, 0.5f);
  EXPECT_EQ(c.ToTellurColorWithAlpha(1), (plat::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_FLOAT_EQ(c.a, 0.5f) << "the record's alpha is left alone";
  // tellurColor() returns the colour made by the last conversion, here with alpha 1, and not the
  // record's own 0.5; ToTellurColor() below converts afresh.
  EXPECT_EQ(c.tellurColor().a, 1);
  EXPECT_EQ(c.ToTellurColor(), (plat::Color{0.5f, 0.25f, 1, 0.5f}));
  const HSVColor hsv;
  EXPECT_EQ(hsv.h, 0);
  EXPECT_EQ(hsv.s, 0.5f);
  EXPECT_EQ(hsv.v, 1);
}

TEST(ColorRecords, HsvToRgb) {
  struct Case {
    float h, s, v, r, g, b;
  };
  // Each 60 degrees is one sector: 359 is 59/60 through the last, leaving blue at 1/60. A hue of
  // -30 is not wrapped and gives green -30/60 = -0.5, while 360 is past the last sector and gives
  // black. A NaN hue falls back to the grey v * (1 - s) = 0.8 * 0.5.
  const Case cases[] = {
      {0, 0, 0.4f, 0.4f, 0.4f, 0.4f},
      {120, 1, 1, 0, 1, 0},
      {360, 1, 1, 0, 0, 0},
      {60, 1, 1, 1, 1, 0},
      {300, 1, 1, 1, 0, 1},
      {359, 1, 1, 1, 0, 1.0f / 60},
      {-30, 1, 1, 1, -0.5f, 0},
      {0, 0.25f, 0.25f, 0.25f, 0.1875f, 0.1875f},
      {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.8f, 0.4f, 0.4f, 0.4f},
  };
  for (const Case& c : cases) {
    const RGBColor rgb = HSVColor(c.h, c.s, c.v).ToRGBColor();
    SCOPED_TRACE(c.h);
    EXPECT_NEAR(rgb.r, c.r, 1e-6f);
    EXPECT_NEAR(rgb.g, c.g, 1e-6f);
    EXPECT_NEAR(rgb.b, c.b, 1e-6f);
    EXPECT_EQ(rgb.a, 1);
  }
  RGBColor target(0.9f, 0.9f, 0.9f, 0.3f);
  // This overload writes into the caller's record and keeps its alpha, where the one above returns
  // a new record with alpha 1.
  RGBColor& same = HSVColor(120, 1, 1).ToRGBColor(target);
  EXPECT_EQ(&same, &target);
  ExpectChannels(target, 0, 1, 0, 0.3f);
}

TEST(ColorRecords, RgbToHsv) {
  struct Case {
    float r, g, b, h, s, v;
  };
  // Greys have no hue and report 0. For {1, 0, 0.5} red is largest: (0 - 0.5) / 1 * 60 = -30,
  // brought up to 330.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {1, 1, 1, 0, 0, 1},
      {1, 0, 0.5f, 330, 1, 1},
      {1, 1, 0, 60, 1, 1},
      {0, 1, 1, 180, 1, 1},
      {0, 0, 1, 240, 1, 1},
      {0.5f, 0.25f, 0.25f, 0, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    const HSVColor hsv = RGBColor(c.r, c.g, c.b).ToHSV();
    SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
    EXPECT_NEAR(hsv.h, c.h, 1e-4f);
    EXPECT_NEAR(hsv.s, c.s, 1e-6f);
    EXPECT_NEAR(hsv.v, c.v, 1e-6f);
  }
}

TEST(ColorRecords, HexTextOut) {
  struct Case {
    float r, g, b;
    const char* hex;
  };
  // Channels are scaled by 255 and printed with at least two digits, so 1.5 gives 382 (17E) and
  // lengthens the text, and -1 prints as eight digits.
  const Case cases[] = {
      {1, 1, 1, "#FFFFFF"},
      {0.5f, 0.5f, 0.5f, "#808080"},
      {0.25f, 0.1875f, 0.1875f, "#403030"},
      {1.5f, 0, 0, "#17E0000"},
      {-1.0f / 255, 0, 0, "#FFFFFFFF0000"},
      {128.5f / 255, 0, 0, "#800000"},  // 128.5 rounds to the even 128
      // Past the 32-bit range a channel is held at its limit; not a number is 0.
      {99999999999.0f / 255, 0, 0, "#7FFFFFFF0000"},
      {1e38f, 0, 0, "#7FFFFFFF0000"},
      {-1e38f, 0, 0, "#800000000000"},
      {std::nanf(""), 0, 0, "#000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(RGBColor(c.r, c.g, c.b).ToHexStr(), c.hex);
}

TEST(ColorRecords, HexTextIn) {
  struct Case {
    const char* text;
    float r, g, b;
  };
  const float k = 1.0f / 255;
  // Pairs are read left to right after an optional #. A lone last digit counts as the high one (A
  // is A0), an unreadable pair is 0, and digits past the sixth are ignored. Three digits are a
  // special case: the first pair fills all channels.
  const Case cases[] = {
      {"#00ff80", 0, 1, 128 * k},
      {"ff", 1, 0.5f, 0.5f},  // red only; green and blue keep the starting 0.5
      {"#abc", 0xAB * k, 0xAB * k, 0xAB * k},
      {"zz00ff", 0, 0, 1},
      {"12345678", 0x12 * k, 0x34 * k, 0x56 * k},
      {"#", 0, 0, 0},
      {"", 0, 0, 0},
      {"A", 0xA0 * k, 0.5f, 0.5f},
      {"ABCDE", 0xAB * k, 0xCD * k, 0xE0 * k},
      {"#12 4", 0x12 * k, 0x04 * k, 0.5f},  // white space inside a pair is allowed around its digit
      {"-1ff00", 0, 0xFF * k, 0},           // a sign is no digit
  };
  for (const Case& c : cases) {
    RGBColor color(0.5f, 0.5f, 0.5f, 0.25f);
    color.FromHexStr(c.text);
    SCOPED_TRACE(c.text);
    ExpectChannels(color, c.r, c.g, c.b, 0.25f);
  }
}

TEST(ColorRecords, HexRoundTripQuantisesToStepsOf255AndKeepsAlpha) {
  RGBColor c(0.3f, 0.61f, 0.999f, 0.4f);
  // Alpha is preset to 0.4 because the text cannot carry it; the check below shows that reading
  // leaves it alone.
  RGBColor back(0, 0, 0, 0.4f);
  back.FromHexStr(c.ToHexStr());
  for (const float channel : {back.r, back.g, back.b}) EXPECT_FLOAT_EQ(std::round(channel * 255) / 255, channel);
  // Rounding moves a channel by at most half a step: 0.61 * 255 = 155.55 becomes 156, or about
  // 0.6118.
  EXPECT_NEAR(back.g, 0.61f, 0.5f / 255);
  EXPECT_FLOAT_EQ(back.a, 0.4f);
}

#include "colorpicker/RGBColor.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Cobalune::Pottery {

plat::Color RGBColor::ToTellurColor() {
  _tellurColor = {r, g, b, a};
  return _tellurColor;
}

plat::Color RGBColor::ToTellurColorWithAlpha(float A) {
  _tellurColor = {r, g, b, A};
  return _tellurColor;
}

void RGBColor::FromTellurColor(const plat::Color& c) {
  r = c.r, g = c.g, b = c.b, a = c.a;
  _tellurColor = c;
}

HSVColor RGBColor::ToHSV() const {
  const float max = std::max(std::max(r, g), b);
  const float min = std::min(std::min(r, g), b);
  const float d = max - min;
  HSVColor hsv;
  if (d == 0) {
    hsv.h = 0;
    hsv.s = 0;
  } else {
    float h = 0;
    if (max == r) {
      h = (g - b) / d;
      if (h < 0) h += 6;
    } else if (max == g) {
      h = (b - r) / d + 2;
    } else {
      h = (r - g) / d + 4;
    }
    hsv.h = h * 60;
    hsv.s = d / max;
  }
  hsv.v = max;
  return hsv;
}

namespace {

// Channel × 255 to the nearest integer, halves to even, held to the 32-bit range (a typed
// channel may be any size; not a number reads as 0); negative values print as the 32-bit
// two's complement, and values past 255 with more digits, as the format "X2" does.
int32_t ChannelNumber(float channel) {
  const double n = std::nearbyint(double(channel * 255.0f));
  if (std::isnan(n)) return 0;
  if (n >= double(INT32_MAX)) return INT32_MAX;
  if (n <= double(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(n);
}

void AppendChannel(std::string& out, float channel) {
  const int32_t n = ChannelNumber(channel);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02X", static_cast<uint32_t>(n));
  out += digits;
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A piece of hexadecimal digits with optional surrounding white space; anything else is 0.
int ParseHexPiece(std::string_view piece) {
  size_t begin = 0, end = piece.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(piece[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(piece[end - 1]))) --end;
  if (begin == end) return 0;
  int value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (!IsHexDigit(piece[i])) return 0;
    const char c = piece[i];
    value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10);
  }
  return value;
}

float Channel(std::string_view text, size_t at) { return float(ParseHexPiece(text.substr(at, 2))) / 255.0f; }

}  // namespace

std::string RGBColor::ToHexStr() const {
  std::string out = "#";
  AppendChannel(out, r);
  AppendChannel(out, g);
  AppendChannel(out, b);
  return out;
}

void RGBColor::FromHexStr(std::string_view HexStr) {
  if (HexStr.empty() || HexStr == "#") {
    r = g = b = 0;
    return;
  }
  std::string text(HexStr.front() == '#' ? HexStr.substr(1) : HexStr);
  if (text.size() >= 7) text.resize(6);
  if (text.size() % 2 == 1 && text.size() != 3) text += '0';
  switch (text.size()) {
    case 2: r = Channel(text, 0); break;
    case 3: r = g = b = Channel(text, 0); break;
    case 4:
      r = Channel(text, 0);
      g = Channel(text, 2);
      break;
    case 6:
      r = Channel(text, 0);
      g = Channel(text, 2);
      b = Channel(text, 4);
      break;
    default: break;
  }
}

RGBColor& HSVColor::ToRGBColor(RGBColor& out) const {
  out.r = out.g = out.b = 0;
  const float p = h / 60;
  const float C = s * v;
  const float X = C * (1 - std::fabs(std::fmod(p, 2.0f) - 1));
  if (p < 1) out.r = C, out.g = X;  // a negative hue lands here too
  else if (p < 2) out.r = X, out.g = C;
  else if (p < 3) out.g = C, out.b = X;
  else if (p < 4) out.g = X, out.b = C;
  else if (p < 5) out.r = X, out.b = C;
  else if (p < 6) out.r = C, out.b = X;
  // A hue of 360 or more (or not a number) stays grey: no wrap.
  const float m = v - C;
  out.r += m, out.g += m, out.b += m;
  return out;
}

RGBColor HSVColor::ToRGBColor() const {
  RGBColor out;
  ToRGBColor(out);
  return out;
}

}  // namespace Cobalune::Pottery

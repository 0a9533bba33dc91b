#pragma once
// The colour picker's colour records. RGBColor holds four float channels and is how the picker
// hands colours to the game; HSVColor (hue in degrees, saturation, value) is its working model
// while the user drags. Neither clamps: typed values beyond 0..1 are carried through.
//
// Both are handled by reference where the picker shares them: the picker changes its current
// RGBColor in place and passes that same record to its event subscribers, so a receiver that
// wants to keep a colour copies its channels.
//
//   RGBColor c(1, 0.5f, 0);
//   HSVColor hsv = c.ToHSV();          // (30, 1, 1)
//   std::string hex = c.ToHexStr();    // "#FF8000"
//   c.FromHexStr("#00ff80");           // r, g, b from the text; alpha kept
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace Cobalune::Pottery {

class HSVColor;

class RGBColor {
 public:
  float r = 0, g = 0, b = 0, a = 1;

  RGBColor() = default;
  RGBColor(float R, float G, float B) : RGBColor(R, G, B, 1) {}
  RGBColor(float R, float G, float B, float A) : r(R), g(G), b(B), a(A), _tellurColor{R, G, B, A} {}
  explicit RGBColor(const plat::Color& c) : r(c.r), g(c.g), b(c.b), a(c.a), _tellurColor(c) {}

  // The engine colour, remembered in the record as well.
  plat::Color ToTellurColor();
  // The same with another alpha; the record's own alpha is not changed.
  plat::Color ToTellurColorWithAlpha(float A);
  void FromTellurColor(const plat::Color& c);
  // The engine colour most recently produced or taken over.
  const plat::Color& tellurColor() const { return _tellurColor; }

  HSVColor ToHSV() const;
  // "#" and two upper-case hexadecimal digits per channel (channel × 255, halves to even).
  std::string ToHexStr() const;
  // Reads hexadecimal text into r, g, b; partial text changes what it covers. Alpha is kept.
  void FromHexStr(std::string_view HexStr);

 private:
  plat::Color _tellurColor{0, 0, 0, 0};
};

class HSVColor {
 public:
  float h = 0, s = 0.5f, v = 1;

  HSVColor() = default;
  HSVColor(float H, float S, float V) : h(H), s(S), v(V) {}

  void SetValues(float H, float S, float V) { h = H, s = S, v = V; }
  // Writes r, g, b of the target in place (keeping its alpha) and returns it.
  RGBColor& ToRGBColor(RGBColor& rgbColor) const;
  // A new record with alpha 1.
  RGBColor ToRGBColor() const;
};

}  // namespace Cobalune::Pottery

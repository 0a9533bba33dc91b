#include "workshop/OrderSilhouette.h"

#include <algorithm>
#include <cmath>

namespace Cobalune::Pottery::OrderSilhouette {

namespace {

constexpr float kMargin = 0.06f;  // of the picture's height, above and below

float RadiusAt(std::span<const float> radii, float share) {
  const float at = std::clamp(share, 0.0f, 1.0f) * float(radii.size() - 1);
  const size_t below = std::min(size_t(at), radii.size() - 2);
  return radii[below] + (radii[below + 1] - radii[below]) * (at - float(below));
}

bool Drawable(const Shape& s) { return s.radii.size() >= 2 && s.height > 0; }

// Pixels per pot unit, so the taller of the two fits and both keep their proportions.
float Scale(int width, int height, const Shape& a, const Shape& b) {
  const float room = float(height) * (1 - 2 * kMargin);
  float widest = 0;
  for (const Shape* s : {&a, &b}) {
    if (!Drawable(*s)) continue;
    for (float r : s->radii) widest = std::max(widest, r / s->height);
  }
  // Each drawn at the picture's height; narrower when a shape would run off the sides.
  const float byWidth = widest > 0 ? float(width) * (1 - kMargin) / (2 * widest * room) : 1;
  return room * std::min(1.0f, byWidth);
}

void Blend(std::vector<uint8_t>& rgba, int width, int x, int y, const plat::Color& c, float coverage) {
  if (coverage <= 0) return;
  uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  const float a = std::clamp(coverage, 0.0f, 1.0f) * c.a;
  const float channels[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::lround(float(p[k]) * (1 - a) + channels[k] * 255 * a));
  p[3] = uint8_t(std::lround(std::min(255.0f, float(p[3]) + a * 255 * (1 - float(p[3]) / 255))));
}

}  // namespace

std::shared_ptr<plat::Texture2D> Draw(int width, int height, const Shape& filled, const plat::Color& fill, const Shape& outlined,
                                      const plat::Color& line) {
  auto texture = std::make_shared<plat::Texture2D>(width, height);
  texture->wrapMode = plat::TextureWrap::Clamp;
  std::vector<uint8_t>& rgba = texture->mutableRgba();
  std::fill(rgba.begin(), rgba.end(), uint8_t(0));
  const float unit = Scale(width, height, filled, outlined);  // pixels for a height of 1
  // A shape too wide to stand as tall as the picture stands in its middle, not on its foot.
  const float room = float(height) * (1 - 2 * kMargin);
  const float foot = float(height) * kMargin + (room - unit) / 2, centre = float(width) / 2;
  const float lineHalf = std::max(1.5f, float(width) / 70);
  for (int y = 0; y < height; ++y) {  // row 0 at the bottom
    const float share = (float(y) + 0.5f - foot) / unit;
    if (share < 0 || share > 1) continue;
    const float edge = Drawable(filled) ? RadiusAt(filled.radii, share) / filled.height * unit : -1;
    const float outline = Drawable(outlined) ? RadiusAt(outlined.radii, share) / outlined.height * unit : -1;
    for (int x = 0; x < width; ++x) {
      const float from = std::fabs(float(x) + 0.5f - centre);
      if (edge > 0) Blend(rgba, width, x, y, fill, edge - from + 0.5f);
      if (outline > 0) Blend(rgba, width, x, y, line, lineHalf - std::fabs(from - outline) + 0.5f);
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace Cobalune::Pottery::OrderSilhouette

// The surfaces of the making scene: raw and fired clay, the wooden bench and the wheel head,
// and the glowing band that marks the ring being shaped.
#include "tools/Picture.h"

namespace assetgen {
namespace {

// ---- raw clay ---------------------------------------------------------------------------

// Height of the throwing ridges the fingers leave: rounded waves along v that climb one ridge
// per turn (a slight spiral), wander a little and fade in and out around the pot.
float ThrowingRidges(float u, float v) {
  const float wander = 0.3f * Fbm(u, v, 2, 3, 3, 11);
  const float main = 0.5f + 0.5f * std::sin(kTau * (v * 14 + u + wander));
  const float strength = 0.65f + 0.35f * Fbm(u, v, 3, 2, 2, 12);
  const float fine = 0.5f + 0.5f * std::sin(kTau * (v * 45 + u * 2 + 0.6f * Fbm(u, v, 2, 6, 2, 13)));
  const float fineStrength = Smoothstep(-0.2f, 0.5f, Fbm(u, v, 4, 3, 2, 14));
  // Crests sharpened a touch: clay is pushed up into a ridge, the groove is a smooth finger path.
  return strength * std::pow(main, 1.4f) + 0.3f * fineStrength * fine;
}

// Slip dragged around by the wheel: streaks much longer along u than along v.
float SlipStreaks(float u, float v) { return Fbm(u, v, 2, 40, 4, 21); }

Picture Clay() {
  Picture out(512, 512);
  const Rgb wetGrey{0.94f, 0.915f, 0.885f};
  const Rgb warmShadow{0.90f, 0.855f, 0.81f};
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), v = out.V(y);
    const float mottle = Fbm(u, v, 3, 3, 5, 1);
    const float streak = SlipStreaks(u, v);
    const float fine = Fbm(u, v, 4, 160, 2, 2);
    const float groove = 1 - ThrowingRidges(u, v) / 1.3f;
    // Slurry collects in the grooves and reads a little darker and warmer there.
    const float shade = Clamp01(0.5f + 0.6f * mottle + 0.35f * groove);
    Rgb c = Mix(wetGrey, warmShadow, shade * 0.55f);
    c = c * (1 + 0.045f * streak + 0.02f * fine + 0.012f * WhiteNoise(x, y, 3));
    out.Set(x, y, c);
  });
  SetMeanLuminance(out, 0.9f);
  return out;
}

Picture ClayNormal() {
  Field height(512, 512);
  ForEachPixel(512, 512, [&](int x, int y) {
    const float u = (float(x) + 0.5f) / 512, v = 1 - (float(y) + 0.5f) / 512;
    const float ridges = ThrowingRidges(u, v) * 5.0f;
    const float slip = SlipStreaks(u, v) * 0.6f;
    const float grain = Fbm(u, v, 64, 64, 2, 31) * 0.25f + WhiteNoise(x, y, 32) * 0.04f;
    height.at(x, y) = ridges + slip + grain;
  });
  return NormalsFromHeight(height, 1.2f);
}

// ---- fired clay -------------------------------------------------------------------------

enum class SpeckKind { Iron, Grog, Pore };
struct Speck {
  float x, y, radius;  // pixels
  SpeckKind kind;
  float strength;
};

// Iron specks, pale grog grains and pores, shared by the colour and normal maps so the pits and
// the dots line up.
std::vector<Speck> FiredClaySpecks(int size) {
  Rng rng(0xF12EDull);
  std::vector<Speck> specks;
  const auto scatter = [&](int count, SpeckKind kind, float rMin, float rMax) {
    for (int i = 0; i < count; ++i) {
      const float r = Lerp(rMin, rMax, std::pow(rng.Uniform(), 2.5f));  // mostly small
      specks.push_back({rng.Range(0, float(size)), rng.Range(0, float(size)), r, kind, rng.Range(0.5f, 1.0f)});
    }
  };
  scatter(700, SpeckKind::Iron, 0.6f, 2.6f);
  scatter(260, SpeckKind::Grog, 0.7f, 2.2f);
  scatter(420, SpeckKind::Pore, 0.6f, 2.0f);
  return specks;
}

// Calls `touch(x, y, coverage)` for the pixels a speck covers, wrapping around the edges.
template <class Touch>
void RasteriseSpeck(const Speck& s, int size, Touch touch) {
  const int reach = int(std::ceil(s.radius + 1));
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const int px = int(std::floor(s.x)) + dx, py = int(std::floor(s.y)) + dy;
      const float d = std::hypot(float(px) + 0.5f - s.x, float(py) + 0.5f - s.y);
      const float coverage = 1 - Smoothstep(s.radius - 0.6f, s.radius + 0.6f, d);
      if (coverage > 0) touch(Wrap(px, size), Wrap(py, size), coverage, d / std::max(s.radius, 0.01f));
    }
  }
}

Picture FiredClay() {
  constexpr int kSize = 512;
  Picture out(kSize, kSize);
  const Rgb blush{0.97f, 0.86f, 0.77f};
  const Rgb buff{0.93f, 0.89f, 0.82f};
  ForEachPixel(kSize, kSize, [&](int x, int y) {
    const float u = out.U(x), v = out.V(y);
    const float patch = Smoothstep(-0.4f, 0.4f, Fbm(u, v, 4, 4, 5, 41));
    const float grain = Fbm(u, v, 48, 48, 2, 42) * 0.035f + WhiteNoise(x, y, 43) * 0.025f;
    out.Set(x, y, Mix(buff, blush, patch) * (1 + grain));
  });
  const Rgb iron{0.42f, 0.29f, 0.22f};
  const Rgb grog{1.0f, 0.97f, 0.92f};
  for (const Speck& s : FiredClaySpecks(kSize)) {
    RasteriseSpeck(s, kSize, [&](int x, int y, float coverage, float /*distance*/) {
      const Rgb here = out.Get(x, y);
      const float a = coverage * s.strength;
      switch (s.kind) {
        case SpeckKind::Iron: out.Set(x, y, Mix(here, iron, a * 0.85f)); break;
        case SpeckKind::Grog: out.Set(x, y, Mix(here, grog, a * 0.6f)); break;
        case SpeckKind::Pore: out.Set(x, y, here * (1 - 0.28f * a)); break;
      }
    });
  }
  SetMeanLuminance(out, 0.86f);
  return out;
}

Picture FiredClayNormal() {
  constexpr int kSize = 512;
  Field height(kSize, kSize);
  ForEachPixel(kSize, kSize, [&](int x, int y) {
    const float u = (float(x) + 0.5f) / kSize, v = 1 - (float(y) + 0.5f) / kSize;
    height.at(x, y) = Fbm(u, v, 6, 6, 3, 51) * 1.5f + Fbm(u, v, 64, 64, 2, 52) * 0.35f + WhiteNoise(x, y, 53) * 0.06f;
  });
  for (const Speck& s : FiredClaySpecks(kSize)) {
    RasteriseSpeck(s, kSize, [&](int x, int y, float coverage, float distance) {
      // Pores are round pits; grog grains stand a little proud; iron specks are flush.
      const float dome = std::sqrt(std::max(1 - distance * distance, 0.0f));
      if (s.kind == SpeckKind::Pore) height.at(x, y) -= 1.4f * s.strength * std::max(dome, coverage * 0.3f);
      if (s.kind == SpeckKind::Grog) height.at(x, y) += 0.6f * s.strength * dome;
    });
  }
  return NormalsFromHeight(height, 1.0f);
}

// ---- wood -------------------------------------------------------------------------------

Picture Wood() {
  constexpr int kRings = 22;  // whole rings across the picture, so it tiles along v
  Picture out(512, 512);
  const Rgb early{0.80f, 0.62f, 0.42f};
  const Rgb late{0.56f, 0.38f, 0.23f};
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), v = out.V(y);
    // Growth rings cut lengthwise: bands along u, bent by the slowly wandering grain.
    const float bend = 1.6f * Fbm(u, v, 2, 2, 4, 61) + 0.3f * Fbm(u, v, 1, 12, 2, 62);
    const float w = v * kRings + bend;
    const float ring = Fract(w);
    // Each ring: a narrow dark band of latewood over a faint shading of the light earlywood.
    const float band = (ring - 0.82f) / 0.07f;
    const float latewood = 0.8f * std::exp(-band * band) + 0.1f * ring;
    const float ringTone = WhiteNoise(Wrap(int(std::floor(w)), kRings), 0, 67);
    const float fibre = Fbm(u, v, 2, 300, 3, 63);
    const float pores = Smoothstep(0.5f, 0.85f, Fbm(u, v, 40, 300, 1, 64));
    const float tone = Fbm(u, v, 2, 2, 3, 65);
    Rgb c = Mix(early, late, Clamp01(latewood * (0.75f + 0.2f * ringTone) + 0.15f * fibre));
    c = c * (1 + 0.08f * tone + 0.06f * fibre + 0.04f * ringTone - 0.2f * pores + 0.015f * WhiteNoise(x, y, 66));
    out.Set(x, y, c);
  });
  return out;
}

// ---- wheel head -------------------------------------------------------------------------

// Radial profile of a thin machined groove: a dark line with a bright lip on its outer side.
float Groove(float r, float at, float halfWidth) {
  const float d = (r - at) / halfWidth;
  return -std::exp(-d * d) + 0.45f * std::exp(-(d - 1.6f) * (d - 1.6f));
}

Picture WheelTop() {
  Picture out(512, 512);
  const Rgb steel{0.60f, 0.61f, 0.63f};
  const Rgb slurry{0.70f, 0.62f, 0.54f};
  const float pixel = 2.0f / float(out.width);  // one texel in disc radii
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float dx = out.U(x) * 2 - 1, dy = out.V(y) * 2 - 1;
    const float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
    const float angle = std::atan2(dy, dx);
    // Lathe marks: fine concentric rings, and a broad sheen that turns with the angle as on
    // spun metal.
    const float lathe = PeriodicNoise(r * 420, 0.5f, 1 << 12, 1, 71) * 0.6f + PeriodicNoise(r * 90, 0.5f, 1 << 12, 1, 72) * 0.4f;
    const float sheen = 0.07f * std::cos(2 * (angle - kPi / 4)) * Smoothstep(0.0f, 0.3f, r);
    float shade = 1 + 0.05f * lathe + sheen;
    for (const float ring : {0.22f, 0.45f, 0.68f}) shade += 0.12f * Groove(r, ring, 1.2f * pixel);
    // Bevelled rim, then a darker outer edge.
    shade *= 1 - 0.25f * Smoothstep(0.93f, 0.985f, r) + 0.12f * std::exp(-std::pow((r - 0.925f) / (2 * pixel), 2.0f));
    // Hub: a recessed centre with a pin.
    shade *= 1 - 0.18f * (1 - Smoothstep(0.075f, 0.075f + 1.5f * pixel, r));
    shade *= 1 + 0.25f * (1 - Smoothstep(0.025f, 0.025f + 1.5f * pixel, r));
    // Dried slurry the potter has not wiped off, dragged round by the turning head and thinning
    // towards the rim.
    const float around = angle / kTau + 0.5f;
    const float smear = Smoothstep(0.0f, 0.4f, Fbm(around, r, 4, 14, 4, 73));
    const float residue = smear * 0.5f * (1 - Smoothstep(0.8f, 0.95f, r)) * Smoothstep(0.09f, 0.14f, r);
    out.Set(x, y, Mix(steel * shade, slurry * (0.95f + 0.05f * lathe), residue));
  });
  return out;
}

// ---- ring marker ------------------------------------------------------------------------

Picture RingMarker() {
  Picture out(256, 32);
  const Rgb core{1.0f, 0.98f, 0.92f};
  const Rgb glow{1.0f, 0.78f, 0.42f};
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float t = out.V(y) - 0.5f;  // -0.5 at the bottom edge, 0.5 at the top
    const float halo = std::exp(-(t / 0.17f) * (t / 0.17f));
    const float line = std::exp(-(t / 0.035f) * (t / 0.035f));
    // Fades to exactly nothing at the edges, so the band has no hard border on the cylinder.
    const float edge = 1 - Smoothstep(0.36f, 0.5f, std::abs(t));
    const float alpha = Clamp01(0.5f * halo + 0.9f * line) * edge;
    // Transparent pixels keep the glow's colour, so filtering never darkens the fringe.
    out.Set(x, y, Mix(glow, core, line), alpha);
  });
  return out;
}

}  // namespace

std::vector<PictureAsset> SurfacePictures() {
  return {
      {"clay.png", Clay}, {"clay_normal.png", ClayNormal}, {"fired_clay.png", FiredClay},   {"fired_clay_normal.png", FiredClayNormal},
      {"wood.png", Wood}, {"wheel_top.png", WheelTop},     {"ring_marker.png", RingMarker},
  };
}

}  // namespace assetgen

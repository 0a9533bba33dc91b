// assetgen <outdir>: paints the game's textures procedurally and writes them as PNGs, so the
// repository holds no binary art. Every picture comes from fixed seeds (the output is the same
// on every run and machine) and the surface textures tile seamlessly: all noise is periodic over
// the picture. Normal maps are tangent space with +x along u and +y along v (up in the picture).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // stb's `= { 0 }` initialisers
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// ---- numbers ----------------------------------------------------------------------------

float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
float Fract(float v) { return v - std::floor(v); }
int Wrap(int i, int period) { return ((i % period) + period) % period; }

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// A value in [-1, 1] per pixel: fine grain that tiles by construction.
float WhiteNoise(int x, int y, uint32_t seed) {
  return float(Hash(uint32_t(x), uint32_t(y), seed) >> 8) / 8388608.0f - 1;
}

// A small generator of our own: std's distributions differ between standard libraries.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform() { return float(Next() >> 40) / 16777216.0f; }  // [0, 1)
  float Range(float lo, float hi) { return Lerp(lo, hi, Uniform()); }

 private:
  uint64_t state_;
};

// ---- noise ------------------------------------------------------------------------------

struct Gradients {
  std::array<float, 256> x, y;
  Gradients() {
    for (size_t i = 0; i < 256; ++i) {
      const float angle = (float(i) + 0.5f) * kTau / 256.0f;
      x[i] = std::cos(angle);
      y[i] = std::sin(angle);
    }
  }
};
const Gradients kGradients;

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Gradient noise in about [-1, 1] whose lattice repeats every periodX × periodY cells.
float PeriodicNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int x0 = Wrap(int(fx), periodX), x1 = Wrap(int(fx) + 1, periodX);
  const int y0 = Wrap(int(fy), periodY), y1 = Wrap(int(fy) + 1, periodY);
  const float dx = x - fx, dy = y - fy;
  const auto corner = [&](int cx, int cy, float ox, float oy) {
    const uint32_t g = Hash(uint32_t(cx), uint32_t(cy), seed) & 255u;
    return kGradients.x[g] * ox + kGradients.y[g] * oy;
  };
  const float a = corner(x0, y0, dx, dy), b = corner(x1, y0, dx - 1, dy);
  const float c = corner(x0, y1, dx, dy - 1), d = corner(x1, y1, dx - 1, dy - 1);
  const float u = Fade(dx), v = Fade(dy);
  return Lerp(Lerp(a, b, u), Lerp(c, d, u), v) * 1.41f;
}

// Fractal sum over [0,1)², tiling: octave o has 2^o × (cellsU, cellsV) lattice cells across
// the picture. Unequal cell counts stretch the features (streaks along u when cellsV > cellsU).
float Fbm(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed, float gain = 0.5f) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int pu = cellsU << o, pv = cellsV << o;
    sum += amplitude * PeriodicNoise(u * float(pu), v * float(pv), pu, pv, seed + uint32_t(o) * 1013u);
    norm += amplitude;
    amplitude *= gain;
  }
  return sum / norm;
}

// ---- pictures ---------------------------------------------------------------------------

struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }
float Luminance(Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Float RGBA, row 0 at the top as in the file. u grows to the right, v upwards.
struct Picture {
  int width, height;
  std::vector<float> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 1.0f) {}

  float U(int x) const { return (float(x) + 0.5f) / float(width); }
  float V(int y) const { return 1 - (float(y) + 0.5f) / float(height); }
  float* At(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  Rgb Get(int x, int y) const {
    const float* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
  void Set(int x, int y, Rgb c, float a = 1) {
    float* p = At(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = a;
  }
};

// A scalar per pixel, same layout as Picture.
struct Field {
  int width, height;
  std::vector<float> value;
  Field(int w, int h) : width(w), height(h), value(size_t(w) * size_t(h), 0.0f) {}
  float& at(int x, int y) { return value[size_t(y) * size_t(width) + size_t(x)]; }
  float at(int x, int y) const { return value[size_t(y) * size_t(width) + size_t(x)]; }
  float wrapped(int x, int y) const { return at(Wrap(x, width), Wrap(y, height)); }
};

template <class Paint>
void ForEachPixel(int width, int height, Paint paint) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) paint(x, y);
}

// Scales the colours so their mean luminance is `target`, keeping their hue.
void SetMeanLuminance(Picture& picture, float target) {
  double sum = 0;
  ForEachPixel(picture.width, picture.height, [&](int x, int y) { sum += Luminance(picture.Get(x, y)); });
  const float scale = target / float(sum / double(picture.width * picture.height));
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) picture.rgba[i + c] *= scale;
  }
}

// Tangent-space normals from a height field (heights in texels). Neighbours wrap, so a tiling
// height field gives a tiling normal map.
Picture NormalsFromHeight(const Field& height, float strength) {
  Picture out(height.width, height.height);
  ForEachPixel(height.width, height.height, [&](int x, int y) {
    const float dhdu = (height.wrapped(x + 1, y) - height.wrapped(x - 1, y)) * 0.5f;
    const float dhdv = (height.wrapped(x, y - 1) - height.wrapped(x, y + 1)) * 0.5f;  // row above is higher v
    const float nx = -dhdu * strength, ny = -dhdv * strength;
    const float len = std::sqrt(nx * nx + ny * ny + 1);
    out.Set(x, y, {nx / len * 0.5f + 0.5f, ny / len * 0.5f + 0.5f, 1 / len * 0.5f + 0.5f});
  });
  return out;
}

// One pass of a box blur along x then y; clamped at the borders (for pictures that do not tile).
void BoxBlur(Picture& picture, int radius) {
  const int w = picture.width, h = picture.height;
  std::vector<float> line;
  const auto pass = [&](int count, int length, auto index) {
    line.resize(size_t(length) * 4);
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < length; ++j) std::copy_n(&picture.rgba[index(i, j)], 4, &line[size_t(j) * 4]);
      for (int j = 0; j < length; ++j) {
        float sum[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
          const size_t at = size_t(std::clamp(j + k, 0, length - 1)) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += line[at + size_t(c)];
        }
        for (int c = 0; c < 4; ++c) picture.rgba[index(i, j) + size_t(c)] = sum[c] / float(2 * radius + 1);
      }
    }
  };
  pass(h, w, [&](int row, int x) { return (size_t(row) * size_t(w) + size_t(x)) * 4; });
  pass(w, h, [&](int column, int y) { return (size_t(y) * size_t(w) + size_t(column)) * 4; });
}

// 8-bit output with a little dither, so smooth gradients do not band.
bool WritePng(const std::filesystem::path& path, const Picture& picture, uint32_t seed) {
  std::vector<uint8_t> bytes(picture.rgba.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const size_t pixel = i / 4;
    const float dither =
        WhiteNoise(int(pixel % size_t(picture.width)), int(pixel / size_t(picture.width)), seed) * 0.5f;
    bytes[i] = uint8_t(std::clamp(std::lround(picture.rgba[i] * 255.0f + dither), 0L, 255L));
  }
  return stbi_write_png(path.string().c_str(), picture.width, picture.height, 4, bytes.data(), picture.width * 4) != 0;
}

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
    const float lathe =
        PeriodicNoise(r * 420, 0.5f, 1 << 12, 1, 71) * 0.6f + PeriodicNoise(r * 90, 0.5f, 1 << 12, 1, 72) * 0.4f;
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

// ---- studio backdrop --------------------------------------------------------------------

// Soft pot silhouettes standing on shelves, as seen through a shallow depth of field.
void PaintShelves(Picture& layer) {
  const int w = layer.width, h = layer.height;
  Rng rng(0x5E1F);
  const float shelfRows[] = {0.24f, 0.42f, 0.60f};  // from the top
  for (const float row : shelfRows) {
    const int top = int(row * float(h));
    // The plank: a lighter top edge, a darker face, a shadow below.
    for (int y = top; y < std::min(top + 28, h); ++y) {
      const float t = float(y - top);
      const float a = t < 4 ? 0.55f : (t < 12 ? 0.75f : 0.5f * (1 - (t - 12) / 16));
      const Rgb c = t < 4 ? Rgb{0.95f, 0.82f, 0.64f} : (t < 12 ? Rgb{0.42f, 0.28f, 0.18f} : Rgb{0.25f, 0.16f, 0.10f});
      for (int x = int(0.04f * float(w)); x < int(0.96f * float(w)); ++x) layer.Set(x, y, c, a);
    }
    // Pots on the plank.
    float x = rng.Range(0.06f, 0.12f) * float(w);
    while (x < 0.9f * float(w)) {
      const float bodyW = rng.Range(22, 46), bodyH = rng.Range(30, 70), neck = rng.Range(0.35f, 0.7f);
      const Rgb glaze = Mix(Rgb{0.55f, 0.36f, 0.24f}, Rgb{0.88f, 0.78f, 0.62f}, rng.Uniform());
      const float cx = x + bodyW * 0.5f;
      for (int py = std::max(int(float(top) - bodyH), 0); py < top; ++py) {
        const float t = (float(top) - float(py)) / bodyH;  // 0 at the foot, 1 at the lip
        // Belly widest low down, narrowing to the neck.
        const float half =
            bodyW * 0.5f *
            (t < 0.7f ? std::sin(kPi * (0.15f + t * 0.9f)) : Lerp(neck, neck * 1.15f, (t - 0.7f) / 0.3f));
        for (int px = int(cx - half); px <= int(cx + half); ++px) {
          if (px < 0 || px >= w) continue;
          const float side = (float(px) - cx) / std::max(half, 1.0f);  // lit from the left
          layer.Set(px, py, glaze * (1.05f - 0.3f * side), 0.8f);
        }
      }
      x += bodyW + rng.Range(14, 60);
    }
  }
}

Picture WorkshopBackdrop() {
  Picture out(512, 1024);
  Picture shelves(out.width, out.height);
  std::fill(shelves.rgba.begin(), shelves.rgba.end(), 0.0f);
  PaintShelves(shelves);
  for (int i = 0; i < 3; ++i) BoxBlur(shelves, 5);  // three box passes: close to a gaussian

  const Rgb top{0.87f, 0.77f, 0.63f};
  const Rgb middle{0.72f, 0.58f, 0.43f};
  const Rgb bottom{0.30f, 0.20f, 0.13f};
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float u = out.U(x), down = 1 - out.V(y);  // 0 at the top
    Rgb c = down < 0.55f ? Mix(top, middle, Smoothstep(0.0f, 0.55f, down))
                         : Mix(middle, bottom, Smoothstep(0.55f, 1.0f, down));
    // Plaster texture, barely there.
    c = c * (1 + 0.025f * Fbm(u, down * 2, 6, 12, 4, 81));
    // Shelves faintly, as if out of focus.
    const float* s = shelves.At(x, y);
    c = Mix(c, Rgb{s[0], s[1], s[2]} * c * 1.3f, s[3] * 0.45f);
    // Warm window light from the upper left, and a gentle vignette.
    const float lx = u - 0.2f, ly = down - 0.15f;
    c = c + Rgb{1.0f, 0.85f, 0.6f} * (0.08f * std::exp(-(lx * lx + ly * ly) * 6));
    const float vx = (u - 0.5f) * 1.6f, vy = (down - 0.45f) * 1.1f;
    c = c * (1 - 0.35f * std::min(vx * vx + vy * vy, 1.0f));
    out.Set(x, y, c);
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

// ---- interface sprites ------------------------------------------------------------------

// White shapes the UI tints: a rounded box cut into nine for panels and buttons, and a disc for
// slider knobs. Edges are anti-aliased over one pixel; transparent pixels stay white so
// filtering never darkens them.
float RoundedBoxCoverage(float x, float y, float half, float radius) {
  const float qx = std::max(std::abs(x) - (half - radius), 0.0f);
  const float qy = std::max(std::abs(y) - (half - radius), 0.0f);
  const float distance = std::sqrt(qx * qx + qy * qy) - radius;
  return Clamp01(0.5f - distance);
}

Picture UiRounded() {
  Picture out(64, 64);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, RoundedBoxCoverage(float(x) + 0.5f - 32, float(y) + 0.5f - 32, 32, 22));
  });
  return out;
}

Picture UiCircle() {
  Picture out(64, 64);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, RoundedBoxCoverage(float(x) + 0.5f - 32, float(y) + 0.5f - 32, 31, 31));
  });
  return out;
}

// ---- colour picker ----------------------------------------------------------------------

Rgb HueColor(float hueDegrees) {
  const float h = Fract(hueDegrees / 360.0f) * 6;
  const float x = 1 - std::abs(std::fmod(h, 2.0f) - 1);
  if (h < 1) return {1, x, 0};
  if (h < 2) return {x, 1, 0};
  if (h < 3) return {0, 1, x};
  if (h < 4) return {0, x, 1};
  if (h < 5) return {x, 0, 1};
  return {1, 0, x};
}

// Coverage of a disc of `radius` around the picture's centre, anti-aliased over one pixel.
float DiscCoverage(const Picture& p, int x, int y, float radius) {
  const float dx = float(x) + 0.5f - float(p.width) * 0.5f, dy = float(y) + 0.5f - float(p.height) * 0.5f;
  return Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
}

// Hue 0 at three o'clock rising counter-clockwise, saturation 0 at the centre, full value.
Picture ColorWheel() {
  Picture out(256, 256);
  const float radius = 127.5f;
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float dx = float(x) + 0.5f - 128, up = 128 - (float(y) + 0.5f);
    float hue = std::atan2(up, dx) * 57.29578f;
    if (hue < 0) hue += 360;
    const float saturation = Clamp01(std::sqrt(dx * dx + up * up) / radius);
    out.Set(x, y, Mix({1, 1, 1}, HueColor(hue), saturation), DiscCoverage(out, x, y, radius));
  });
  return out;
}

// What the wheel shows at value 0: a black disc with a faint rim.
Picture ColorWheelBackdrop() {
  Picture out(256, 256);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float rim = DiscCoverage(out, x, y, 127.5f) - DiscCoverage(out, x, y, 126.5f);
    out.Set(x, y, Mix({0, 0, 0}, {0.35f, 0.35f, 0.35f}, rim), DiscCoverage(out, x, y, 127.5f));
  });
  return out;
}

// Hue 0 at the top to 359 at the bottom.
Picture HueBar() {
  Picture out(20, 256);
  ForEachPixel(out.width, out.height, [&](int x, int y) { out.Set(x, y, HueColor((float(y) + 0.5f) / 256.0f * 359.0f)); });
  return out;
}

// The marker that slides along the hue bar: a thin bar with a notch on either side.
Picture HueMarker() {
  Picture out(20, 9);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float fromMiddle = std::abs(float(y) - 4);
    const bool notch = (x < 4 && float(x) >= fromMiddle) || (x > 15 && float(19 - x) >= fromMiddle);
    const bool line = fromMiddle < 1;
    const bool outline = !notch && !line && (fromMiddle < 2 || (x < 5 && float(x) >= fromMiddle - 1) || (x > 14 && float(19 - x) >= fromMiddle - 1));
    out.Set(x, y, notch || line ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, notch || line ? 1.0f : outline ? 0.6f : 0.0f);
  });
  return out;
}

// Under the hue-tinted overlay: grey v(1 − s)/(1 − s·v), so that overlay (white, alpha s·v)
// times the hue colour, over this, gives exactly v·((1 − s)·white + s·hue).
Picture BoxGradient() {
  Picture out(128, 128);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float s = out.U(x), v = out.V(y);
    const float grey = s * v >= 0.9999f ? 0.0f : v * (1 - s) / (1 - s * v);
    out.Set(x, y, {grey, grey, grey});
  });
  return out;
}

Picture BoxOverlay() {
  Picture out(128, 128);
  ForEachPixel(out.width, out.height, [&](int x, int y) { out.Set(x, y, {1, 1, 1}, out.U(x) * out.V(y)); });
  return out;
}

// A ring that reads on any colour: white with dark edges, hollow.
Picture PickerCursor() {
  Picture out(16, 16);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float outer = DiscCoverage(out, x, y, 7.5f), inner = DiscCoverage(out, x, y, 4.0f);
    const float white = DiscCoverage(out, x, y, 6.5f) - DiscCoverage(out, x, y, 5.0f);
    out.Set(x, y, Mix({0.1f, 0.1f, 0.1f}, {1, 1, 1}, Clamp01(white)), Clamp01(outer - inner));
  });
  return out;
}

// A checkerboard that shows through translucent colours, framed.
Picture SampleBackdrop() {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const bool frame = x == 0 || y == 0 || x == 31 || y == 31;
    const bool light = ((x / 8) + (y / 8)) % 2 == 0;
    out.Set(x, y, frame ? Rgb{0.25f, 0.2f, 0.16f} : light ? Rgb{0.95f, 0.95f, 0.95f} : Rgb{0.7f, 0.7f, 0.7f});
  });
  return out;
}

// The colour layers of a sample box, inside its frame: the whole box (drawn with the colour's
// alpha) and its left half (drawn opaque), so both looks show side by side.
Picture SampleFull() {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, x > 0 && y > 0 && x < 31 && y < 31 ? 1.0f : 0.0f);
  });
  return out;
}

Picture SampleHalf() {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    out.Set(x, y, {1, 1, 1}, x > 0 && y > 0 && x < 16 && y < 31 ? 1.0f : 0.0f);
  });
  return out;
}

// Lines between the 11 × 11 magnified pixels, and a frame around the centre one; the wheel's
// version also rings the disc the sample is cut to.
Picture ZoomGrid(bool disc) {
  Picture out(154, 154);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const bool line = x % 14 == 0 || y % 14 == 0 || x == 153 || y == 153;
    const int cx = x / 14, cy = y / 14;
    const bool centre = cx == 5 && cy == 5 && (x % 14 <= 1 || x % 14 >= 12 || y % 14 <= 1 || y % 14 >= 12);
    const float ring = disc ? DiscCoverage(out, x, y, 77.0f) - DiscCoverage(out, x, y, 75.5f) : 0.0f;
    const float alpha = centre ? 1.0f : std::max(line ? 0.35f : 0.0f, ring);
    out.Set(x, y, centre || ring > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, alpha);
  });
  return out;
}

// A small solid triangle pointing right or down.
Picture Arrow(bool down) {
  Picture out(12, 12);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float along = down ? float(y) + 0.5f : float(x) + 0.5f;     // 3..9 across the tip
    const float across = down ? float(x) + 0.5f : float(y) + 0.5f;
    const float halfWidth = (9 - along) * 0.6f;
    const float inside = along >= 3 && along <= 9 ? Clamp01(halfWidth - std::abs(across - 6) + 0.5f) : 0.0f;
    out.Set(x, y, {0.3f, 0.22f, 0.16f}, inside);
  });
  return out;
}

// Toolbar buttons: a rounded tile with a glyph. `glyph` gives the glyph's colour and coverage
// at a point of the 32 × 32 tile.
template <class Glyph>
Picture ToolIcon(Glyph glyph) {
  Picture out(32, 32);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const float tile = RoundedBoxCoverage(float(x) + 0.5f - 16, float(y) + 0.5f - 16, 16, 6);
    const float edge = tile - RoundedBoxCoverage(float(x) + 0.5f - 16, float(y) + 0.5f - 16, 15, 5);
    Rgb c = Mix({0.98f, 0.95f, 0.90f}, {0.55f, 0.42f, 0.32f}, Clamp01(edge));
    float a = 0;
    const Rgb mark = glyph(float(x) + 0.5f, float(y) + 0.5f, a);
    out.Set(x, y, Mix(c, mark, a), tile);
  });
  return out;
}

Picture WheelIcon() {
  return ToolIcon([](float x, float y, float& a) {
    const float dx = x - 16, dy = 16 - y, d = std::sqrt(dx * dx + dy * dy);
    a = Clamp01(10.5f - d);
    float hue = std::atan2(dy, dx) * 57.29578f;
    if (hue < 0) hue += 360;
    return Mix({1, 1, 1}, HueColor(hue), Clamp01(d / 10));
  });
}

Picture BoxIcon() {
  return ToolIcon([](float x, float y, float& a) {
    a = x > 6 && x < 26 && y > 6 && y < 26 ? 1.0f : 0.0f;
    const float s = (x - 6) / 20, v = 1 - (y - 6) / 20;
    return Mix({1, 1, 1}, HueColor(200), Clamp01(s)) * Clamp01(v);
  });
}

Picture OrientationIcon() {
  return ToolIcon([](float x, float y, float& a) {
    const bool tall = x > 6 && x < 14 && y > 6 && y < 26;
    const bool wide = x > 17 && x < 27 && y > 12 && y < 20;
    a = tall || wide ? 1.0f : 0.0f;
    return tall ? Rgb{0.80f, 0.45f, 0.25f} : Rgb{0.45f, 0.35f, 0.28f};
  });
}

Picture PanelIcon() {
  return ToolIcon([](float x, float y, float& a) {
    const int column = int((x - 6) / 7), row = int((y - 9) / 7);
    const bool cell = x > 6 && x < 27 && y > 9 && y < 23 && std::fmod(x - 6, 7.0f) < 5.5f && std::fmod(y - 9, 7.0f) < 5.5f;
    a = cell ? 1.0f : 0.0f;
    return HueColor(float(column * 60 + row * 180));
  });
}

Picture EyeDropperIcon() {
  return ToolIcon([](float x, float y, float& a) {
    // A pipette from the bottom left to the top right, its bulb at the top.
    const float along = (x - 8 + (24 - y)) * 0.7071f, across = std::abs((x - 8) - (24 - y)) * 0.7071f;
    const bool stem = along > 0 && along < 16 && across < 2.2f;
    const bool bulb = along >= 14 && along < 22 && across < 3.8f;
    a = stem || bulb ? 1.0f : 0.0f;
    return bulb ? Rgb{0.80f, 0.45f, 0.25f} : Rgb{0.30f, 0.24f, 0.20f};
  });
}

// The frame around the selected custom swatch.
Picture SwatchHighlight() {
  Picture out(20, 20);
  ForEachPixel(out.width, out.height, [&](int x, int y) {
    const int edge = std::min(std::min(x, y), std::min(19 - x, 19 - y));
    out.Set(x, y, edge == 1 ? Rgb{1, 1, 1} : Rgb{0.1f, 0.1f, 0.1f}, edge <= 2 ? 1.0f : 0.0f);
  });
  return out;
}

Picture ZoomGridBox() { return ZoomGrid(false); }
Picture ZoomGridWheel() { return ZoomGrid(true); }
Picture ArrowRight() { return Arrow(false); }
Picture ArrowDown() { return Arrow(true); }

// ---- main -------------------------------------------------------------------------------

struct Asset {
  const char* file;
  Picture (*paint)();
};
constexpr Asset kAssets[] = {
    {"clay.png", Clay},
    {"clay_normal.png", ClayNormal},
    {"fired_clay.png", FiredClay},
    {"fired_clay_normal.png", FiredClayNormal},
    {"wood.png", Wood},
    {"wheel_top.png", WheelTop},
    {"workshop_backdrop.png", WorkshopBackdrop},
    {"ring_marker.png", RingMarker},
    {"ui_rounded.png", UiRounded},
    {"ui_circle.png", UiCircle},
    {"picker_wheel.png", ColorWheel},
    {"picker_wheel_backdrop.png", ColorWheelBackdrop},
    {"picker_hue_bar.png", HueBar},
    {"picker_hue_marker.png", HueMarker},
    {"picker_box_gradient.png", BoxGradient},
    {"picker_box_overlay.png", BoxOverlay},
    {"picker_cursor.png", PickerCursor},
    {"picker_sample_backdrop.png", SampleBackdrop},
    {"picker_sample_full.png", SampleFull},
    {"picker_sample_half.png", SampleHalf},
    {"picker_zoom_grid_box.png", ZoomGridBox},
    {"picker_zoom_grid_wheel.png", ZoomGridWheel},
    {"picker_arrow_right.png", ArrowRight},
    {"picker_arrow_down.png", ArrowDown},
    {"picker_icon_wheel.png", WheelIcon},
    {"picker_icon_box.png", BoxIcon},
    {"picker_icon_orientation.png", OrientationIcon},
    {"picker_icon_panel.png", PanelIcon},
    {"picker_icon_eyedropper.png", EyeDropperIcon},
    {"picker_swatch_highlight.png", SwatchHighlight},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen <outdir>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.string().c_str(), error.message().c_str());
    return 1;
  }
  // The pictures are independent: one thread each.
  std::array<bool, std::size(kAssets)> written{};
  std::vector<std::thread> workers;
  for (size_t i = 0; i < std::size(kAssets); ++i) {
    workers.emplace_back(
        [&, i] { written[i] = WritePng(dir / kAssets[i].file, kAssets[i].paint(), uint32_t(i) + 90); });
  }
  for (std::thread& t : workers) t.join();
  int failures = 0;
  for (size_t i = 0; i < std::size(kAssets); ++i) {
    if (written[i]) continue;
    std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / kAssets[i].file).string().c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

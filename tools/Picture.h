// The generator's shared helpers: numbers, seeded hashing and randomness, periodic noise, float
// pictures and scalar fields, blurs and normals from height.
//
// Everything here is deterministic (no std distributions, which differ between standard
// libraries) and the noise is periodic over the picture, so surface textures tile seamlessly:
// u runs 0..1 left to right and v 0..1 bottom to top, and a function of (u, v) built from these
// tiles whenever its lattice cell counts are whole numbers. Normal maps are tangent space with +x
// along u and +y along v (up in the picture).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// ---- numbers ----------------------------------------------------------------------------

inline float Clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Smoothstep(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}
inline float Fract(float v) { return v - std::floor(v); }
inline int Wrap(int i, int period) {
  const int r = i % period;
  return r < 0 ? r + period : r;
}
// Signed distance along a periodic axis: the offset from `centre` to `x`, folded into [-0.5, 0.5).
inline float WrapDelta(float x, float centre) { return Fract(x - centre + 0.5f) - 0.5f; }

inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// [0, 1) from a hash, for per-cell choices.
inline float Hash01(uint32_t x, uint32_t y, uint32_t seed) { return float(Hash(x, y, seed) >> 8) / 16777216.0f; }

// A value in [-1, 1] per pixel: fine grain that tiles by construction.
inline float WhiteNoise(int x, int y, uint32_t seed) { return float(Hash(uint32_t(x), uint32_t(y), seed) >> 8) / 8388608.0f - 1; }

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
  float Signed() { return Uniform() * 2 - 1; }  // [-1, 1)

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
inline const Gradients kGradients;

inline float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Gradient noise in about [-1, 1] whose lattice repeats every periodX × periodY cells.
inline float PeriodicNoise(float x, float y, int periodX, int periodY, uint32_t seed) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int x0 = Wrap(int(fx), periodX), x1 = x0 + 1 == periodX ? 0 : x0 + 1;
  const int y0 = Wrap(int(fy), periodY), y1 = y0 + 1 == periodY ? 0 : y0 + 1;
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
inline float Fbm(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed, float gain = 0.5f) {
  float sum = 0, amplitude = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int pu = cellsU << o, pv = cellsV << o;
    sum += amplitude * PeriodicNoise(u * float(pu), v * float(pv), pu, pv, seed + uint32_t(o) * 1013u);
    norm += amplitude;
    amplitude *= gain;
  }
  return sum / norm;
}

// Distances from a point to the nearest feature points of a tiling cellular (Worley) pattern with
// cellsU × cellsV cells over [0,1)², and the distance to the nearest cell border. All in cell units.
struct CellSample {
  float nearest = 0;  // to the nearest feature point
  float border = 0;   // to the border between the nearest cell and its neighbours
  uint32_t id = 0;    // the nearest cell, for per-cell colours
};

inline CellSample Cells(float u, float v, int cellsU, int cellsV, uint32_t seed, float jitter = 0.9f) {
  const float x = u * float(cellsU), y = v * float(cellsV);
  const int cx = int(std::floor(x)), cy = int(std::floor(y));
  const float fx = x - float(cx), fy = y - float(cy);
  const auto feature = [&](int i, int j, float& ox, float& oy) {
    const uint32_t wx = uint32_t(Wrap(cx + i, cellsU)), wy = uint32_t(Wrap(cy + j, cellsV));
    ox = float(i) + 0.5f + jitter * (Hash01(wx, wy, seed) - 0.5f) - fx;
    oy = float(j) + 0.5f + jitter * (Hash01(wx, wy, seed + 1) - 0.5f) - fy;
    return wy * 65536u + wx;
  };
  CellSample s;
  float best = 1e9f, bx = 0, by = 0;
  int bi = 0, bj = 0;
  for (int j = -1; j <= 1; ++j) {
    for (int i = -1; i <= 1; ++i) {
      float ox, oy;
      const uint32_t id = feature(i, j, ox, oy);
      const float d = ox * ox + oy * oy;
      if (d < best) best = d, bx = ox, by = oy, bi = i, bj = j, s.id = id;
    }
  }
  s.nearest = std::sqrt(best);
  // The border to each neighbour of the nearest cell lies halfway between the two feature points.
  float border = 1e9f;
  for (int j = bj - 1; j <= bj + 1; ++j) {
    for (int i = bi - 1; i <= bi + 1; ++i) {
      float ox, oy;
      feature(i, j, ox, oy);
      const float dx = ox - bx, dy = oy - by, len2 = dx * dx + dy * dy;
      if (len2 < 1e-6f) continue;
      const float len = std::sqrt(len2);
      border = std::min(border, ((bx + ox) * 0.5f * dx + (by + oy) * 0.5f * dy) / len);
    }
  }
  s.border = border;
  return s;
}

// ---- colours ----------------------------------------------------------------------------

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t)}; }
inline float Luminance(Rgb c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// 0xRRGGBB as written in a paint program.
inline Rgb Hex(uint32_t rgb) {
  return {float((rgb >> 16) & 255u) / 255.0f, float((rgb >> 8) & 255u) / 255.0f, float(rgb & 255u) / 255.0f};
}

// ---- pictures ---------------------------------------------------------------------------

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
  float Alpha(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
  void Set(int x, int y, Rgb c, float a = 1) {
    float* p = At(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = a;
  }
  // Paints `c` with coverage `a` over the pixel (straight alpha): opaque pixels stay opaque,
  // transparent ones take the new colour.
  void Over(int x, int y, Rgb c, float a) {
    a = Clamp01(a);
    const float below = Alpha(x, y), alpha = a + below * (1 - a);
    if (alpha <= 0) return;
    Set(x, y, Mix(Get(x, y), c, a / alpha), alpha);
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

// Gives fully transparent pixels the colour of their nearest painted neighbours, `passes`
// pixels deep, so bilinear filtering at a sprite's edge never mixes in a colour that is not there.
inline void BleedIntoTransparent(Picture& p, int passes) {
  const int w = p.width, h = p.height;
  std::vector<char> known(size_t(w) * size_t(h));
  for (size_t i = 0; i < known.size(); ++i) known[i] = p.rgba[i * 4 + 3] > 0.5f / 255 ? 1 : 0;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<char> next = known;
    ForEachPixel(w, h, [&](int x, int y) {
      if (known[size_t(y) * size_t(w) + size_t(x)]) return;
      Rgb sum;
      int count = 0;
      for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[size_t(ny) * size_t(w) + size_t(nx)]) continue;
        sum = sum + p.Get(nx, ny);
        ++count;
      }
      if (count == 0) return;
      p.Set(x, y, sum * (1.0f / float(count)), p.Alpha(x, y));
      next[size_t(y) * size_t(w) + size_t(x)] = 1;
    });
    known.swap(next);
  }
}

// Layers drawn apart (to be blurred, say) are premultiplied first, so transparent pixels do not
// bleed black into the edges; then laid over an opaque picture.
inline void Premultiply(Picture& layer) {
  for (size_t i = 0; i < layer.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) layer.rgba[i + c] *= layer.rgba[i + 3];
}
inline void CompositePremultiplied(Picture& below, const Picture& layer, float opacity = 1) {
  for (size_t i = 0; i < below.rgba.size(); i += 4) {
    const float a = layer.rgba[i + 3] * opacity;
    for (size_t c = 0; c < 3; ++c) below.rgba[i + c] = below.rgba[i + c] * (1 - a) + layer.rgba[i + c] * opacity;
  }
}
// A transparent layer, for drawing apart.
inline Picture EmptyLayer(int width, int height) {
  Picture layer(width, height);
  std::fill(layer.rgba.begin(), layer.rgba.end(), 0.0f);
  return layer;
}

// Scales the colours so their mean luminance is `target`, keeping their hue.
inline void SetMeanLuminance(Picture& picture, float target) {
  double sum = 0;
  ForEachPixel(picture.width, picture.height, [&](int x, int y) { sum += Luminance(picture.Get(x, y)); });
  const float scale = target / float(sum / double(picture.width * picture.height));
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    for (size_t c = 0; c < 3; ++c) picture.rgba[i + c] *= scale;
  }
}

// Tangent-space normals from a height field (heights in texels). Neighbours wrap, so a tiling
// height field gives a tiling normal map.
inline Picture NormalsFromHeight(const Field& height, float strength) {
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

// One box pass along rows then columns over `channels` interleaved floats per pixel; `wrap`
// reads across the edges (for tiling pictures), otherwise the border pixels repeat.
inline void BoxBlurChannels(float* data, int w, int h, int channels, int radius, bool wrap) {
  std::vector<float> line;
  const auto pass = [&](int count, int length, auto index) {
    line.resize(size_t(length) * size_t(channels));
    for (int i = 0; i < count; ++i) {
      for (int j = 0; j < length; ++j) std::copy_n(&data[index(i, j)], channels, &line[size_t(j) * size_t(channels)]);
      // A running sum: the cost does not grow with the radius.
      std::array<float, 4> sum{};
      const auto sample = [&](int j) {
        const int at = wrap ? Wrap(j, length) : std::clamp(j, 0, length - 1);
        return &line[size_t(at) * size_t(channels)];
      };
      for (int k = -radius; k <= radius; ++k)
        for (int c = 0; c < channels; ++c) sum[size_t(c)] += sample(k)[c];
      const float norm = 1.0f / float(2 * radius + 1);
      for (int j = 0; j < length; ++j) {
        for (int c = 0; c < channels; ++c) data[index(i, j) + size_t(c)] = sum[size_t(c)] * norm;
        const float* in = sample(j + radius + 1);
        const float* out = sample(j - radius);
        for (int c = 0; c < channels; ++c) sum[size_t(c)] += in[c] - out[c];
      }
    }
  };
  const size_t ch = size_t(channels);
  pass(h, w, [&](int row, int x) { return (size_t(row) * size_t(w) + size_t(x)) * ch; });
  pass(w, h, [&](int column, int y) { return (size_t(y) * size_t(w) + size_t(column)) * ch; });
}

// One pass of a box blur along x then y; clamped at the borders (for pictures that do not tile).
inline void BoxBlur(Picture& picture, int radius) {
  BoxBlurChannels(picture.rgba.data(), picture.width, picture.height, 4, radius, false);
}
// The same for tiling pictures: the blur reads across the edges.
inline void BoxBlurWrapped(Picture& picture, int radius) {
  BoxBlurChannels(picture.rgba.data(), picture.width, picture.height, 4, radius, true);
}
inline void BoxBlurWrapped(Field& field, int radius) {
  BoxBlurChannels(field.value.data(), field.width, field.height, 1, radius, true);
}
// Three box passes: close to a gaussian.
inline void SoftBlur(Picture& picture, int radius) {
  for (int i = 0; i < 3; ++i) BoxBlur(picture, radius);
}

// 8-bit PNG with a little dither, so smooth gradients do not band. Picture.cpp.
bool WritePng(const std::filesystem::path& path, const Picture& picture, uint32_t seed);
// Settings shared by every WritePng; call once before writing from several threads.
void PreparePngWriting();

// ---- the generator's lists ----------------------------------------------------------------

struct PictureAsset {
  std::string file;  // "clay.png"
  std::function<Picture()> paint;
};

std::vector<PictureAsset> SurfacePictures();    // SurfaceArt.cpp: clay, fired clay, wood, wheel head
std::vector<PictureAsset> DesignPictures();     // DesignArt.cpp: the decoration textures and their normals
std::vector<PictureAsset> WorkshopPictures();   // WorkshopArt.cpp: backdrops behind the scenes
std::vector<PictureAsset> SpritePictures();     // SpriteArt.cpp: particles, badges, stamps, icons
std::vector<PictureAsset> InterfacePictures();  // InterfaceArt.cpp: UI shapes and the colour picker's art

}  // namespace assetgen

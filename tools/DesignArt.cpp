// The decoration textures, wrapped around the pot: u goes round it, v up it, and every design
// tiles seamlessly both ways (periodic noise, motifs repeated a whole number of times, shapes
// measured across the wrap). They are multiplied by the pot's base colour, so they stay fairly
// light. Five families of four: marble, blue marble, painting, ancient and vintage; some come
// with a normal map of the relief (same name with "_normal").
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

#include "tools/Picture.h"
#include "tools/Shapes.h"

namespace assetgen {
namespace {

constexpr int kSize = 512;
constexpr float kTexel = 1.0f / float(kSize);  // one texel in uv

template <class ColourAt>
Picture PaintDesign(ColourAt colourAt) {
  Picture out(kSize, kSize);
  ForEachPixel(kSize, kSize, [&](int x, int y) { out.Set(x, y, colourAt(out.U(x), out.V(y), x, y)); });
  return out;
}

// Normals from a height (in texels) sampled per pixel, softened by `blur` texels.
template <class HeightAt>
Picture DesignNormals(HeightAt heightAt, int blur, float strength) {
  Field height(kSize, kSize);
  ForEachPixel(kSize, kSize, [&](int x, int y) {
    const float u = (float(x) + 0.5f) / float(kSize), v = 1 - (float(y) + 0.5f) / float(kSize);
    height.at(x, y) = heightAt(u, v, x, y);
  });
  if (blur > 0) BoxBlurWrapped(height, blur);
  return NormalsFromHeight(height, strength);
}

size_t PixelIndex(int x, int y) { return size_t(y) * size_t(kSize) + size_t(x); }

// Values of a costly function at every pixel, computed once by whichever picture needs them
// first: a design's colour and its normal map share them, and the second simply waits.
template <class T>
class SharedSamples {
 public:
  explicit SharedSamples(std::function<T(float u, float v)> sample) : sample_(std::move(sample)) {}
  const std::vector<T>& Values() {
    std::call_once(done_, [this] {
      values_.resize(size_t(kSize) * size_t(kSize));
      ForEachPixel(kSize, kSize, [this](int x, int y) {
        values_[PixelIndex(x, y)] = sample_((float(x) + 0.5f) / float(kSize), 1 - (float(y) + 0.5f) / float(kSize));
      });
    });
    return values_;
  }

 private:
  std::function<T(float, float)> sample_;
  std::once_flag done_;
  std::vector<T> values_;
};

template <class T>
std::shared_ptr<SharedSamples<T>> Share(std::function<T(float u, float v)> sample) {
  return std::make_shared<SharedSamples<T>>(std::move(sample));
}

// Coverage of a shape whose distance is measured in uv, over a soft edge `soft` texels wide.
float Ink(float distanceUv, float soft = 1.2f) { return Coverage(distanceUv * float(kSize), soft); }

// ---- marble -----------------------------------------------------------------------------

// A marble: soft clouds and veins where warped fractal noise crosses zero, at two scales.
struct Marble {
  Rgb base, cloud, vein, fine;
  int scale = 3;            // lattice cells of the big shapes across the picture
  float warp = 0.25f;       // how far the veins are swirled, in uv
  float veinWidth = 0.06f;  // in noise units: larger is bolder
  float fineWidth = 0.03f;
  float fineAmount = 0.6f;
  int slant = 0;     // > 0 biases the veins along a diagonal, as in cut stone
  int stretchV = 1;  // > 1 stretches the swirls along u
  uint32_t seed = 1;
};

struct MarbleSample {
  float cloud, vein, fine;
};

MarbleSample MarbleAt(const Marble& m, float u, float v) {
  const int su = m.scale, sv = m.scale * m.stretchV;
  // Large swirls, then a fine jitter that makes the vein edges jagged like cracks in stone.
  const float jitterU = 0.012f * Fbm(u, v, 12, 12, 3, m.seed + 6);
  const float jitterV = 0.012f * Fbm(u, v, 12, 12, 3, m.seed + 8);
  const float wu = u + m.warp * Fbm(u, v, su, sv, 3, m.seed) + jitterU;
  const float wv = v + m.warp * Fbm(u, v, su, sv, 3, m.seed + 1) + jitterV;
  const float cloud = Fbm(wu, wv, su, sv, 4, m.seed + 2);
  const float diagonal = m.slant > 0 ? 0.35f * std::sin(kTau * (wu + float(m.slant) * wv)) : 0.0f;
  const float n = Fbm(wu, wv, su, sv, 5, m.seed + 3) + diagonal;
  const float n2 = Fbm(wu + 0.3f * cloud + 2 * jitterU, wv + 2 * jitterV, su * 2, sv * 2, 4, m.seed + 4);
  const auto line = [](float value, float width) { return std::exp(-(value / width) * (value / width)); };
  // Veins: a sharp core in a soft halo; they wander in strength along their length, and the
  // fine ones come and go.
  const float strength = Smoothstep(-0.4f, 0.3f, Fbm(wu, wv, su, sv, 2, m.seed + 5));
  const float fineMask = Smoothstep(-0.2f, 0.4f, Fbm(u, v, su * 2, sv * 2, 2, m.seed + 7));
  const float vein = (line(n, m.veinWidth * 0.55f) * 0.8f + line(n, m.veinWidth * 2.2f) * 0.35f) * strength;
  return {cloud, vein, line(n2, m.fineWidth * 0.6f) * m.fineAmount * fineMask};
}

Rgb MarbleColour(const Marble& m, const MarbleSample& s, int x, int y) {
  Rgb c = Mix(m.base, m.cloud, Smoothstep(-0.5f, 0.7f, s.cloud));
  c = Mix(c, m.fine, Clamp01(s.fine));
  c = Mix(c, m.vein, Clamp01(s.vein * 1.15f));
  return c * (1 + 0.012f * WhiteNoise(x, y, m.seed + 9));
}

// Polished stone is nearly flat: the veins sit a hair lower, the clouds undulate gently.
float MarbleHeight(const MarbleSample& s) { return 0.8f * s.cloud - 1.4f * s.vein - 0.6f * s.fine; }

const Marble kMarbles[] = {
    // White with soft grey veins.
    {Hex(0xF5F3EF), Hex(0xDEDAD5), Hex(0x8E9096), Hex(0xBDBCC0), 3, 0.22f, 0.05f, 0.03f, 0.55f, 1, 1, 601},
    // Cream with warm caramel veins, large and lazy.
    {Hex(0xF6E9D2), Hex(0xE6D1AF), Hex(0xA7784C), Hex(0xCFAE84), 2, 0.3f, 0.07f, 0.035f, 0.5f, 0, 1, 611},
    // Dove grey with bold white veins.
    {Hex(0xC6C2BD), Hex(0xA9A5A0), Hex(0xFAF8F4), Hex(0xE4E1DC), 3, 0.28f, 0.09f, 0.04f, 0.7f, 2, 1, 621},
    // Bright white with dramatic warm grey veins and a fine network.
    {Hex(0xF8F5EF), Hex(0xEAE4DA), Hex(0x6F645B), Hex(0xC4B09A), 2, 0.35f, 0.045f, 0.025f, 0.8f, 1, 1, 631},
};

const Marble kBlueMarbles[] = {
    // Sky blue with white veins.
    {Hex(0xC4DCF0), Hex(0x92B8DC), Hex(0xF7FBFF), Hex(0xE0EDF8), 3, 0.25f, 0.07f, 0.035f, 0.6f, 1, 1, 641},
    // Teal with deep sea veins.
    {Hex(0x86C6C2), Hex(0x5AA7A5), Hex(0x215E68), Hex(0xC4E8E2), 3, 0.3f, 0.06f, 0.03f, 0.6f, 0, 1, 651},
    // Navy with gold veins.
    {Hex(0x34558C), Hex(0x223C69), Hex(0xF0C66A), Hex(0x90A8D2), 2, 0.3f, 0.05f, 0.025f, 0.45f, 1, 1, 661},
    // Cobalt and white, swirled round the pot.
    {Hex(0x6C9ADA), Hex(0x4677C0), Hex(0xF2F6FF), Hex(0xB8CDEE), 2, 0.4f, 0.1f, 0.04f, 0.7f, 0, 2, 671},
};

// Gold catches the light: a brighter glint along the middle of each gold vein.
Rgb GoldMarbleColour(const Marble& m, const MarbleSample& s, float u, float v, int x, int y) {
  const Rgb c = MarbleColour(m, s, x, y);
  const float glint = Smoothstep(0.75f, 1.0f, s.vein) * (0.5f + 0.5f * Fbm(u, v, 16, 16, 2, m.seed + 7));
  return Mix(c, Hex(0xFFF0C0), glint * 0.6f);
}

// ---- hand painting ----------------------------------------------------------------------

const Rgb kCream = Hex(0xF7F0E1);
const Rgb kCobalt = Hex(0x2F5EAA);
const Rgb kBrick = Hex(0xCC4E34);
const Rgb kOchre = Hex(0xE3A82B);
const Rgb kLeaf = Hex(0x4F8E4B);
const Rgb kTeal = Hex(0x2A8F8F);

// A brush stroke laid over `c`: paint thins in streaks along the stroke (round the pot) and
// gathers a little darker at its edges, as real slip paint does.
Rgb Lay(Rgb c, Rgb paint, float distanceUv, float u, float v, uint32_t seed) {
  const float px = distanceUv * float(kSize);
  const float cover = Coverage(px, 1.3f);
  if (cover <= 0) return c;
  const float streak = 0.5f + 0.5f * Fbm(u, v, 3, 48, 3, seed);
  const float rim = std::exp(-((px + 2.2f) / 1.8f) * ((px + 2.2f) / 1.8f));
  const Rgb wet = paint * (0.92f + 0.1f * streak) * (1 - 0.16f * rim);
  return Mix(c, wet, cover * (0.88f + 0.12f * streak));
}

// The painter's hand wobbles: a small offset in uv, different per seed.
float Wobble(float u, float v, uint32_t seed, float texels = 1.6f) { return texels * kTexel * Fbm(u, v, 6, 6, 2, seed); }

// A band around the pot centred at height `centre`.
float StripeDistance(float v, float centre, float half) { return std::abs(WrapDelta(v, centre)) - half; }

// A row of `count` dots round the pot at height `centre`, each a little different in size.
float DotRowDistance(float u, float v, float centre, int count, float radius, float phase, uint32_t seed) {
  const float along = u * float(count) - phase;
  const int index = Wrap(int(std::floor(along + 0.5f)), count);
  const float du = (along - std::floor(along + 0.5f)) / float(count);
  const float dv = WrapDelta(v, centre);
  const float r = radius * (0.85f + 0.3f * Hash01(uint32_t(index), 0, seed));
  const float nudgeU = 0.6f * kTexel * (Hash01(uint32_t(index), 1, seed) - 0.5f);
  return std::sqrt((du - nudgeU) * (du - nudgeU) + dv * dv) - r;
}

// Offset from the nearest of `count` points spaced round the pot at height `centre`, with the
// index of that point.
Vec2 RepeatAround(float u, float v, float centre, int count, float phase, int* index = nullptr) {
  const float along = u * float(count) - phase;
  const float nearest = std::floor(along + 0.5f);
  if (index) *index = Wrap(int(nearest), count);
  return {(along - nearest) / float(count), WrapDelta(v, centre)};
}

// A flower with `petals` rounded petals of radius `radius` (uv) around p = 0.
float FlowerDistance(Vec2 p, float radius, int petals, float turn) {
  const float r = Length(p), a = std::atan2(p.y, p.x) + turn;
  const float lobe = std::abs(std::cos(a * float(petals) * 0.5f));
  return r - radius * (0.45f + 0.55f * std::sqrt(lobe));
}

// A leaf: a pointed ellipse along `angle`, `length` long.
float LeafDistance(Vec2 p, float length, float angle) {
  const Vec2 q = Rotate(p, -angle);
  const float t = Clamp01(q.x / length);
  const float half = length * 0.28f * std::sin(kPi * t);
  const float along = std::max(-q.x, q.x - length);
  return std::max(std::abs(q.y) - half, along);
}

// A wave line round the pot: height centre + amplitude·sin(waves·u + phase), `half` thick.
float WaveDistance(float u, float v, float centre, float amplitude, int waves, float phase, float half) {
  const float k = kTau * float(waves);
  const float f = centre + amplitude * std::sin(k * u + phase);
  const float slope = amplitude * k * std::cos(k * u + phase);
  return std::abs(WrapDelta(v, f)) / std::sqrt(1 + slope * slope) - half;
}

// A zigzag round the pot with `teeth` points, from `low` to `low + height`.
float ZigzagDistance(float u, float v, float low, float height, int teeth, float half) {
  const float t = Fract(u * float(teeth));
  const float tri = 1 - std::abs(2 * t - 1);  // 0..1..0
  const float f = low + height * tri;
  const float slope = height * 2 * float(teeth);
  return std::abs(WrapDelta(v, f)) / std::sqrt(1 + slope * slope) - half;
}

// Stripes with dots between them.
Rgb Painting1(float u, float v, int x, int y) {
  Rgb c = kCream * (1 + 0.015f * WhiteNoise(x, y, 701));
  const float w = v + Wobble(u, v, 702);
  c = Lay(c, kCobalt, StripeDistance(w, 0.10f, 0.035f), u, v, 703);
  c = Lay(c, kOchre, StripeDistance(w, 0.165f, 0.008f), u, v, 704);
  c = Lay(c, kBrick, DotRowDistance(u, w, 0.225f, 24, 0.016f, 0, 705), u, v, 706);
  c = Lay(c, kOchre, StripeDistance(w, 0.285f, 0.008f), u, v, 707);
  c = Lay(c, kTeal, StripeDistance(w, 0.38f, 0.05f), u, v, 708);
  c = Lay(c, kCream, DotRowDistance(u, w, 0.38f, 18, 0.02f, 0.5f, 709), u, v, 710);
  c = Lay(c, kOchre, DotRowDistance(u, w, 0.38f, 18, 0.008f, 0.5f, 711), u, v, 712);
  c = Lay(c, kBrick, StripeDistance(w, 0.475f, 0.01f), u, v, 713);
  c = Lay(c, kCobalt, DotRowDistance(u, w, 0.54f, 36, 0.011f, 0.25f, 714), u, v, 715);
  c = Lay(c, kBrick, StripeDistance(w, 0.605f, 0.01f), u, v, 716);
  c = Lay(c, kOchre, StripeDistance(w, 0.70f, 0.045f), u, v, 717);
  c = Lay(c, kBrick, DotRowDistance(u, w, 0.70f, 30, 0.012f, 0, 718), u, v, 719);
  c = Lay(c, kCobalt, StripeDistance(w, 0.79f, 0.008f), u, v, 720);
  c = Lay(c, kLeaf, DotRowDistance(u, w, 0.85f, 24, 0.014f, 0.5f, 721), u, v, 722);
  c = Lay(c, kCobalt, StripeDistance(w, 0.91f, 0.008f), u, v, 723);
  return c;
}

// A band of flowers and leaves between stripes, with rows of petals above and below.
Rgb Painting2(float u, float v, int x, int y) {
  Rgb c = kCream * (1 + 0.015f * WhiteNoise(x, y, 731));
  const float w = v + Wobble(u, v, 732);
  c = Lay(c, kCobalt, StripeDistance(w, 0.05f, 0.03f), u, v, 733);
  c = Lay(c, kCobalt, StripeDistance(w, 0.95f, 0.03f), u, v, 733);
  c = Lay(c, kOchre, StripeDistance(w, 0.30f, 0.007f), u, v, 734);
  c = Lay(c, kOchre, StripeDistance(w, 0.70f, 0.007f), u, v, 734);
  c = Lay(c, kCobalt, DotRowDistance(u, w, 0.37f, 36, 0.008f, 0.5f, 743), u, v, 744);
  c = Lay(c, kCobalt, DotRowDistance(u, w, 0.63f, 36, 0.008f, 0.5f, 745), u, v, 744);
  // The flower band: six flowers on a gently waving stem, a leaf at each crest and trough.
  {
    constexpr int kFlowers = 6;
    const float stemWave = 0.02f;
    c = Lay(c, kLeaf, WaveDistance(u, w, 0.5f, stemWave, kFlowers, 0, 0.0035f), u, v, 736);
    {
      // A pair of leaves halfway between flowers, where the stem crosses the band's middle.
      const Vec2 p = RepeatAround(u, w, 0.5f, kFlowers, 0.5f);
      c = Lay(c, kLeaf, LeafDistance(p, 0.05f, 2.3f), u, v, 736);
      c = Lay(c, kLeaf, LeafDistance(p, 0.05f, -0.85f), u, v, 736);
      c = Lay(c, kLeaf, LeafDistance(p - Vec2{0.03f, 0.012f}, 0.034f, 0.9f), u, v, 736);
      c = Lay(c, kLeaf, LeafDistance(p + Vec2{0.03f, 0.012f}, 0.034f, -2.2f), u, v, 736);
    }
    int index = 0;
    const Vec2 p = RepeatAround(u, w, 0.5f, kFlowers, 0, &index);
    const float turn = Hash01(uint32_t(index), 0, 735) * kTau;
    c = Lay(c, kBrick, FlowerDistance(p, 0.05f, 5, turn), u, v, 737);
    c = Lay(c, Hex(0xEC8C70), FlowerDistance(p, 0.028f, 5, turn), u, v, 738);
    c = Lay(c, kOchre, Length(p) - 0.012f, u, v, 739);
  }
  // Rows of small tilted petals, like a garland.
  for (const float row : {0.19f, 0.81f}) {
    const Vec2 p = RepeatAround(u, w, row, 18, 0);
    const float tilt = row < 0.5f ? 0.9f : -0.9f;
    c = Lay(c, kTeal, StripeDistance(w, row, 0.0025f), u, v, 740);
    c = Lay(c, kTeal, LeafDistance({p.x + 0.014f, p.y}, 0.042f, tilt), u, v, 740);
    c = Lay(c, kBrick, DotRowDistance(u, w, row + (row < 0.5f ? -0.03f : 0.03f), 18, 0.007f, 0.5f, 741), u, v, 742);
  }
  return c;
}

// Waves of colour round the pot, with dots riding in the troughs.
Rgb Painting3(float u, float v, int x, int y) {
  Rgb c = kCream * (1 + 0.015f * WhiteNoise(x, y, 751));
  const float w = v + Wobble(u, v, 752);
  // A filled sea band between two waves.
  {
    const float upper = 0.42f + 0.03f * std::sin(kTau * 6 * u);
    const float lower = 0.22f + 0.03f * std::sin(kTau * 6 * u + kPi);
    const float inside = std::max(w - upper, lower - w);
    c = Lay(c, Hex(0x9CCBDA), inside, u, v, 753);
  }
  c = Lay(c, kCobalt, WaveDistance(u, w, 0.42f, 0.03f, 6, 0, 0.008f), u, v, 754);
  c = Lay(c, kCobalt, WaveDistance(u, w, 0.22f, 0.03f, 6, kPi, 0.008f), u, v, 755);
  c = Lay(c, kTeal, WaveDistance(u, w, 0.32f, 0.025f, 12, 0.6f, 0.005f), u, v, 756);
  c = Lay(c, kBrick, WaveDistance(u, w, 0.56f, 0.035f, 8, 0.3f, 0.012f), u, v, 757);
  // Dots sit above the troughs, where sin(8·2πu + 0.3) is lowest.
  c = Lay(c, kOchre, DotRowDistance(u, w, 0.585f, 8, 0.013f, 0.75f - 0.3f / kTau, 758), u, v, 759);
  c = Lay(c, kOchre, WaveDistance(u, w, 0.68f, 0.02f, 10, 1.0f, 0.006f), u, v, 760);
  c = Lay(c, kCobalt, WaveDistance(u, w, 0.80f, 0.04f, 5, 2.0f, 0.016f), u, v, 761);
  c = Lay(c, kCream, WaveDistance(u, w, 0.80f, 0.04f, 5, 2.0f, 0.004f), u, v, 762);
  c = Lay(c, kTeal, DotRowDistance(u, w, 0.08f, 30, 0.01f, 0, 763), u, v, 764);
  c = Lay(c, kBrick, StripeDistance(w, 0.935f, 0.012f), u, v, 765);
  return c;
}

// Zigzags: lines, filled teeth and dots on the points.
Rgb Painting4(float u, float v, int x, int y) {
  Rgb c = kCream * (1 + 0.015f * WhiteNoise(x, y, 771));
  const float w = v + Wobble(u, v, 772);
  c = Lay(c, kBrick, StripeDistance(w, 0.06f, 0.028f), u, v, 773);
  // Filled teeth standing on the band, with a thin line following them.
  {
    const float t = Fract(u * 12);
    const float tooth = 0.09f + 0.1f * (1 - std::abs(2 * t - 1));
    c = Lay(c, kOchre, std::max(w - tooth, 0.085f - w) / 1.4f, u, v, 774);
  }
  c = Lay(c, kCobalt, ZigzagDistance(u, w, 0.24f, 0.06f, 12, 0.007f), u, v, 775);
  c = Lay(c, kLeaf, ZigzagDistance(u, w, 0.38f, 0.08f, 16, 0.012f), u, v, 776);
  c = Lay(c, kBrick, DotRowDistance(u, w, 0.49f, 16, 0.011f, 0.5f, 777), u, v, 778);
  c = Lay(c, kTeal, DotRowDistance(u, w, 0.345f, 16, 0.009f, 0, 779), u, v, 780);
  c = Lay(c, kCobalt, StripeDistance(w, 0.56f, 0.01f), u, v, 781);
  c = Lay(c, kBrick, ZigzagDistance(u, w, 0.60f, 0.07f, 20, 0.008f), u, v, 782);
  c = Lay(c, kOchre, ZigzagDistance(u, w, 0.64f, 0.07f, 20, 0.008f), u, v, 783);
  c = Lay(c, kCobalt, StripeDistance(w, 0.75f, 0.01f), u, v, 784);
  {
    const float t = Fract(u * 12 + 0.5f);
    const float tooth = 0.92f - 0.1f * (1 - std::abs(2 * t - 1));
    c = Lay(c, kTeal, std::max(tooth - w, w - 0.935f) / 1.4f, u, v, 785);
  }
  c = Lay(c, kTeal, StripeDistance(w, 0.95f, 0.02f), u, v, 786);
  return c;
}

// ---- ancient ----------------------------------------------------------------------------

// Terracotta body and black gloss, in the manner of old amphorae.
const Rgb kTerracotta = Hex(0xE49C68);
const Rgb kGloss = Hex(0x2B1F19);

// Burnished clay: faint mottling and grain under the paint.
Rgb TerracottaGround(float u, float v, int x, int y, uint32_t seed) {
  const float mottle = Fbm(u, v, 3, 3, 4, seed);
  const float burnish = Fbm(u, v, 2, 60, 2, seed + 2);  // polishing strokes round the pot
  return kTerracotta * (1 + 0.05f * mottle + 0.025f * burnish + 0.015f * WhiteNoise(x, y, seed + 1));
}

// The black gloss has a soft sheen where it is thickest.
Rgb GlossOver(Rgb c, float cover, float u, float v, uint32_t seed) {
  const Rgb gloss = kGloss * (1 + 0.25f * Fbm(u, v, 4, 24, 2, seed));
  return Mix(c, gloss, Clamp01(cover));
}

// The key of a meander: strokes one unit wide on a grid, one period 8 units long and the band
// 7 units tall; the line runs along the foot and winds inwards in a square spiral.
float MeanderDistance(float x, float y) {  // units; y = 0 at the band's foot
  struct Stroke {
    float x0, y0, x1, y1;
  };
  constexpr Stroke kStrokes[] = {{0, 0, 8, 0}, {6, 0, 6, 6}, {6, 6, 0, 6}, {0, 6, 0, 2}, {0, 2, 4, 2}, {4, 2, 4, 4}, {4, 4, 2, 4}};
  float d = 1e9f;
  for (const float shift : {-8.0f, 0.0f, 8.0f}) {
    for (const Stroke& s : kStrokes) {
      const Vec2 centre{(s.x0 + s.x1) * 0.5f + shift + 0.5f, (s.y0 + s.y1) * 0.5f + 0.5f};
      const Vec2 half{std::abs(s.x1 - s.x0) * 0.5f + 0.5f, std::abs(s.y1 - s.y0) * 0.5f + 0.5f};
      d = std::min(d, BoxDistance({x, y}, centre, half));
    }
  }
  return d;
}

// Paint of the meander design, 0..1 (shared by the colour and the relief).
constexpr int kMeanderPeriods = 8;
constexpr float kMeanderUnit = 1.0f / float(kMeanderPeriods * 8);
constexpr float kMeanderFoot = 0.42f;

// Tall rays rising from a band at the foot of the pot.
float RaysDistance(float u, float v, int count, float base, float height, float halfWidth) {
  const float lx = (Fract(u * float(count)) - 0.5f) / float(count), ly = v - base;
  const float t = ly / height;
  const float side = (std::abs(lx) - halfWidth * (1 - t)) / std::sqrt(1 + (halfWidth / height) * (halfWidth / height));
  return std::max(side, std::max(-ly, ly - height));
}

float Ancient1Paint(float u, float v) {
  float paint = 0;
  // A black lip and foot (one band across the wrap), a black neck band with two reserved lines.
  paint = std::max(paint, Ink(StripeDistance(v, 0.0f, 0.055f)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.80f, 0.065f)) * (1 - Ink(StripeDistance(v, 0.80f, 0.004f))));
  // The meander frieze between two thin lines.
  const float my = (v - kMeanderFoot) / kMeanderUnit;
  if (my > -2 && my < 9) paint = std::max(paint, Ink(MeanderDistance(Fract(u * kMeanderPeriods) * 8, my) * kMeanderUnit));
  paint = std::max(paint, Ink(StripeDistance(v, kMeanderFoot - 1.6f * kMeanderUnit, 0.004f)));
  paint = std::max(paint, Ink(StripeDistance(v, kMeanderFoot + 8.6f * kMeanderUnit, 0.004f)));
  // Rays standing on the foot.
  paint = std::max(paint, Ink(RaysDistance(u, v, 16, 0.05f, 0.17f, 0.02f)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.27f, 0.005f)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.295f, 0.005f)));
  return paint;
}

// One period of a running scroll (a breaking wave curling forwards), in band units: x 0..1
// along the period, y 0..1 up the band.
const std::vector<Vec2>& ScrollPath() {
  static const std::vector<Vec2> path = [] {
    std::vector<Vec2> points;
    const Vec2 centre{0.62f, 0.52f};
    const float outer = 0.34f;
    // Rising from the foot line into the outer arm of the spiral.
    const Vec2 a{0.0f, 0.08f}, b{0.22f, 0.08f}, c{centre.x - outer, centre.y - 0.32f}, d{centre.x - outer, centre.y};
    for (int i = 0; i <= 24; ++i) {
      const float t = float(i) / 24, s = 1 - t;
      points.push_back(a * (s * s * s) + b * (3 * s * s * t) + c * (3 * s * t * t) + d * (t * t * t));
    }
    // The spiral: over the top, down the front and inwards, a turn and a half.
    for (int i = 1; i <= 90; ++i) {
      const float t = float(i) / 90;
      const float angle = kPi - t * 3.2f * kPi;
      const float radius = outer * (1 - 0.78f * t);
      points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return points;
  }();
  return path;
}

constexpr int kScrollPeriods = 9;
constexpr float kScrollFoot = 0.52f, kScrollHeight = 0.13f;

float ScrollDistance(float u, float v) {  // uv
  const float period = 1.0f / float(kScrollPeriods);
  const float x = Fract(u * float(kScrollPeriods)), y = (v - kScrollFoot) / kScrollHeight;
  float d = 1e9f;
  // Band units are not square: measure in uv.
  for (const float shift : {-1.0f, 0.0f, 1.0f}) {
    const Vec2 p{(x - shift) * period, y * kScrollHeight};
    const auto& path = ScrollPath();
    for (size_t i = 1; i < path.size(); ++i) {
      const Vec2 a{path[i - 1].x * period, path[i - 1].y * kScrollHeight};
      const Vec2 b{path[i].x * period, path[i].y * kScrollHeight};
      d = std::min(d, SegmentDistance(p, a, b, 0.0062f));
    }
  }
  return d;
}

float Ancient2Paint(float u, float v) {
  float paint = 0;
  const float y = (v - kScrollFoot) / kScrollHeight;
  if (y > -0.3f && y < 1.3f) paint = std::max(paint, Ink(ScrollDistance(u, v)));
  paint = std::max(paint, Ink(StripeDistance(v, kScrollFoot + 0.01f, 0.006f)));
  paint = std::max(paint, Ink(StripeDistance(v, kScrollFoot + kScrollHeight + 0.025f, 0.006f)));
  // A broad black band above, with a dotted terracotta line through it.
  const float band = Ink(StripeDistance(v, 0.8f, 0.07f));
  const float dots = Ink(DotRowDistance(u, v, 0.8f, 40, 0.008f, 0, 791));
  paint = std::max(paint, band * (1 - dots));
  // Below the frieze: tongues hanging from a line, then black down to the foot.
  paint = std::max(paint, Ink(StripeDistance(v, 0.44f, 0.006f)));
  {
    // Hanging from the line: half ellipses, longer than wide.
    const Vec2 p = RepeatAround(u, v, 0.434f, 26, 0.5f);
    const float tongue = (Length({p.x / 0.013f, p.y / 0.034f}) - 1) * 0.013f;
    paint = std::max(paint, Ink(std::max(tongue, p.y)));
  }
  paint = std::max(paint, Ink(StripeDistance(v, 0.095f, 0.125f)));
  // Reserved terracotta lines in the black foot.
  paint *= 1 - Ink(StripeDistance(v, 0.10f, 0.004f)) - Ink(StripeDistance(v, 0.16f, 0.004f));
  return Clamp01(paint);
}

// Nested chevrons in bands, and a row of solid black triangles.
float Ancient3Paint(float u, float v) {
  float paint = 0;
  // The lip and foot (one band across the wrap, a reserved line in it) and a neck band.
  paint = std::max(paint, Ink(StripeDistance(v, 0.05f, 0.09f)) * (1 - Ink(StripeDistance(v, 0.07f, 0.004f))));
  paint = std::max(paint, Ink(StripeDistance(v, 0.89f, 0.03f)));
  // Nested chevrons: three lines following each zigzag.
  for (int k = 0; k < 3; ++k) paint = std::max(paint, Ink(ZigzagDistance(u, v, 0.62f + 0.04f * float(k), 0.05f, 10, 0.006f)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.6f, 0.005f)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.79f, 0.005f)));
  // A black band with reserved terracotta chevrons.
  {
    const float band = Ink(StripeDistance(v, 0.47f, 0.07f));
    float reserve = 0;
    for (int k = 0; k < 2; ++k) reserve = std::max(reserve, Ink(ZigzagDistance(u, v, 0.42f + 0.045f * float(k), 0.035f, 12, 0.007f)));
    paint = std::max(paint, band * (1 - reserve));
  }
  // Solid triangles standing on a line above the foot.
  {
    const float t = Fract(u * 16 + 0.5f);
    const float tooth = 0.20f + 0.1f * (1 - std::abs(2 * t - 1));
    paint = std::max(paint, Ink(std::max(v - tooth, 0.20f - v) / 1.6f));
  }
  paint = std::max(paint, Ink(StripeDistance(v, 0.19f, 0.01f)));
  return Clamp01(paint);
}

// Rosettes of dots on a black band, and dotted lines.
float RosetteDistance(Vec2 p, float ring, float dot, int dots) {
  float d = Length(p) - dot * 1.3f;
  for (int i = 0; i < dots; ++i) {
    const float a = float(i) * kTau / float(dots);
    d = std::min(d, CircleDistance(p, {ring * std::cos(a), ring * std::sin(a)}, dot));
  }
  return d;
}

float Ancient4Paint(float u, float v) {
  float paint = 0;
  {
    const float band = Ink(StripeDistance(v, 0.58f, 0.085f));
    const Vec2 p = RepeatAround(u, v, 0.58f, 6, 0);
    const float rosette = Ink(RosetteDistance(p, 0.042f, 0.0105f, 8));
    const Vec2 q = RepeatAround(u, v, 0.58f, 6, 0.5f);
    const float cross = Ink(std::min(BoxDistance(q, {0, 0}, {0.003f, 0.05f}), BoxDistance(q, {0, 0}, {0.018f, 0.003f})));
    paint = std::max(paint, band * (1 - std::max(rosette, cross)));
  }
  paint = std::max(paint, Ink(StripeDistance(v, 0.47f, 0.005f)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.69f, 0.005f)));
  paint = std::max(paint, Ink(DotRowDistance(u, v, 0.43f, 48, 0.0065f, 0, 801)));
  paint = std::max(paint, Ink(DotRowDistance(u, v, 0.73f, 48, 0.0065f, 0.5f, 802)));
  // Small black rosettes scattered on the shoulder, and a plain black neck.
  {
    const Vec2 p = RepeatAround(u, v, 0.84f, 12, 0.25f);
    paint = std::max(paint, Ink(RosetteDistance(p, 0.02f, 0.006f, 6)));
  }
  paint = std::max(paint, Ink(StripeDistance(v, 0.98f, 0.05f)));  // the lip, across the wrap
  paint = std::max(paint, Ink(StripeDistance(v, 0.20f, 0.04f)));
  paint = std::max(paint, Ink(DotRowDistance(u, v, 0.30f, 32, 0.008f, 0.5f, 803)));
  paint = std::max(paint, Ink(StripeDistance(v, 0.07f, 0.005f)));
  return paint;
}

using PaintMask = float (*)(float, float);

Rgb AncientColour(float paint, float u, float v, int x, int y, uint32_t seed) {
  return GlossOver(TerracottaGround(u, v, x, y, seed), paint, u, v, seed + 2);
}

// The gloss stands a little proud of the clay, and the clay keeps a faint grain.
float AncientHeight(float paint, float u, float v, int x, int y, uint32_t seed) {
  return 1.6f * paint + 0.35f * Fbm(u, v, 32, 32, 2, seed) + 0.05f * WhiteNoise(x, y, seed + 1);
}

// ---- vintage ----------------------------------------------------------------------------

// Crackle glaze: a pale celadon glaze, crazed in two sizes of network, the cracks stained.
struct Crackle {
  float big, small, stain;  // 1 on a crack; the stain spreads a little around the big ones
};
Crackle CrackleAt(float u, float v) {
  // Cracks wander at two scales: broad bends and a fine jitter.
  const float wu = u + 0.012f * Fbm(u, v, 8, 8, 2, 811) + 0.0025f * Fbm(u, v, 48, 48, 2, 817);
  const float wv = v + 0.012f * Fbm(u, v, 8, 8, 2, 812) + 0.0025f * Fbm(u, v, 48, 48, 2, 818);
  const CellSample big = Cells(wu, wv, 9, 9, 813);
  const CellSample small = Cells(wu, wv, 22, 22, 814);
  const float bigPx = big.border * float(kSize) / 9, smallPx = small.border * float(kSize) / 22;
  // Some cracks took up more stain than others; the fine network shows only here and there.
  const float depth = 0.55f + 0.45f * Smoothstep(-0.5f, 0.5f, Fbm(u, v, 10, 10, 2, 819));
  const float fineShows = Smoothstep(-0.3f, 0.4f, Fbm(u, v, 6, 6, 2, 820));
  return {(1 - Smoothstep(0.3f, 1.3f, bigPx)) * depth, (1 - Smoothstep(0.1f, 0.9f, smallPx)) * 0.55f * fineShows,
          std::exp(-bigPx / 3.5f) * depth};
}

Rgb Vintage1(const Crackle& k, float u, float v, int x, int y) {
  const float pool = Fbm(u, v, 3, 3, 4, 815);
  Rgb c = Mix(Hex(0xEFECDB), Hex(0xD3DCC2), Smoothstep(-0.4f, 0.6f, pool));
  c = c * (1 + 0.012f * WhiteNoise(x, y, 816));
  c = Mix(c, Hex(0xC9B99C), k.stain * 0.35f);
  c = Mix(c, Hex(0x9A8A70), k.small * 0.6f);
  c = Mix(c, Hex(0x6E5A44), k.big * 0.85f);
  return c;
}

float Vintage1Height(const Crackle& k, float u, float v) { return 0.6f * Fbm(u, v, 3, 3, 3, 815) - 1.2f * k.big - 0.5f * k.small; }

// Drip glaze: a turquoise glaze poured over the shoulder runs down in drips over an oatmeal
// body, pooling darker at the fronts; a thin ring of it at the foot meets the top when tiled.
// Signed distance (uv, negative inside the glaze) from the edge of the poured glaze: a curtain
// over the shoulder and drips hanging from it, each a round-ended column with a bead at its tip,
// joined to the curtain by a smooth fillet.
float DripDistance(float u, float down) {
  constexpr int kDrips = 15;
  Rng rng(0xD21B);
  float d = down - (0.15f + 0.018f * Fbm(u, 0.5f, 6, 1, 3, 821));
  for (int i = 0; i < kDrips; ++i) {
    const float centre = (float(i) + rng.Range(-0.3f, 0.3f)) / float(kDrips);
    const float width = rng.Range(0.014f, 0.028f);
    const float length = rng.Range(0.05f, 0.45f);
    const float du = WrapDelta(u, centre);
    if (std::abs(du) > 0.1f) continue;
    // Slightly wider at the top, where more glaze runs.
    const float t = Clamp01((down - 0.12f) / length);
    const float column = SegmentDistance({du, down}, {0, 0.12f}, {0, 0.12f + length}, width * (1.1f - 0.25f * t));
    const float bead = CircleDistance({du, down}, {0, 0.12f + length}, width * 0.98f);
    d = SmoothUnion(d, SmoothUnion(column, bead, 0.01f), 0.035f);
  }
  return d;
}

Rgb Vintage2(float u, float v, int x, int y) {
  Rgb body = Hex(0xEBDFC7) * (1 + 0.03f * Fbm(u, v, 4, 4, 3, 822) + 0.012f * WhiteNoise(x, y, 823));
  if (WhiteNoise(x, y, 827) > 0.993f) body = Mix(body, Hex(0x7A5A42), 0.6f);  // a few iron specks
  // The glaze streaks downwards as it runs.
  const Rgb glaze = Mix(Hex(0x79B6AC), Hex(0x9FCBBE), 0.5f + 0.5f * Fbm(u, v, 14, 3, 3, 824));
  const Rgb pool = Hex(0x3F8079);
  const float down = 1 - v;
  const float inside = -DripDistance(u, down) * float(kSize);  // texels inside the glaze's edge
  const float cover = Clamp01(inside / 1.4f + 0.5f);
  // A thin ring of the same glaze at the foot, which meets the top when the texture repeats.
  const float footEdge = 0.03f + 0.004f * Fbm(u, v, 12, 1, 2, 825);
  const float foot = Clamp01((footEdge - v) * float(kSize) / 1.4f + 0.5f);
  // Glaze gathers in a bead along its edge and breaks thin over the rim (at the top and bottom
  // of the texture alike, so the wrap matches).
  const float low = Smoothstep(0.16f, 0.45f, down);  // the longer a run, the more it pools
  const float bead = std::exp(-std::pow((inside - 4.0f) / 4.5f, 2.0f)) * (1 - foot) * (0.25f + 0.75f * low);
  const float rim = std::min(down, v);
  const float thin = Smoothstep(0.035f, 0.0f, rim) * 0.3f;
  Rgb g = Mix(glaze, pool, Clamp01(bead * 0.6f + low * (1 - foot) * 0.25f));
  g = Mix(g, Hex(0xD8E4D4), thin);
  // Tiny bubbles burst in the glaze.
  g = g * (1 - 0.08f * Smoothstep(0.6f, 0.9f, Fbm(u, v, 64, 64, 1, 826)));
  return Mix(body, g, std::max(cover, foot));
}

// Speckled stoneware: oatmeal glaze over clay full of iron, which bleeds through as specks.
struct StoneSpeck {
  float u, v, radius;  // radius in texels
  float strength;
};
const std::vector<StoneSpeck>& StoneSpecks() {
  static const std::vector<StoneSpeck> specks = [] {
    Rng rng(0x57E0);
    std::vector<StoneSpeck> list;
    for (int i = 0; i < 1400; ++i) {
      const float r = Lerp(0.6f, 3.2f, std::pow(rng.Uniform(), 3.0f));
      list.push_back({rng.Uniform(), rng.Uniform(), r, rng.Range(0.5f, 1.0f)});
    }
    return list;
  }();
  return specks;
}

// The speck density at a pixel, summed over the specks that reach it (a grid of buckets keeps
// the search short).
struct SpeckSample {
  float iron = 0, halo = 0, dome = 0;
};
class SpeckGrid {
 public:
  SpeckGrid() : buckets_(kCells * kCells) {
    const auto& specks = StoneSpecks();
    for (size_t i = 0; i < specks.size(); ++i) {
      const int cx = int(specks[i].u * kCells) % kCells, cy = int(specks[i].v * kCells) % kCells;
      buckets_[size_t(cy) * size_t(kCells) + size_t(cx)].push_back(uint32_t(i));
    }
  }
  SpeckSample At(float u, float v) const {
    SpeckSample s;
    const int cx = int(u * kCells), cy = int(v * kCells);
    const auto& specks = StoneSpecks();
    for (int j = -1; j <= 1; ++j) {
      for (int i = -1; i <= 1; ++i) {
        for (const uint32_t index : buckets_[size_t(Wrap(cy + j, kCells)) * size_t(kCells) + size_t(Wrap(cx + i, kCells))]) {
          const StoneSpeck& k = specks[index];
          const float du = WrapDelta(u, k.u) * float(kSize), dv = WrapDelta(v, k.v) * float(kSize);
          const float d = std::sqrt(du * du + dv * dv);
          s.iron = std::max(s.iron, (1 - Smoothstep(k.radius - 0.6f, k.radius + 0.6f, d)) * k.strength);
          s.halo = std::max(s.halo, std::exp(-std::pow(d / (k.radius * 2.6f + 1), 2.0f)) * k.strength);
          s.dome = std::max(s.dome, std::sqrt(std::max(1 - (d / (k.radius + 0.8f)) * (d / (k.radius + 0.8f)), 0.0f)) * k.strength);
        }
      }
    }
    return s;
  }

 private:
  static constexpr int kCells = 32;  // a bucket is 16 texels, wider than any speck's reach
  std::vector<std::vector<uint32_t>> buckets_;
};

Rgb Vintage3(const SpeckSample& s, float u, float v, int x, int y) {
  const float mottle = Fbm(u, v, 4, 4, 4, 831);
  Rgb c = Mix(Hex(0xEDE3CF), Hex(0xDCCDB2), Smoothstep(-0.5f, 0.6f, mottle));
  // Where the glaze is thin the clay shows warmer.
  c = Mix(c, Hex(0xCFAF8A), 0.25f * Smoothstep(0.3f, 0.8f, Fbm(u, v, 6, 6, 3, 832)));
  c = c * (1 + 0.012f * WhiteNoise(x, y, 833));
  c = Mix(c, Hex(0xB08A66), s.halo * 0.25f);
  c = Mix(c, Hex(0x4E3222), s.iron * 0.9f);
  return c;
}

float Vintage3Height(const SpeckSample& s, float u, float v, int x, int y) {
  return 1.3f * s.dome + 0.5f * Fbm(u, v, 8, 8, 3, 834) + 0.04f * WhiteNoise(x, y, 835);
}

// Sun-faded florals: roses and leaves on a cream glaze, washed out unevenly by years of light.
Rgb Vintage4(float u, float v, int x, int y) {
  const Rgb ground = Hex(0xF3EAD8) * (1 + 0.02f * Fbm(u, v, 4, 4, 3, 841) + 0.01f * WhiteNoise(x, y, 842));
  Rgb c = ground;
  // Flowers on a staggered lattice, 5 across and 4 rows; each with its own size and turn.
  constexpr int kAcross = 5, kRows = 4;
  const Rgb rose = Hex(0xD88E96), roseDeep = Hex(0xB9626E), leaf = Hex(0x8FAF86), stem = Hex(0x7E9C74);
  for (int row = 0; row < kRows; ++row) {
    const float rv = (float(row) + 0.5f) / float(kRows);
    const float phase = row % 2 == 0 ? 0.0f : 0.5f;
    int index = 0;
    const Vec2 p = RepeatAround(u, v, rv, kAcross, phase, &index);
    const uint32_t id = uint32_t(row * 16 + index);
    const float size = 0.045f + 0.015f * Hash01(id, 0, 843);
    if (Length(p) > size * 3.6f) continue;  // beyond its leaves and stem
    const float turn = Hash01(id, 1, 843) * kTau;
    // Leaves and a curling stem round each rose.
    for (int l = 0; l < 3; ++l) {
      const float a = turn + float(l) * 2.1f;
      const Vec2 at{std::cos(a) * size * 0.8f, std::sin(a) * size * 0.8f};
      c = Mix(c, leaf, Ink(LeafDistance(p - at, size * 1.3f, a)) * 0.85f);
    }
    const float vine = std::abs(Length(p - Vec2{size * 1.6f, -size * 0.4f}) - size * 1.5f) - 0.0025f;
    c = Mix(c, stem, Ink(std::max(vine, -p.y - size)) * 0.7f);
    // The rose: an outer ring of petals and a swirl in the middle.
    c = Mix(c, rose, Ink(FlowerDistance(p, size, 6, turn)));
    const float r = Length(p), a = std::atan2(p.y, p.x) + turn;
    const float swirl = std::abs(std::sin(a * 0.5f + r / size * 7.0f));
    c = Mix(c, roseDeep, Ink(r - size * 0.55f) * Smoothstep(0.55f, 0.95f, swirl) * 0.8f);
  }
  // Forget-me-nots between the roses.
  for (int row = 0; row < kRows; ++row) {
    const float rv = float(row) / float(kRows);
    const Vec2 p = RepeatAround(u, v, rv, kAcross, row % 2 == 0 ? 0.25f : 0.75f);
    c = Mix(c, Hex(0x9FB4D8), Ink(FlowerDistance(p, 0.016f, 5, 0.3f)));
    c = Mix(c, Hex(0xE8C870), Ink(Length(p) - 0.004f));
  }
  // Sun-fading: broad washed-out patches and fine wear, towards the cream ground and a yellowed tint.
  const float fade = Smoothstep(-0.3f, 0.6f, Fbm(u, v, 2, 2, 4, 844));
  const float wear = Smoothstep(0.3f, 0.7f, Fbm(u, v, 40, 40, 2, 845));
  c = Mix(c, ground, 0.35f + 0.35f * fade + 0.2f * wear);
  return c * Rgb{1.0f, 0.985f, 0.95f};
}

// ---- the list ---------------------------------------------------------------------------

std::vector<PictureAsset> Designs() {
  std::vector<PictureAsset> list;
  const auto add = [&](const std::string& name, std::function<Picture()> paint) { list.push_back({name + ".png", std::move(paint)}); };
  // A marble family: four colour maps, normal maps for some; colour and normals share samples.
  const auto marbles = [&](const std::string& family, const Marble(&looks)[4], std::initializer_list<size_t> withNormals, int gold) {
    for (size_t i = 0; i < 4; ++i) {
      const Marble& m = looks[i];
      const auto samples = Share<MarbleSample>([&m](float u, float v) { return MarbleAt(m, u, v); });
      const std::string name = "design_" + family + "_" + std::to_string(i + 1);
      const bool isGold = int(i) == gold;
      add(name, [&m, samples, isGold] {
        const auto& s = samples->Values();
        return PaintDesign([&](float u, float v, int x, int y) {
          const MarbleSample& here = s[PixelIndex(x, y)];
          return isGold ? GoldMarbleColour(m, here, u, v, x, y) : MarbleColour(m, here, x, y);
        });
      });
      if (std::find(withNormals.begin(), withNormals.end(), i) == withNormals.end()) continue;
      add(name + "_normal", [samples] {
        const auto& s = samples->Values();
        return DesignNormals([&](float, float, int x, int y) { return MarbleHeight(s[PixelIndex(x, y)]); }, 0, 1.0f);
      });
    }
  };
  marbles("marble", kMarbles, {0, 2}, -1);
  marbles("bluemarble", kBlueMarbles, {1}, 2);
  add("design_painting_1", [] { return PaintDesign(Painting1); });
  add("design_painting_2", [] { return PaintDesign(Painting2); });
  add("design_painting_3", [] { return PaintDesign(Painting3); });
  add("design_painting_4", [] { return PaintDesign(Painting4); });
  constexpr PaintMask kAncient[] = {Ancient1Paint, Ancient2Paint, Ancient3Paint, Ancient4Paint};
  for (size_t i = 0; i < 4; ++i) {
    const auto paint = Share<float>(kAncient[i]);
    const uint32_t seed = 850 + uint32_t(i) * 10;
    const std::string name = "design_ancient_" + std::to_string(i + 1);
    add(name, [paint, seed] {
      const auto& s = paint->Values();
      return PaintDesign([&](float u, float v, int x, int y) { return AncientColour(s[PixelIndex(x, y)], u, v, x, y, seed); });
    });
    add(name + "_normal", [paint, seed] {
      const auto& s = paint->Values();
      return DesignNormals([&](float u, float v, int x, int y) { return AncientHeight(s[PixelIndex(x, y)], u, v, x, y, seed); }, 1,
                           1.2f);
    });
  }
  const auto crackle = Share<Crackle>(CrackleAt);
  add("design_vintage_1", [crackle] {
    const auto& s = crackle->Values();
    return PaintDesign([&](float u, float v, int x, int y) { return Vintage1(s[PixelIndex(x, y)], u, v, x, y); });
  });
  add("design_vintage_1_normal", [crackle] {
    const auto& s = crackle->Values();
    return DesignNormals([&](float u, float v, int x, int y) { return Vintage1Height(s[PixelIndex(x, y)], u, v); }, 0, 1.0f);
  });
  add("design_vintage_2", [] { return PaintDesign(Vintage2); });
  const auto grid = std::make_shared<SpeckGrid>();
  const auto specks = Share<SpeckSample>([grid](float u, float v) { return grid->At(u, v); });
  add("design_vintage_3", [specks] {
    const auto& s = specks->Values();
    return PaintDesign([&](float u, float v, int x, int y) { return Vintage3(s[PixelIndex(x, y)], u, v, x, y); });
  });
  add("design_vintage_3_normal", [specks] {
    const auto& s = specks->Values();
    return DesignNormals([&](float u, float v, int x, int y) { return Vintage3Height(s[PixelIndex(x, y)], u, v, x, y); }, 0, 1.0f);
  });
  add("design_vintage_4", [] { return PaintDesign(Vintage4); });
  return list;
}

}  // namespace

std::vector<PictureAsset> DesignPictures() { return Designs(); }

}  // namespace assetgen

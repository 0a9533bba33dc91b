/*
 * Picks a reduced size for a picture, averages its pixels down to that size and turns rows over.
 * SizeToDraw only computes; its result is meant as the `to` of Shrink, which maps each new pixel
 * to a block of source pixels through Covered.
 */
#include "platform/storage/ImageResize.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

PictureSize SizeToDraw(const PictureSize& picture, const PictureSize& drawn, int maxSide) {
  const int width = std::max(picture.width, 1), height = std::max(picture.height, 1);
  const int side = std::max(maxSide, 1);
  double scale = 1;
  // The larger ratio covers both axes: 4096 x 2048 drawn at 220 x 220 gives 0.054 and 0.107, and
  // the second yields 440 x 220.
  if (drawn.width >= 1 && drawn.height >= 1) scale = std::max(double(drawn.width) / width, double(drawn.height) / height);
  scale = std::min({scale, 1.0, double(side) / width, double(side) / height});
  // The small subtraction keeps a rounding error from lifting an exact length to the next pixel.
  const auto length = [scale](int original) { return std::clamp(int(std::ceil(original * scale - 1e-9)), 1, original); };
  return {length(width), length(height)};
}

namespace {

// Source columns (or rows) [first, last) that destination column `i` of `to` covers.
struct Span {
  int first;
  int last;
};
// Neighbouring spans meet without gap or overlap when shrinking: 10 columns to 4 give [0,2),
// [2,5), [5,7), [7,10). The product is taken in 64 bits so that it cannot overflow.
Span Covered(int i, int from, int to) {
  const int first = int(int64_t(i) * from / to);
  const int last = std::max(first + 1, int(int64_t(i + 1) * from / to));
  return {first, std::min(last, from)};
}

}  // namespace

Image Shrink(const uint8_t* rgba, int width, int height, const PictureSize& to) {
  const int w = std::clamp(to.width, 1, std::max(width, 1)), h = std::clamp(to.height, 1, std::max(height, 1));
  Image out{w, h, 4, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
  if (w == width && h == height) {
    std::memcpy(out.pixels.data(), rgba, out.pixels.size());
    return out;
  }
  std::vector<Span> columns(size_t(w), Span{0, 0});
  for (int x = 0; x < w; ++x) columns[size_t(x)] = Covered(x, width, w);
  for (int y = 0; y < h; ++y) {
    const Span rows = Covered(y, height, h);
    for (int x = 0; x < w; ++x) {
      const Span cols = columns[size_t(x)];
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = rows.first; sy < rows.last; ++sy) {
        const uint8_t* p = rgba + (size_t(sy) * size_t(width) + size_t(cols.first)) * 4;
        for (int sx = cols.first; sx < cols.last; ++sx, p += 4) {
          r += uint64_t(p[0]) * p[3];
          g += uint64_t(p[1]) * p[3];
          b += uint64_t(p[2]) * p[3];
          a += p[3];
        }
      }
      const uint64_t count = uint64_t(rows.last - rows.first) * uint64_t(cols.last - cols.first);
      uint8_t* q = &out.pixels[(size_t(y) * size_t(w) + size_t(x)) * 4];
      // Dividing by summed opacity undoes the weighting, and adding half the divisor rounds to
      // nearest. Opaque red beside a clear pixel stays 255 red, with opacity (255 + 1) / 2 = 128.
      // A fully clear block has no weight and becomes black.
      q[0] = uint8_t(a ? (r + a / 2) / a : 0);
      q[1] = uint8_t(a ? (g + a / 2) / a : 0);
      q[2] = uint8_t(a ? (b + a / 2) / a : 0);
      q[3] = uint8_t((a + count / 2) / count);
    }
  }
  return out;
}

void FlipRows(Image& image) {
  const size_t row = size_t(image.width) * size_t(image.channels);
  // A buffer too short for its stated size is left untouched.
  if (image.pixels.size() < row * size_t(image.height)) return;
  std::vector<uint8_t> spare(row);
  // With an odd height the middle row stays where it is.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = &image.pixels[size_t(top) * row];
    uint8_t* b = &image.pixels[size_t(bottom) * row];
    std::memcpy(spare.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, spare.data(), row);
  }
}

}  // namespace plat

#pragma once
// Pictures for the cross-promotion and GIF tests, made in code: solid PNGs, a PNG header that
// declares any size, and GIFs with chosen frames (palette indices, delays, disposal), written
// with uncompressed LZW codes so the writer stays small.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/Png.h"

namespace promotest {

inline std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::vector<uint8_t> SolidPng(int width, int height, const plat::Color32& color) {
  plat::Image image{width, height, 4, {}};
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
  return plat::EncodePng(image);
}

// A PNG signature and IHDR chunk declaring `width` x `height`, and nothing after them.
inline std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height) {
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (const uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(v >> shift));
  }
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return bytes;
}

struct TestGifFrame {
  int x = 0, y = 0, width = 0, height = 0;
  int delayCs = 0;               // hundredths of a second
  int disposal = 0;              // 0 none, 1 keep, 2 background, 3 previous
  std::vector<uint8_t> indices;  // width * height palette indices, top row first
};

inline void PutLe16(std::vector<uint8_t>& out, int v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

// A GIF89a of `width` x `height` with a 256-colour global palette (entries past `palette` black).
inline std::vector<uint8_t> WriteGif(int width, int height, const std::vector<plat::Color32>& palette,
                                     const std::vector<TestGifFrame>& frames) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  PutLe16(out, width);
  PutLe16(out, height);
  out.insert(out.end(), {0xF7, 0, 0});
  for (int i = 0; i < 256; ++i) {
    const plat::Color32 c = i < int(palette.size()) ? palette[size_t(i)] : plat::Color32{0, 0, 0, 255};
    out.insert(out.end(), {c.r, c.g, c.b});
  }
  for (const TestGifFrame& f : frames) {
    out.insert(out.end(), {0x21, 0xF9, 4, uint8_t(f.disposal << 2)});
    PutLe16(out, f.delayCs);
    out.insert(out.end(), {0, 0});
    out.push_back(0x2C);
    for (const int v : {f.x, f.y, f.width, f.height}) PutLe16(out, v);
    out.push_back(0);
    out.push_back(8);  // LZW minimum code size: codes of 9 bits, clear 256, end 257
    std::vector<uint8_t> data;
    uint32_t bits = 0;
    int count = 0;
    const auto code = [&](uint32_t c) {
      bits |= c << count;
      count += 9;
      while (count >= 8) {
        data.push_back(uint8_t(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    // A clear code every 200 literals keeps the decoder's table, and so the code width, small.
    for (size_t i = 0; i < f.indices.size(); ++i) {
      if (i % 200 == 0) code(256);
      code(f.indices[i]);
    }
    code(257);
    if (count > 0) data.push_back(uint8_t(bits & 0xFF));
    for (size_t at = 0; at < data.size(); at += 255) {
      const size_t n = std::min<size_t>(255, data.size() - at);
      out.push_back(uint8_t(n));
      out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    out.push_back(0);
  }
  out.push_back(0x3B);
  return out;
}

// A frame covering the whole `width` x `height` screen in one palette index.
inline TestGifFrame FullFrame(int width, int height, uint8_t index, int delayCs, int disposal = 1) {
  return TestGifFrame{0, 0, width, height, delayCs, disposal, std::vector<uint8_t>(size_t(width) * size_t(height), index)};
}

// A two-frame animation of two solid colours, 4 x 4.
inline std::vector<uint8_t> TwoColourGif(const plat::Color32& first, const plat::Color32& second) {
  return WriteGif(4, 4, {first, second}, {FullFrame(4, 4, 0, 10), FullFrame(4, 4, 1, 10)});
}

}  // namespace promotest

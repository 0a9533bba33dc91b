#pragma once
// PNG encoding and decoding, 8-bit RGB and RGBA. Pixel rows are top row first, as files
// store them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;  // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> pixels;
};

std::vector<uint8_t> EncodePng(const Image& image);
// Always gives RGBA (channels 4). Nothing on damaged data or pictures over 16384 pixels a side.
std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes);

}  // namespace plat

// Pictures the fuzzer (fuzz/png_fuzz.cpp) found mishandled, minimised, beside the readable
// pictures they were mutated from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/Png.h"

using namespace plat;

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Crc(const uint8_t* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

Bytes Chunk(const char* type, const Bytes& data = {}) {
  Bytes out;
  PutBig32(out, uint32_t(data.size()));
  Bytes typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBig32(out, Crc(typed.data(), typed.size()));
  return out;
}

// The chunks of a PNG after its signature, each whole (length, type, data, CRC).
std::vector<Bytes> Chunks(const Bytes& png) {
  std::vector<Bytes> chunks;
  for (size_t at = 8; at + 12 <= png.size();) {
    const size_t length = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
    chunks.emplace_back(png.begin() + long(at), png.begin() + long(at + 12 + length));
    at += 12 + length;
  }
  return chunks;
}

Bytes Joined(const std::vector<Bytes>& chunks) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

bool IsType(const Bytes& chunk, const char* type) { return std::memcmp(&chunk[4], type, 4) == 0; }

}  // namespace

// stb copies the first IDAT chunk's bytes into a buffer it has not made yet when the chunk is
// empty: a copy through a null pointer, undefined behaviour (the sanitize build stops there).
TEST(PngFuzzFindings, EmptyDataChunksAreReadAsTheNothingTheyHold) {
  Image image{5, 3, 4, {}};
  for (int i = 0; i < 5 * 3; ++i) image.pixels.insert(image.pixels.end(), {uint8_t(i * 16), 40, uint8_t(255 - i), 255});
  const std::vector<Bytes> chunks = Chunks(EncodePng(image));
  ASSERT_GE(chunks.size(), 3u);
  ASSERT_TRUE(IsType(chunks.front(), "IHDR") && IsType(chunks.back(), "IEND"));
  const Bytes emptyData = Chunk("IDAT");
  std::vector<Bytes> emptyFirst = chunks, emptyLast = chunks;
  emptyFirst.insert(emptyFirst.begin() + 1, emptyData);
  emptyLast.insert(emptyLast.end() - 1, emptyData);

  struct Case {
    const char* what;
    Bytes png;
    bool decodes;
  };
  const Case cases[] = {
      {"as found: a header, one empty IDAT, the end", Joined({chunks.front(), emptyData, chunks.back()}), false},
      {"an empty IDAT before the picture's data", Joined(emptyFirst), true},
      {"an empty IDAT after the picture's data", Joined(emptyLast), true},
  };
  for (const Case& c : cases) {
    const std::optional<Image> decoded = DecodePng(c.png);
    ASSERT_EQ(decoded.has_value(), c.decodes) << c.what;
    if (!decoded) continue;
    EXPECT_EQ(decoded->width, 5) << c.what;
    EXPECT_EQ(decoded->height, 3) << c.what;
    EXPECT_EQ(decoded->pixels, image.pixels) << c.what;
  }
}

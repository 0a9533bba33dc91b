// The turntable's GIF encoder: palettes, dithering, frames that store only their changes, the
// loop, and no file left by a write that fails.
#include "exports/GifWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "tests/FullDisk.h"
#include "tests/TempDataFolder.h"

using namespace Cobalune::Pottery::Exports;

namespace {

constexpr int kSide = 256;

// Red across, green down: 65536 colours, far more than a palette holds.
std::vector<uint8_t> Gradient() {
  std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &rgba[(size_t(y) * kSide + size_t(x)) * 4];
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 120, p[3] = 255;
    }
  }
  return rgba;
}

plat::GifAnimation Decode(const std::vector<uint8_t>& bytes) {
  std::string error;
  const std::optional<plat::GifAnimation> gif = plat::DecodeGif(bytes, {}, &error);
  EXPECT_TRUE(gif) << error;
  return gif.value_or(plat::GifAnimation{});
}

// The largest difference, over 8 x 8 blocks and channels, between the mean of the source and of
// the decoded frame: what the eye sees of a gradient from a little way off. The outermost blocks
// are left out: palette colours are means, inside the gradient's range, so its very ends are
// off by up to half a palette box however it is dithered.
double WorstBlockMeanError(const std::vector<uint8_t>& source, const std::vector<uint8_t>& decoded) {
  double worst = 0;
  for (int by = 8; by < kSide - 8; by += 8) {
    for (int bx = 8; bx < kSide - 8; bx += 8) {
      for (int c = 0; c < 3; ++c) {
        double a = 0, b = 0;
        for (int y = by; y < by + 8; ++y) {
          for (int x = bx; x < bx + 8; ++x) {
            const size_t i = (size_t(y) * kSide + size_t(x)) * 4 + size_t(c);
            a += source[i], b += decoded[i];
          }
        }
        worst = std::max(worst, std::abs(a - b) / 64);
      }
    }
  }
  return worst;
}

}  // namespace

TEST(GifWriter, AGradientIsDitheredSoItDoesNotBand) {
  const std::vector<uint8_t> source = Gradient();
  GifWriter gif(kSide, kSide, 8);
  std::string error;
  ASSERT_TRUE(gif.AddFrame(source.data(), false, &error)) << error;
  const plat::GifAnimation decoded = Decode(gif.TakeBytes(&error));
  ASSERT_EQ(decoded.frames.size(), 1u);
  // Mapped to the nearest of 255 colours alone, the gradient falls into flat boxes about 16
  // levels a side, and a block in a box's corner is off by a quarter of it; dithered, a block's
  // average stays where the gradient is.
  EXPECT_LT(WorstBlockMeanError(source, decoded.frames[0].rgba), 2.0);
}

TEST(GifWriter, LaterFramesStoreOnlyWhatChangedAndComposeBackWhole) {
  const std::vector<uint8_t> first = Gradient();
  std::vector<uint8_t> second = first;
  for (int y = 80; y < 120; ++y) {
    for (int x = 140; x < 180; ++x) std::memcpy(&second[(size_t(y) * kSide + size_t(x)) * 4], "\xF0\x20\x20", 3);
  }
  std::string error;
  GifWriter one(kSide, kSide, 9);
  ASSERT_TRUE(one.AddFrame(first.data(), false, &error)) << error;
  const size_t oneFrameBytes = one.TakeBytes(&error).size();
  GifWriter two(kSide, kSide, 9);
  ASSERT_TRUE(two.AddFrame(first.data(), false, &error)) << error;
  ASSERT_TRUE(two.AddFrame(second.data(), false, &error)) << error;
  ASSERT_TRUE(two.AddFrame(second.data(), false, &error)) << error;  // nothing changed at all
  const std::vector<uint8_t> bytes = two.TakeBytes(&error);
  EXPECT_LT(bytes.size(), oneFrameBytes + oneFrameBytes / 5) << "the unchanged gradient is not stored again";

  const plat::GifAnimation decoded = Decode(bytes);
  ASSERT_EQ(decoded.frames.size(), 3u);
  for (const plat::GifFrame& f : decoded.frames) EXPECT_EQ(f.delayMs, 90);
  const auto pixel = [&](size_t frame, int x, int y) {
    const uint8_t* p = &decoded.frames[frame].rgba[(size_t(y) * kSide + size_t(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(1, 10, 10), pixel(0, 10, 10)) << "an unchanged pixel shows what it showed";
  EXPECT_EQ(pixel(1, 240, 200), pixel(0, 240, 200));
  const std::vector<int> changed = pixel(1, 160, 100);
  EXPECT_NEAR(changed[0], 0xF0, 6);
  EXPECT_NEAR(changed[1], 0x20, 6);
  EXPECT_EQ(changed[3], 255) << "no transparent hole where the frame changed";
  EXPECT_EQ(decoded.frames[2].rgba, decoded.frames[1].rgba);
}

TEST(GifWriter, LoopsForEverFromTheStart) {
  GifWriter gif(4, 4, 8);
  const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
  std::string error;
  ASSERT_TRUE(gif.AddFrame(rgba.data(), true, &error));
  const std::vector<uint8_t> bytes = gif.TakeBytes(&error);
  // GIF89a, the screen, then the NETSCAPE2.0 block with a loop count of 0 before any frame.
  ASSERT_GT(bytes.size(), 40u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF89a");
  const std::string text(bytes.begin(), bytes.end());
  const size_t loop = text.find("NETSCAPE2.0");
  ASSERT_NE(loop, std::string::npos);
  EXPECT_EQ(text.substr(loop + 11, 5), std::string("\x03\x01\x00\x00\x00", 5));
  EXPECT_LT(loop, text.find('\x2C')) << "before the first image";
}

TEST(GifWriter, APaletteKeepsFewColoursExactlyAndMergesTheRestByTheirMean) {
  const uint8_t three[] = {10, 20, 30, 200, 100, 0, 10, 20, 30, 0, 0, 250};
  std::vector<uint8_t> palette = MedianCutPalette(three, 4, 255);
  ASSERT_EQ(palette.size(), 9u);
  std::vector<uint32_t> entries;  // each colour as 0xRRGGBB
  for (size_t i = 0; i < palette.size(); i += 3)
    entries.push_back(uint32_t(palette[i]) << 16 | uint32_t(palette[i + 1]) << 8 | palette[i + 2]);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<uint32_t>{0x0000FA, 0x0A141E, 0xC86400}));
  const uint8_t two[] = {0, 0, 0, 200, 100, 50};
  EXPECT_EQ(MedianCutPalette(two, 2, 1), (std::vector<uint8_t>{100, 50, 25}));
}

TEST(GifWriter, AWriteThatFailsLeavesNoFile) {
  TempDataFolder folder;
  const std::vector<uint8_t> source = Gradient();
  GifWriter gif(kSide, kSide, 8);
  std::string error;
  ASSERT_TRUE(gif.AddFrame(source.data(), false, &error));
  {
    const FullDisk full;
    EXPECT_FALSE(gif.Finish(folder / "turn.gif", &error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << "neither the file nor its temporary";
  EXPECT_FALSE(gif.AddFrame(source.data(), false, &error)) << "a finished GIF takes no more frames";
}

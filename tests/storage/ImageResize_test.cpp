#include "platform/storage/ImageResize.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {
bool operator==(const PictureSize& a, const PictureSize& b) { return a.width == b.width && a.height == b.height; }
}  // namespace

TEST(ImageResize, APictureIsKeptAtTheSmallestSizeThatStillCoversWhereItIsDrawn) {
  struct Case {
    PictureSize picture, drawn;
    int maxSide;
    PictureSize kept;
  } cases[] = {
      {{4096, 4096}, {220, 220}, 512, {220, 220}},                                           // a slot needs no 4096-pixel texture
      {{400, 200}, {100, 100}, 1024, {200, 100}},                                            // covers both sides, proportions kept
      {{400, 200}, {220, 220}, 1024, {400, 200}},                                            // never made larger
      {{3, 3}, {1000, 1000}, 4096, {3, 3}},        {{4096, 4096}, {0, 0}, 512, {512, 512}},  // drawn size unknown: the side cap alone
      {{5000, 10}, {10, 10}, 4096, {4096, 9}},                                               // the cap holds whatever is drawn
      {{2, 2000}, {1, 1}, 100, {1, 100}},                                                    // at least one pixel a side
  };
  for (const Case& c : cases) {
    const PictureSize kept = SizeToDraw(c.picture, c.drawn, c.maxSide);
    EXPECT_TRUE(kept == c.kept) << c.picture.width << "x" << c.picture.height << " drawn " << c.drawn.width << "x" << c.drawn.height
                                << ": " << kept.width << "x" << kept.height;
  }
}

TEST(ImageResize, ShrinkingAveragesTheCoveredPixelsWeightedByOpacity) {
  // 4 x 2: opaque red | clear blue | opaque red | opaque green, over two equal rows.
  const uint8_t row[16] = {255, 0, 0, 255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 255, 0, 255};
  uint8_t pixels[32];
  std::copy(row, row + 16, pixels);
  std::copy(row, row + 16, pixels + 16);
  const Image small = Shrink(pixels, 4, 2, {2, 1});
  ASSERT_EQ(small.pixels.size(), 8u);
  // Red over clear: still red, half as opaque; no blue bleeds in from a pixel no one sees.
  EXPECT_EQ((std::vector<uint8_t>(small.pixels.begin(), small.pixels.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 128}));
  EXPECT_EQ((std::vector<uint8_t>(small.pixels.begin() + 4, small.pixels.end())), (std::vector<uint8_t>{128, 128, 0, 255}));
  const Image same = Shrink(pixels, 4, 2, {4, 2});
  EXPECT_EQ(same.pixels, std::vector<uint8_t>(pixels, pixels + 32));

  Image flipped{1, 3, 4, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}};
  FlipRows(flipped);
  EXPECT_EQ(flipped.pixels, (std::vector<uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

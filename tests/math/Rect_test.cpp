#include <gtest/gtest.h>

#include "platform/math/Math.h"

using namespace plat;

namespace {

// A picture fitted into a rectangle keeps its shape and sits in the middle; the same picture
// filling the rectangle keeps the middle of itself.
TEST(Rect, FitInsideAndCropToAspectKeepThePicturesShapeCentred) {
  struct Case {
    Rect outer;
    float aspect;
    Rect fitted, cropped;
  };
  const Case cases[] = {
      {{10, 20, 200, 100}, 1, {60, 20, 100, 100}, {0, 0.25f, 1, 0.5f}},  // wide frame, square picture
      {{10, 20, 100, 200}, 1, {10, 70, 100, 100}, {0.25f, 0, 0.5f, 1}},  // tall frame
      {{0, 0, 40, 20}, 2, {0, 0, 40, 20}, {0, 0, 1, 1}},                 // the same shape
      {{5, 5, 40, 20}, 0, {5, 5, 40, 20}, {0, 0, 1, 1}},                 // a picture of no shape
      {{5, 5, 40, 0}, 2, {5, 5, 40, 0}, {0, 0, 1, 1}},                   // a frame of no height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer.width << " x " << c.outer.height << " at " << c.aspect);
    EXPECT_EQ(FitInside(c.outer, c.aspect), c.fitted);
    const float frameAspect = c.outer.height > 0 ? c.outer.width / c.outer.height : 0;
    EXPECT_EQ(CropToAspect({0, 0, 1, 1}, c.aspect, frameAspect), c.cropped);
  }
}

}  // namespace

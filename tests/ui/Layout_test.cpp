/*
 * Checks how a canvas turns the screen size into a scale, and how anchors, pivots, offsets and
 * local scale turn into screen rectangles. The scale tests build a fresh world for each screen
 * size. The layout tests place one element inside another on a 540 x 960 screen and compare the
 * inner rectangle twice: as the RectTransform reports it, and as the bounds of the vertices really
 * drawn. Rectangles are in pixels, with y upwards from the bottom, and the values handed to Place
 * and Fill are in units of half a pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/ui/UiTest.h"

using namespace plat;
using namespace plat::ui;

namespace {

// Compares within a thousandth of a pixel; `what` tells in a failure whether the reported or the
// drawn rectangle was off.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// The smallest rectangle holding every vertex drawn.
Rect Bounds(const DrawList& list) {
  // Starts inside out so that the first vertex sets both corners. An empty list leaves a negative
  // size, which matches no expected rectangle.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const DrawVertex& v : list.vertices()) {
    x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

TEST(CanvasScale, IsTheWeightedGeometricMeanOfTheScreenRatios) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // The scale is (width / 1080)^(1 - match) x (height / 1920)^match. At 2160 x 960 with match 0.25
  // the ratios are 2 and 0.5, giving 2^0.75 x 2^-0.25, about 1.414. At 1920 x 1080 with 0.5 the
  // two ratios cancel to 1: the reference is not turned in this mode.
  const Case cases[] = {
      {1080, 1920, 0.5f, 1},
      {540, 960, 0.5f, 0.5f},
      {1920, 1080, 0.5f, 1},
      {2160, 1920, 0.5f, std::sqrt(2.0f)},
      {1080, 960, 0.5f, std::sqrt(0.5f)},
      {2160, 1920, 0, 2},
      {2160, 1920, 1, 1},
      {2160, 960, 0.25f, std::exp2(0.75f * 1 + 0.25f * -1)},
  };
  for (const Case& c : cases) {
    World world;
    // The input state is shared beyond the world, so each case sets its own screen before making
    // the canvas.
    Input::State().screen = {c.width, c.height};
    Canvas& canvas = *CreateCanvas(world, "Canvas").GetComponent<Canvas>();
    canvas.screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    canvas.matchWidthOrHeight = c.match;
    const LayoutFrame frame = canvas.ScreenFrame();
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
    // The frame stays in pixels at any scale; the scale travels beside it as the pixels per unit.
    EXPECT_EQ(frame.rect, (Rect{0, 0, float(c.width), float(c.height)}));
    EXPECT_FLOAT_EQ(frame.unit.x, canvas.scaleFactor());
  }
}

// The default: the reference, turned with the screen, as large as fits whole.
TEST(CanvasScale, ExpandFitsTheReferenceTurnedTheWayTheScreenLies) {
  struct Case {
    int width, height;
    float scale;
    Vector2 size;  // in reference units
  };
  // The smaller of the two ratios wins, and the other side gains units. At 900 x 600 the reference
  // lies as 1920 x 1080, the ratios are 0.469 and 0.556, and the canvas becomes 1920 x 1280 units.
  // A square screen gives the same scale whichever way the reference is turned.
  const Case cases[] = {
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 1920, 1, {1080, 1920}},
      {1280, 720, 2.0f / 3, {1920, 1080}},
      {1920, 1080, 1, {1920, 1080}},
      {900, 600, 900.0f / 1920, {1920, 1280}},
      {480, 960, 0.4444444f, {1080, 2160}},
      {1000, 1000, 1000.0f / 1920, {1920, 1920}},
  };
  for (const Case& c : cases) {
    World world;
    Input::State().screen = {c.width, c.height};
    const Canvas& canvas = *CreateCanvas(world, "Canvas").GetComponent<Canvas>();
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas.size().x, c.size.x, 0.05f) << c.width << "x" << c.height;
    EXPECT_NEAR(canvas.size().y, c.size.y, 0.05f) << c.width << "x" << c.height;
  }
}

// Each case places `outer` on the canvas (the whole canvas unless said) and `inner` inside it;
// the canvas is 540 x 960 pixels at 0.5 pixels per unit.
using Setup = std::function<void(RectTransform&)>;
struct LayoutCase {
  const char* what;  // the case's name
  Setup inner;
  Rect expected;  // inner's screen rectangle
  // Kept last so that a case can leave it out and get an outer element as large as the canvas.
  Setup outer = [](RectTransform& rt) { rt.Fill(); };
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure instead of
// the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, ResolvesToScreenPixelsAndDrawsThere) {
  const LayoutCase& c = GetParam();
  // A bare element draws nothing, so the bounds of the draw list belong to the inner image alone.
  RectTransform& outer = CreateElement(*canvas, "outer");
  c.outer(outer);
  Image& image = CreateImage(outer.gameObject(), "inner", Color::White());
  RectTransform& inner = *image.GetComponent<RectTransform>();
  c.inner(inner);
  ExpectRect(inner.ScreenRect(), c.expected, "laid out");
  DrawList list;
  Canvas::DrawAll(list);
  ExpectRect(Bounds(list), c.expected, "drawn");
}

// Expected values are units halved. The default element is 100 x 100 units, so 50 pixels around
// (270, 480), from (245, 455). Four insets go left, bottom, right, top: 10, 20, 30, 40 units take
// 5 and 15 pixels off the width and 10 and 20 off the height, leaving 520 x 930.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(LayoutCase{"DefaultSquareAtTheCentre", [](RectTransform&) {}, {245, 455, 50, 50}},
                      LayoutCase{"BottomCentreRaised",
                                 [](RectTransform& rt) {
                                   // Place uses the anchor as the pivot too, so the offset of 40
                                   // units lifts the bottom edge to 20 pixels, and x is 270 less
                                   // half of 300.
                                   rt.Place({0.5f, 0}, {0, 40}, {600, 120});
                                 },
                                 {120, 20, 300, 60}},
                      LayoutCase{"TopRightCornerMovedIn",
                                 [](RectTransform& rt) {
                                   // The top right corner moves in by 5 and 10 pixels to (535,
                                   // 950); the 100 x 50 box extends left and down from there.
                                   rt.Place({1, 1}, {-10, -20}, {200, 100});
                                 },
                                 {435, 900, 100, 50}},
                      LayoutCase{"StretchedAcrossWithCornerPivot",
                                 [](RectTransform& rt) {
                                   rt.anchorMin = {0, 0.5f};
                                   rt.anchorMax = {1, 0.5f};
                                   rt.pivot = {0, 0};
                                   rt.anchoredPosition = {20, 0};
                                   // Where the anchors are apart the size is added to their
                                   // distance: 1080 - 40 = 1040 units, or 520 pixels. Vertically
                                   // they coincide, so 80 is the height itself.
                                   rt.sizeDelta = {-40, 80};
                                 },
                                 {10, 480, 520, 40}},
                      LayoutCase{"FillLessAnInset", [](RectTransform& rt) { rt.Fill(20); }, {10, 10, 520, 940}},
                      LayoutCase{"FillWithFourInsets", [](RectTransform& rt) { rt.Fill(10, 20, 30, 40); }, {5, 10, 520, 930}},
                      LayoutCase{"ScaledAboutACornerPivot",
                                 [](RectTransform& rt) {
                                   rt.pivot = {0, 0};
                                   // Scaling keeps the pivot in place: the corner stays at (270,
                                   // 480) and the 50 pixel square grows right and up.
                                   rt.transform().SetLocalScale({2, 3, 1});
                                 },
                                 {270, 480, 100, 150}},
                      LayoutCase{"InsideAPanel",
                                 [](RectTransform& rt) { rt.Fill(20); },
                                 {180, 440, 180, 80},
                                 [](RectTransform& rt) {
                                   rt.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
                                 }},
                      LayoutCase{"InsideAScaledPanel",
                                 [](RectTransform& rt) { rt.Fill(20); },
                                 {90, 400, 360, 160},
                                 [](RectTransform& rt) {
                                   rt.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
                                   // The scale reaches the child's insets too: the panel covers
                                   // (70, 380) to (470, 580), and 20 units now take 20 pixels
                                   // instead of 10.
                                   rt.transform().SetLocalScale({2, 2, 1});
                                 }},
                      LayoutCase{"InsideANestedCanvas",
                                 [](RectTransform& rt) { rt.Fill(20); },
                                 {180, 440, 180, 80},
                                 [](RectTransform& rt) {
                                   rt.Place({0.5f, 0.5f}, {0, 0}, {400, 200});
                                   // A canvas inside another keeps its element's rectangle and the
                                   // outer scale, so the result equals that of the plain panel.
                                   rt.gameObject().AddComponent<Canvas>();
                                 }}),
    [](const ::testing::TestParamInfo<LayoutCase>& tested) { return std::string(tested.param.what); });

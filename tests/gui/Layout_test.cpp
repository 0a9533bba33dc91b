#include <string>
#include <vector>

#include "tests/gui/GuiTest.h"

namespace plat::gui {
namespace {

// ---- windows -----------------------------------------------------------------------------

constexpr Rect kWindow{50, 40, 200, 150};

struct GuiWindow : GuiTest {
  Rect rect = kWindow;
  int clicks = 0;
  bool pressUsed = false;  // by the window, in the last frame with a press

  void SetUp() override {
    GuiTest::SetUp();
    OnGui([this] {
      const bool press = Current().type == EventType::MouseDown;
      rect = GUI::Window(
          7, rect,
          [this](int id) {
            EXPECT_EQ(id, 7);
            clicks += GUI::Button({10, 30, 60, 20}, Content("In"));
            clicks += GUI::Button({190, 60, 60, 20}, Content("Half out"));  // x 190 to 200 shows
            GUI::DragWindow({0, 0, 200, 20});
          },
          "Window");
      if (press) pressUsed = Current().type == EventType::Used;
    });
  }
};

TEST_F(GuiWindow, DraggingTheStripMovesTheReturnedRectangle) {
  Press({60, 45});
  EXPECT_EQ(rect, kWindow);
  MoveTo({90, 75});
  EXPECT_EQ(rect, (Rect{80, 70, 200, 150}));
  MoveTo({100, 60});
  EXPECT_EQ(rect, (Rect{90, 55, 200, 150}));
  Release({100, 60});
  MoveTo({300, 200});
  EXPECT_EQ(rect, (Rect{90, 55, 200, 150}));

  Press({150, 150});  // the body, below the strip
  MoveTo({170, 170});
  Release({170, 170});
  EXPECT_EQ(rect, (Rect{90, 55, 200, 150}));
}

TEST_F(GuiWindow, ContentsUseWindowCoordinatesClippedToTheWindow) {
  Click({70, 80});  // window-local (20, 40): the first button
  EXPECT_EQ(clicks, 1);
  Click({245, 110});  // local (195, 70): the visible part of the second
  EXPECT_EQ(clicks, 2);
  Click({255, 110});  // local (205, 70): that button's part outside the window
  EXPECT_EQ(clicks, 2);
}

TEST_F(GuiWindow, APressOnTheWindowStaysWithTheWindow) {
  Press({150, 150});
  EXPECT_TRUE(pressUsed);
  Release({150, 150});
  Press({300, 250});
  EXPECT_FALSE(pressUsed);
}

// ---- tooltips ----------------------------------------------------------------------------

using GuiTooltip = GuiTest;

TEST_F(GuiTooltip, TheControlUnderThePointerRaisesItsTooltipEnabledOrNot) {
  struct Case {
    Vector2 pointer;
    std::string expected;
  };
  const Case cases[] = {{{15, 15}, "button"}, {{15, 45}, "label"}, {{15, 75}, "box"}, {{15, 105}, "disabled"}, {{15, 135}, ""}};
  std::string seen;
  OnGui([&] {
    GUI::Button({10, 10, 50, 20}, Content("", "button"));
    GUI::Label({10, 40, 50, 20}, Content("L", "label"));
    GUI::Box({10, 70, 50, 20}, Content("", "box"));
    GUI::enabled = false;
    GUI::Button({10, 100, 50, 20}, Content("", "disabled"));
    GUI::Button({10, 130, 50, 20}, Content("no tooltip"));
    seen = GUI::tooltip;
  });
  for (const Case& c : cases) {
    MoveTo(c.pointer);
    EXPECT_EQ(seen, c.expected) << c.pointer.y;
  }
}

TEST_F(GuiTooltip, AWindowShowsOnlyItsOwnTooltipsAndGivesTheOuterOneBack) {
  std::vector<std::string> seen;
  OnGui([&] {
    if (Current().type != EventType::Repaint) return;
    seen.clear();
    GUI::Label({0, 0, 400, 300}, Content("", "outer"));  // under everything
    GUI::Window(
        1, kWindow,
        [&](int) {
          seen.push_back(GUI::tooltip);
          GUI::Button({10, 30, 60, 20}, Content("", "inner"));
          seen.push_back(GUI::tooltip);
        },
        "Window");
    seen.push_back(GUI::tooltip);
  });
  MoveTo({70, 80});  // over the inner button
  EXPECT_EQ(seen, (std::vector<std::string>{"", "inner", "outer"}));
  MoveTo({200, 150});  // over the window, no control with a tooltip
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "outer"}));
}

// ---- groups ------------------------------------------------------------------------------

using GuiGroup = GuiTest;

TEST_F(GuiGroup, OffsetsAndClipsWhatIsInside) {
  int inside = 0, outside = 0;
  OnGui([&] {
    GUI::BeginGroup({100, 100, 50, 50});
    inside += GUI::Button({10, 10, 30, 20}, Content("In"));
    outside += GUI::Button({60, 0, 30, 20}, Content("Out"));  // right of the group's 50 pixels
    GUI::EndGroup();
  });
  Click({115, 115});
  Click({170, 110});
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
  // Drawing is clipped to the group: GUI (100, 100, 50, 50) is pixels (100, 150) upwards.
  for (const DrawCommand& command : OverlayDrawList().commands()) EXPECT_EQ(command.clip, (Rect{100, 150, 50, 50}));
}

// ---- scroll views ------------------------------------------------------------------------

// A 100 x 100 view at (20, 20) of content 80 wide and 300 high: a vertical scrollbar only, 10
// wide at x 110, and 200 pixels of scrolling. A button sits 150 down the content.
struct GuiScrollView : GuiTest {
  Vector2 scroll{0};
  int clicks = 0;

  void SetUp() override {
    GuiTest::SetUp();
    OnGui([this] {
      scroll = GUI::BeginScrollView({20, 20, 100, 100}, scroll, {0, 0, 80, 300});
      clicks += GUI::Button({0, 150, 60, 20}, Content("Deep"));
      GUI::EndScrollView();
    });
  }
  void Wheel(float steps, const Vector2& at) {
    Point(at);
    Input::State().AddScroll(steps);
    Step();
  }
};

TEST_F(GuiScrollView, TheWheelOverTheViewScrollsItWithinItsContent) {
  struct Case {
    float steps;
    Vector2 at;
    float expected;
  };
  const Case cases[] = {
      {-1, {50, 50}, 20},   {-2, {115, 50}, 60}, {-50, {50, 50}, 200},  // down, over the bar too, to the end
      {-1, {200, 50}, 200}, {3, {50, 50}, 140},  {50, {50, 50}, 0},     // outside: nothing; up, to the top
  };
  for (const Case& c : cases) {
    Wheel(c.steps, c.at);
    EXPECT_EQ(scroll, Vector2(0, c.expected)) << c.steps;
  }
}

TEST_F(GuiScrollView, ScrolledContentIsClickableOnlyWhereItShows) {
  Click({30, 175});  // where the button would be unscrolled: outside the view
  EXPECT_EQ(clicks, 0);
  scroll = {0, 100};  // the button at y 20 + 150 - 100 = 70
  Click({30, 75});
  EXPECT_EQ(clicks, 1);
  scroll = {0, -40};  // clamped to the top
  Step();
  EXPECT_EQ(scroll, Vector2(0, 0));
}

TEST_F(GuiScrollView, DraggingTheScrollbarThumbScrolls) {
  // The thumb shows 100 of 300: a third of the 100-pixel bar, with 200/3 pixels of travel.
  Press({115, 30});
  MoveTo({115, 30 + 100.0f / 3});
  EXPECT_NEAR(scroll.y, 100, 1e-3f);
  MoveTo({115, 290});
  EXPECT_NEAR(scroll.y, 200, 1e-3f);
  Release({115, 290});
}

TEST_F(GuiScrollView, AWideViewGetsAHorizontalBarAndTheWheelScrollsItSideways) {
  Vector2 wide{0};
  OnGui([&] {
    wide = GUI::BeginScrollView({20, 20, 100, 100}, wide, {0, 0, 300, 80});
    GUI::EndScrollView();
  });
  Point({50, 50});
  Input::State().AddScroll(-1);
  Step();
  EXPECT_EQ(wide, Vector2(20, 0));
  Press({30, 115});  // the bar under the view, 100 wide; the thumb a third of it, taken at 20
  MoveTo({30 + 100.0f / 3, 115});
  EXPECT_NEAR(wide.x, 120, 1e-3f);
}

}  // namespace
}  // namespace plat::gui

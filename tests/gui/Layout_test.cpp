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
  bool pressAfter = false;  // the code after the window saw a press, in the last frame

  void SetUp() override {
    GuiTest::SetUp();
    OnGui([this] {
      if (Current().type == EventType::Layout) pressAfter = false;
      rect = GUI::Window(
          7, rect,
          [this](int id) {
            EXPECT_EQ(id, 7);
            clicks += GUI::Button({10, 30, 60, 20}, Content("In"));
            clicks += GUI::Button({190, 60, 60, 20}, Content("Half out"));  // x 190 to 200 shows
            GUI::DragWindow({0, 0, 200, 20});
          },
          "Window");
      if (Current().type == EventType::MouseDown) pressAfter = true;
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
  Tap({70, 80});  // window-local (20, 40): the first button
  EXPECT_EQ(clicks, 1);
  Tap({245, 110});  // local (195, 70): the visible part of the second
  EXPECT_EQ(clicks, 2);
  Tap({255, 110});  // local (205, 70): that button's part outside the window
  EXPECT_EQ(clicks, 2);
}

TEST_F(GuiWindow, APressOnTheWindowStaysWithTheWindow) {
  Press({150, 150});
  EXPECT_FALSE(pressAfter);
  Release({150, 150});
  Press({300, 250});
  EXPECT_TRUE(pressAfter);
}

// Two components, each with a button under and a window over a shared spot, so every way a
// press could leak is open: a later component's plain controls, an earlier window, the code
// around a window. Windows: A (50, 40, 200, 150) from the first component, B (150, 100, 200,
// 150) from the second; plain buttons at (160, 110, 20, 20) in both.
struct GuiWindowLayers : GuiTest {
  GuiScript* second = nullptr;
  std::vector<std::string> clicks;
  int wheelTurnsSeen = 0;  // by code outside every window

  void SetUp() override {
    GuiTest::SetUp();
    second = &world().CreateGameObject("second").AddComponent<GuiScript>();
    OnGui([this] { Component("first", "A", {50, 40, 200, 150}); });
    second->onGui = [this] { Component("second", "B", {150, 100, 200, 150}); };
    Step();
    Step();  // the windows of the frame drawn last cover the retained UI
  }
  void Component(const std::string& name, const std::string& window, const Rect& rect) {
    GUI::color() = name == "first" ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    if (GUI::Button({160, 110, 20, 20}, Content("plain"))) clicks.push_back(name + " plain");
    GUI::color() = window == "A" ? Color{0, 1, 0, 1} : Color{1, 1, 0, 1};
    GUI::Window(
        window == "A" ? 1 : 2, rect,
        [&](int) {
          // At window (15, 15): A's at screen (65, 55), B's at (165, 115), over the plain buttons.
          if (GUI::Button({10, 10, 20, 20}, Content("in"))) clicks.push_back(window + " button");
        },
        window);
    if (Current().type == EventType::ScrollWheel) ++wheelTurnsSeen;
  }
  // Where the vertices of one tint begin and end in the overlay: [first, last].
  static std::pair<size_t, size_t> Span(const Color32& tint) {
    const std::vector<DrawVertex>& v = OverlayDrawList().vertices();
    std::pair<size_t, size_t> span{v.size(), 0};
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i].color == tint) span = {std::min(span.first, i), i};
    }
    return span;
  }
};

TEST_F(GuiWindowLayers, WindowsAreDrawnOverEveryPlainControlInTheirCallOrder) {
  const auto plainFirst = Span({255, 0, 0, 255}), plainSecond = Span({0, 0, 255, 255});
  const auto windowA = Span({0, 255, 0, 255}), windowB = Span({255, 255, 0, 255});
  ASSERT_LT(windowB.first, OverlayDrawList().vertices().size()) << "everything was drawn";
  // Both plain buttons, then window A with its contents, then window B with its contents.
  EXPECT_LT(plainFirst.second, windowA.first);
  EXPECT_LT(plainSecond.second, windowA.first) << "a later component's plain control is under an earlier window";
  EXPECT_LT(windowA.second, windowB.first);
}

TEST_F(GuiWindowLayers, APressBelongsToTheTopmostWindowUnderItAlone) {
  struct Case {
    Vector2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{165, 115}, {"B button"}},  // B over A over both plain buttons
      {{65, 55}, {"A button"}},    // A alone
      {{320, 280}, {}},            // empty screen: nothing
  };
  for (const Case& c : cases) {
    clicks.clear();
    Tap(c.at);
    EXPECT_EQ(clicks, c.expected) << c.at.x << ", " << c.at.y;
  }
  // Without the windows the plain buttons take the press again.
  OnGui([this] {
    if (GUI::Button({160, 110, 20, 20}, Content("plain"))) clicks.push_back("first plain");
  });
  second->onGui = nullptr;
  Step();
  clicks.clear();
  Tap({165, 115});
  EXPECT_EQ(clicks, (std::vector<std::string>{"first plain"}));
}

TEST_F(GuiWindowLayers, AWheelTurnOverAWindowStaysWithIt) {
  Point({65, 55});
  Input::State().AddScroll(1);
  Step();
  EXPECT_EQ(wheelTurnsSeen, 0);
  Point({380, 20});
  Input::State().AddScroll(1);
  Step();
  EXPECT_EQ(wheelTurnsSeen, 2) << "off the windows both components see it";
}

TEST_F(GuiWindowLayers, TheWindowsLastDrawnCoverThePointerForTheRestOfTheGame) {
  InputState& in = Input::State();
  const auto coveredAt = [&](const Vector2& gui) {
    Point(gui);
    return in.PointerCovered();
  };
  EXPECT_TRUE(coveredAt({65, 55}));
  EXPECT_TRUE(coveredAt({340, 240}));
  EXPECT_FALSE(coveredAt({20, 20}));
  EXPECT_FALSE(coveredAt({320, 60}));

  // A press that began on a window stays covered while held, wherever it goes.
  Press({65, 55});
  EXPECT_TRUE(coveredAt({20, 280}));
  Release({20, 280});
  EXPECT_FALSE(in.PointerCovered());

  // A press that began off the windows is covered only while the pointer is over one.
  Press({20, 280});
  EXPECT_FALSE(in.PointerCovered());
  EXPECT_TRUE(coveredAt({65, 55}));
  Release({65, 55});

  OnGui(nullptr);
  second->onGui = nullptr;
  Step();
  EXPECT_FALSE(coveredAt({65, 55})) << "no window is drawn any more";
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
    GUI::enabled() = false;
    GUI::Button({10, 100, 50, 20}, Content("", "disabled"));
    GUI::Button({10, 130, 50, 20}, Content("no tooltip"));
    seen = GUI::tooltip();
  });
  for (const Case& c : cases) {
    MoveTo(c.pointer);
    EXPECT_EQ(seen, c.expected) << c.pointer.y;
  }
}

TEST_F(GuiTooltip, AWindowShowsOnlyItsOwnTooltipsAndGivesTheOuterOneBack) {
  std::vector<std::string> seen;
  OnGui([&] {
    const bool record = Current().type == EventType::Repaint;
    if (record) seen.clear();
    GUI::Label({0, 0, 400, 300}, Content("", "outer"));     // under everything
    GUI::Button({240, 170, 60, 20}, Content("", "under"));  // half under the window
    GUI::Window(
        1, kWindow,
        [&](int) {
          if (record) seen.push_back(GUI::tooltip());
          GUI::Button({10, 30, 60, 20}, Content("", "inner"));
          if (record) seen.push_back(GUI::tooltip());
        },
        "Window");
    if (record) seen.push_back(GUI::tooltip());
  });
  MoveTo({70, 80});  // over the inner button
  EXPECT_EQ(seen, (std::vector<std::string>{"", "inner", ""})) << "what lies under the window raises nothing";
  MoveTo({200, 150});  // over the window, no control with a tooltip
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", ""}));
  MoveTo({245, 175});  // the button's part under the window
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", ""}));
  MoveTo({260, 175});  // its part beside the window
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "under"}));
  MoveTo({350, 250});  // outside the window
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
  Tap({115, 115});
  Tap({170, 110});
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
  Tap({30, 175});  // where the button would be unscrolled: outside the view
  EXPECT_EQ(clicks, 0);
  scroll = {0, 100};  // the button at y 20 + 150 - 100 = 70
  Tap({30, 75});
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

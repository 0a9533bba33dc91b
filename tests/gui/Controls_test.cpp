/*
 * Drives immediate-mode buttons, toggles, sliders and texture drawing with simulated pointer
 * input, then checks the values they return, the changed flag and the vertices they draw. Each
 * test hands OnGui a lambda that runs once for every event of a frame, so results are gathered
 * across calls: clicks add up, a changed flag stays set once seen, and a control's value is fed
 * back into its next call. Press, MoveTo, Release and Tap run the frames themselves, while Point
 * and direct changes to the input state need a Step. The overlay's draw list is read after the
 * frame, when it holds the last repaint.
 */
#include <vector>

#include "platform/render/Texture2D.h"
#include "tests/gui/GuiTest.h"

namespace plat::gui {
namespace {

constexpr Rect kButton{100, 50, 80, 20};
constexpr Vector2 kOnButton{140, 60};
constexpr Vector2 kAside{20, 250};

// Clicks heard and the changed flag seen right after the button, per frame.
struct ButtonProbe {
  int clicks = 0;
  bool changedAfter = false;
  void Run(const Rect& rect) {
    // Button returns true for only one of the events of a click, so one click adds one however
    // many times the lambda runs.
    if (GUI::Button(rect, Content("Ok"))) ++clicks;
    // Kept with an "or" because the flag starts out false again in the next OnGui call, and the
    // Repaint after the click would wipe it out.
    changedAfter = changedAfter || GUI::changed();
  }
};

using GuiButton = GuiTest;

TEST_F(GuiButton, ClicksOnlyWhenPressedAndReleasedOverIt) {
  struct Case {
    Vector2 press, release;
    int clicks;
  };
  // The button covers x 100 to 180 and y 50 to 70, so (170, 65) is still on it: the release need
  // not be where the press was, but both ends must be over the button.
  const Case cases[] = {
      {kOnButton, kOnButton, 1}, {kOnButton, {170, 65}, 1}, {kOnButton, kAside, 0}, {kAside, kOnButton, 0}, {kAside, kAside, 0},
  };
  for (const Case& c : cases) {
    ButtonProbe probe;
    OnGui([&] { probe.Run(kButton); });
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(probe.clicks, c.clicks) << c.press.x << "," << c.press.y << " to " << c.release.x << "," << c.release.y;
    EXPECT_EQ(probe.changedAfter, c.clicks > 0);
  }
}

TEST_F(GuiButton, APressAndReleaseInOneFrameClicks) {
  ButtonProbe probe;
  OnGui([&] { probe.Run(kButton); });
  Point(kOnButton);
  // Both changes land before the one Step, so the button is already up when the frame runs; the
  // click has to come from the recorded press and release, not from the held state.
  Input::State().SetButton(0, true);
  Input::State().SetButton(0, false);
  Step();
  EXPECT_EQ(probe.clicks, 1);
}

TEST_F(GuiButton, TheHotButtonKeepsThePointerUntilTheRelease) {
  // -1 is no control's id, so it tells "B's repaint never ran" apart from 0, "nothing is hot".
  int clicksA = 0, clicksB = 0, hotSeenByB = -1;
  OnGui([&] {
    clicksA += GUI::Button(kButton, Content("A"));
    const Rect b{100, 80, 80, 20};
    clicksB += GUI::Button(b, Content("B"));
    // Repaint is the last event of a frame, so this reads the hot control as the frame's input
    // left it.
    if (Current().type == EventType::Repaint) hotSeenByB = GUI::HotControl();
  });
  Press(kOnButton);
  EXPECT_EQ(hotSeenByB, 1);  // A, the first control
  MoveTo({140, 90});         // over B, still held
  Release({140, 90});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  EXPECT_EQ(hotSeenByB, 0);
  // With A let go, B takes a full click of its own, which shows that the zeros above came from A's
  // hold and not from B being dead.
  Tap({140, 90});
  EXPECT_EQ(clicksB, 1);
}

TEST_F(GuiButton, ADisabledButtonIgnoresThePointerAndDrawsDimmed) {
  ButtonProbe probe;
  OnGui([&] {
    // Set in every call, since the global state is reset before each one.
    GUI::enabled() = false;
    probe.Run(kButton);
  });
  Tap(kOnButton);
  EXPECT_EQ(probe.clicks, 0);
  EXPECT_FALSE(probe.changedAfter);
  EXPECT_EQ(GUI::HotControl(), 0);
  // Half of the full alpha: 255 / 2 is 127.5, which rounds to 128.
  for (const DrawVertex& v : OverlayDrawList().vertices()) EXPECT_LE(int(v.color.a), 128);
}

TEST_F(GuiButton, GuiColorTintsItsDrawingAndAnInvisibleButtonStillClicks) {
  struct Case {
    Color tint;
    Color32 expected;
  };
  // An alpha of 0.5 becomes 128 of 255. With alpha 0 nothing at all is drawn, yet the click still
  // counts, so hit testing does not depend on the tint.
  const Case cases[] = {{{1, 0, 0, 0.5f}, {255, 0, 0, 128}}, {{1, 1, 1, 0}, {}}};
  for (const Case& c : cases) {
    int clicks = 0;
    OnGui([&] {
      GUI::color() = c.tint;
      clicks += GUI::Button(kButton, Content(""));
    });
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
    if (c.tint.a == 0) {
      EXPECT_TRUE(OverlayDrawList().empty());
    } else {
      ASSERT_FALSE(OverlayDrawList().empty());
      for (const DrawVertex& v : OverlayDrawList().vertices()) EXPECT_EQ(v.color, c.expected);
    }
  }
}

TEST_F(GuiButton, ToggleFlipsItsValueOnAClick) {
  bool value = false;
  bool changedAfter = false;
  OnGui([&] {
    // The returned value goes back in on the next event, so it must come back as given except on
    // the event that completes the click.
    value = GUI::Toggle({100, 50, 120, 18}, value, Content("Wrap"));
    changedAfter = changedAfter || GUI::changed();
  });
  Tap({105, 58});
  EXPECT_TRUE(value);
  EXPECT_TRUE(changedAfter);
  Tap({105, 58});
  EXPECT_FALSE(value);
}

// ---- slider ------------------------------------------------------------------------------

// A 200-pixel slider at x 100 with the default 12-pixel thumb: 188 pixels of travel, so the
// thumb's middle is at 106 for the first value and 294 for the last.
constexpr Rect kSlider{100, 50, 200, 18};
constexpr float kTravel = 188;

struct SliderProbe {
  // Order matters, as the tests fill these by position: {5, 0, 10} is value 5 in a range from 0 to
  // 10.
  float value, min, max;
  bool changedAfter = false;
  void Run() {
    value = GUI::HorizontalSlider(kSlider, value, min, max);
    changedAfter = changedAfter || GUI::changed();
  }
};

using GuiSlider = GuiTest;

TEST_F(GuiSlider, PressingTheTrackJumpsThereAndDraggingFollowsClamped) {
  SliderProbe probe{0, 0, 10};
  OnGui([&] { probe.Run(); });
  // x 200 is 94 of the 188 pixels of travel, half of the range 0 to 10. The move after it, to x
  // 153, is 47 pixels in, a quarter, so 2.5.
  Press({106 + kTravel / 2, 59});
  EXPECT_FLOAT_EQ(probe.value, 5);
  EXPECT_TRUE(probe.changedAfter);
  MoveTo({106 + kTravel / 4, 200});  // far below, still held: it follows along x
  EXPECT_FLOAT_EQ(probe.value, 2.5f);
  MoveTo({390, 59});
  EXPECT_FLOAT_EQ(probe.value, 10);
  MoveTo({0, 59});
  EXPECT_FLOAT_EQ(probe.value, 0);
  Release({0, 59});
  // x 200 would give 5 if the slider were still held.
  MoveTo({200, 59});  // released: no longer follows
  EXPECT_FLOAT_EQ(probe.value, 0);
}

TEST_F(GuiSlider, PressingTheThumbKeepsWhereItWasTaken) {
  SliderProbe probe{5, 0, 10};
  OnGui([&] { probe.Run(); });
  const float thumbMiddle = 106 + kTravel / 2;
  // x 204 is within the 6 pixels on either side of the thumb's middle at 200. Taken as a press on
  // the track it would give about 5.21.
  Press({thumbMiddle + 4, 59});  // right of the thumb's middle: no jump
  EXPECT_FLOAT_EQ(probe.value, 5);
  EXPECT_FALSE(probe.changedAfter);
  // The 4-pixel offset is kept, so only the movement counts: 18.8 of 188 pixels is a tenth of the
  // range, 5 + 1 = 6.
  MoveTo({thumbMiddle + 4 + kTravel / 10, 59});
  EXPECT_NEAR(probe.value, 6, 1e-4f);
  EXPECT_TRUE(probe.changedAfter);
}

TEST_F(GuiSlider, ARangeFromLargeToSmallRunsLeftToRight) {
  SliderProbe probe{0, 10, 0};
  OnGui([&] { probe.Run(); });
  // x 100 lies left of the first thumb position at 106 and is clamped to the first value, 10. A
  // quarter of the way along gives 10 - 2.5 = 7.5.
  Press({100, 59});
  EXPECT_FLOAT_EQ(probe.value, 10);
  MoveTo({106 + kTravel / 4, 59});
  EXPECT_FLOAT_EQ(probe.value, 7.5f);
  MoveTo({300, 59});
  EXPECT_FLOAT_EQ(probe.value, 0);
}

TEST_F(GuiSlider, AnUntouchedValueComesBackUnchangedEvenOutOfRange) {
  for (const float given : {0.25f, 1.96f, -3.0f}) {
    SliderProbe probe{given, 0, 1};
    OnGui([&] { probe.Run(); });
    MoveTo({200, 59});
    // Compared exactly: 1.96 and -3 lie outside 0 to 1 and must not be clamped, or even rounded,
    // while nobody drags.
    EXPECT_EQ(probe.value, given);
    EXPECT_FALSE(probe.changedAfter);
  }
}

TEST_F(GuiSlider, ADisabledSliderDoesNotMove) {
  SliderProbe probe{0, 0, 10};
  OnGui([&] {
    GUI::enabled() = false;
    probe.Run();
  });
  // On an enabled slider this press would give 5 and the move about 7.66.
  Press({200, 59});
  MoveTo({250, 59});
  EXPECT_EQ(probe.value, 0);
  EXPECT_FALSE(probe.changedAfter);
}

// ---- textures ----------------------------------------------------------------------------

using GuiDrawTexture = GuiTest;

TEST_F(GuiDrawTexture, DrawsTheTextureTintedInTheModeAsked) {
  Texture2D wide(40, 20);  // twice as wide as high
  struct Case {
    ScaleMode mode;
    Rect pixels;  // of the quad, bottom-left origin
    Rect uv;
  };
  // GUI rectangle (100, 50, 40, 40): pixels y 210 to 250.
  const Case cases[] = {
      {ScaleMode::StretchToFill, {100, 210, 40, 40}, {0, 0, 1, 1}},
      {ScaleMode::ScaleToFit, {100, 220, 40, 20}, {0, 0, 1, 1}},
      {ScaleMode::ScaleAndCrop, {100, 210, 40, 40}, {0.25f, 0, 0.5f, 1}},
  };
  // ScaleToFit keeps 2:1 in a 40-pixel square: 20 high, centred, so y starts at 210 + 10.
  // ScaleAndCrop fills the square and shows only the middle half of the width, u from 0.25 to
  // 0.75.
  for (const Case& c : cases) {
    OnGui([&] {
      GUI::color() = {0.5f, 1, 1, 1};
      GUI::DrawTexture({100, 50, 40, 40}, &wide, c.mode);
    });
    Step();
    const auto& v = OverlayDrawList().vertices();
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so together they fix the whole quad.
    EXPECT_EQ(v[0].position, Vector2(c.pixels.x, c.pixels.y));
    EXPECT_EQ(v[2].position, Vector2(c.pixels.xMax(), c.pixels.yMax()));
    EXPECT_NEAR(v[0].uv.x, c.uv.x, 1e-6f);
    EXPECT_NEAR(v[2].uv.x, c.uv.xMax(), 1e-6f);
    EXPECT_EQ(v[0].color, (Color32{128, 255, 255, 255}));
    EXPECT_EQ(OverlayDrawList().commands()[0].texture, &wide);
  }
}

}  // namespace
}  // namespace plat::gui

/*
 * Drives the UI through scripted pointer presses, moves and releases and checks which button or
 * graphic receives them. The fixture's helper puts equal buttons at one spot, so the tests can
 * tell from click counters who won when graphics overlap, are hidden, cannot be pressed or lie
 * under an immediate-mode window. Pointer positions are screen pixels with y upwards, while sizes
 * are given in layout units of half a pixel. The pointer keeps its place and its press between
 * calls, so the order of moves, presses and releases matters within each test.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/services/Audio.h"
#include "tests/gui/GuiTest.h"
#include "tests/ui/UiTest.h"

using namespace plat;
using namespace plat::ui;

namespace {

// Pixels: the middle of the 540 x 960 screen, where Centre puts each button.
constexpr Vector2 kCentre{270, 480};
constexpr Vector2 kAside{20, 20};  // over nothing

struct PointerRouting : UiTest {
  // A 200 x 100 pixel button at the centre of `parent` (the canvas unless given), counting clicks.
  Button& CountingButton(GameObject& parent, int& clicks) {
    Button& b = CreateButton(parent, "Button", "Go");
    Centre(b, {400, 200});
    // The counter is captured by reference, so it must outlive any click on the button; the tests
    // keep it as a local of their own body.
    b.onClick.Add([&clicks] { ++clicks; });
    return b;
  }
};

}  // namespace

TEST_F(PointerRouting, TheLaterSiblingDrawnOverTheEarlierGetsThePress) {
  int under = 0, over = 0;
  CountingButton(*canvas, under);
  Button& top = CountingButton(*canvas, over);
  Tap(kCentre);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
  // The raycast returns a graphic, not a button, so the two are compared through the object they
  // sit on.
  EXPECT_EQ(&Canvas::RaycastAll(kCentre)->gameObject(), &top.gameObject());
}

TEST_F(PointerRouting, AHigherSortingOrderCanvasIsOverALowerOne) {
  int base = 0, other = 0;
  CountingButton(*canvas, base);
  // The sorting order of -1 must outweigh the later creation, which among siblings of one canvas
  // would have put this button on top.
  GameObject& second = CreateCanvas(world(), "Second", -1);  // made later, but below
  CountingButton(second, other);
  Tap(kCentre);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(other, 0);

  // Changed on a live canvas: the next tap must already follow the new order, so base stays at 1
  // and other gets its first click.
  second.GetComponent<Canvas>()->sortingOrder = 1;
  Tap(kCentre);
  EXPECT_EQ(base, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(PointerRouting, APressOnALabelClicksTheButtonAroundIt) {
  int clicks = 0;
  Button& button = CountingButton(*canvas, clicks);
  Text& label = *button.gameObject().GetComponentInChildren<Text>();
  label.raycastTarget = true;  // so the label, not the button's background, is hit
  // Without this the tap could land on the background and the test would pass without showing that
  // a press climbs from label to button.
  ASSERT_EQ(Canvas::RaycastAll(kCentre), &label);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouting, OnlyAPressAndReleaseOnTheButtonClicks) {
  struct Case {
    Vector2 press, release;
    int clicks;
  };
  const Case cases[] = {
      {kCentre, kCentre + Vector2{90, 40}, 1},  // wandering inside is still a click
      {kCentre, kAside, 0},
      {kAside, kCentre, 0},
  };
  int clicks = 0;
  Button& button = CountingButton(*canvas, clicks);
  for (const Case& c : cases) {
    clicks = 0;
    Press(c.press);
    // Checked between press and release: a press at the centre holds the button down, one begun
    // aside does not, even though that pointer later enters the button.
    EXPECT_EQ(button.pressed(), c.press == kCentre);
    // A stop halfway makes the pointer travel as a drag. In the first case it is at (315, 500),
    // still inside the button.
    MoveTo((c.press + c.release) * 0.5f);
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks) << "press at " << c.press.x << ", release at " << c.release.x;
    EXPECT_FALSE(button.pressed());
  }
}

TEST_F(PointerRouting, ANonInteractableButtonDoesNotClickButStillCoversWhatIsUnder) {
  int under = 0, over = 0;
  CountingButton(*canvas, under);
  Button& top = CountingButton(*canvas, over);
  top.SetInteractable(false);
  Tap(kCentre);
  // The press from code is refused as well, so over must stay 0 by both routes.
  Click(top);
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
}

TEST_F(PointerRouting, APointerClickSoundsTheButtonsClickAndAPressFromCodeIsSilent) {
  // The last argument 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run may not
  Audio::Close();
  int clicks = 0, silent = 0;
  Button& button = CountingButton(*canvas, clicks);
  button.clickSound = "kiln";  // long enough to be still sounding when the test listens
  Click(button);
  EXPECT_EQ(Audio::ChannelsPlaying(), 0);
  Tap(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Audio::ChannelsPlaying(), 1);

  // With the first button hidden the quiet one alone is under the pointer. The channel still
  // counted below is the first button's sound, so a second sound would make it 2.
  button.gameObject().SetActive(false);
  Button& quiet = CountingButton(*canvas, silent);
  quiet.clickSound = "kiln";
  quiet.SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(Audio::ChannelsPlaying(), 1) << "a button that cannot be pressed makes no sound";
  Audio::Close();
}

TEST_F(PointerRouting, InactiveObjectsAreNeitherDrawnNorHit) {
  int clicks = 0;
  Image& panel = CreateImage(*canvas, "Panel", Color::White());
  panel.GetComponent<RectTransform>()->Fill();
  CountingButton(panel.gameObject(), clicks);
  DrawList list;
  Canvas::DrawAll(list);
  // The panel must draw while active, or the empty lists below would prove nothing.
  ASSERT_FALSE(list.empty());

  panel.gameObject().SetActive(false);
  // The list is reused, so it is emptied first; leftovers would look like a drawn panel.
  list.Clear();
  Canvas::DrawAll(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(Canvas::RaycastAll(kCentre), nullptr);
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());

  // A hidden canvas takes its whole tree with it.
  panel.gameObject().SetActive(true);
  // The panel itself is active again here, so what hides it can only be the canvas above it.
  canvas->SetActive(false);
  list.Clear();
  Canvas::DrawAll(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(Canvas::RaycastAll(kCentre), nullptr);
}

TEST_F(PointerRouting, ThePointerIsOverTheUIOverATargetOrWhileAPressOnItIsHeld) {
  int clicks = 0;
  CountingButton(*canvas, clicks);
  Image& decoration = CreateImage(*canvas, "Decoration", Color::White());
  decoration.raycastTarget = false;
  // Anchored at the bottom left corner, 200 units cover pixels 0 to 100 each way, which includes
  // (20, 20).
  decoration.GetComponent<RectTransform>()->Place({0, 0}, {0, 0}, {200, 200});  // under kAside

  MoveTo(kCentre);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  MoveTo(kAside);
  EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "a graphic that is no raycast target is not the UI";

  Press(kCentre);
  MoveTo(kAside);
  EXPECT_TRUE(EventSystem::IsPointerOverUI()) << "the press began on the UI";
  Release(kAside);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());

  Press(kAside);
  EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "a press that began off the UI";
  Release(kAside);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, AnImmediateModeWindowOverTheUIKeepsItsPressesAndHover) {
  int clicks = 0;
  Button& button = CountingButton(*canvas, clicks);  // pixels (170, 430) to (370, 530)
  gui::Install(world());
  // GUI (100, 400, 150, 100) is pixels x 100 to 250, y 460 to 560: over the button's left part.
  world().CreateGameObject("window").AddComponent<gui::GuiScript>().onGui = [] {
    gui::GUI::Window(
        1, {100, 400, 150, 100}, [](int) {}, "Window");
  };
  Step();
  // Both points lie on the button, x 170 to 370, but only the first is also in the window, x 100
  // to 250.
  const Vector2 onWindow{200, 480}, beside{300, 480};

  MoveTo(onWindow);
  EXPECT_FALSE(button.hovered());
  Tap(onWindow);
  EXPECT_EQ(clicks, 0);
  Press(onWindow);  // dragged off the window and released on the button: still not the UI's
  EXPECT_FALSE(button.pressed());
  MoveTo(beside);
  EXPECT_FALSE(button.pressed());
  Release(beside);
  EXPECT_EQ(clicks, 0);

  // The same spot clicks once the press begins there, so the zeros above come from the window and
  // not from a dead button.
  Tap(beside);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(button.hovered());
}

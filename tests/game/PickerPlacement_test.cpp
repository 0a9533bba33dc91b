// The colour picker's window beside the pot: never over the pot nor under the banner, always on
// screen, on every screen size; the player's own place is kept.
#include "game/PickerPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "colorpicker/RTColorPicker.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/services/ads/Overlay.h"
#include "platform/ui/Builders.h"
#include "platform/ui/RectTransform.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: a window
// starting at y 75 is clear of a banner that ends at 75.
bool Overlaps(const Rect& a, const Rect& b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }
// Edges are inclusive here, so a window flush against the screen's border still counts as on it.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() && inner.yMax() <= outer.yMax();
}
// Figures are cut to whole units for the failure messages, so a banner height of 75.5 reads as 75
// and a miss by a fraction does not show.
std::string Describe(const Rect& r) {
  return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) + " x " +
         std::to_string(int(r.height)) + ")";
}

constexpr Screen kScreens[] = {{540, 960}, {1080, 1920}, {1280, 720}, {1920, 1080}, {900, 600}, {720, 1280}};

// The banner of that kind on the screen, in GUI units (the screen must be the input's).
std::optional<Rect> BannerOn(const Screen& screen, std::optional<ads::AdPosition> position, ads::BannerSize size) {
  // With no position there is no banner, and the empty value goes on to PlacePicker as it is; the
  // size is then ignored.
  if (!position) return std::nullopt;
  return gui::GUI::FromScreenPixels(ads::Overlay::BannerRect(size, *position, screen.width, screen.height));
}

// Pots as a layout may frame them, in fractions of the screen: x, y, width, height.
struct PotShape {
  const char* name;
  Rect portrait, landscape;
};
constexpr PotShape kPots[] = {
    {"a slim pot in the middle", {0.42f, 0.30f, 0.16f, 0.32f}, {0.42f, 0.15f, 0.16f, 0.70f}},
    {"a pot to the left", {0.08f, 0.20f, 0.37f, 0.40f}, {0.10f, 0.15f, 0.30f, 0.70f}},
    {"a broad pot", {0.25f, 0.10f, 0.50f, 0.30f}, {0.25f, 0.20f, 0.30f, 0.60f}},
};

Rect Scaled(const Rect& fraction, const Vector2& screen) {
  return {fraction.x * screen.x, fraction.y * screen.y, fraction.width * screen.x, fraction.height * screen.y};
}

// Width, least width and height, in GUI units. The placement may narrow the window down to the
// least width, but the height has to come back unchanged.
const PickerSize kVertical{RTColorPicker::kVerticalWidth, RTColorPicker::kMinVerticalWidth, 408};
const PickerSize kHorizontal{RTColorPicker::kHorizontalWidth, RTColorPicker::kMinHorizontalWidth, 225};

using PickerPlacementRule = ::testing::Test;

}  // namespace

// Goes through the combinations of screen, banner place, banner size, pot and picker layout,
// checking the whole rule on each one. The expectations are non-fatal, so one run reports every
// combination that breaks it.
TEST_F(PickerPlacementRule, TheWindowClearsThePotAndTheBannerAndStaysOnScreen) {
  using ads::AdPosition;
  const std::optional<AdPosition> banners[] = {std::nullopt,        AdPosition::Top,         AdPosition::Bottom,
                                               AdPosition::TopLeft, AdPosition::BottomRight, AdPosition::Center};
  for (const Screen& screen : kScreens) {
    // Must come before ScreenSize and BannerOn, as both work in the units of the input's current
    // screen.
    Input::State().screen = screen;
    const Vector2 units = gui::GUI::ScreenSize();
    const bool portrait = screen.height > screen.width;
    for (const std::optional<AdPosition>& position : banners) {
      for (const ads::BannerSize bannerSize : {ads::BannerSize::Standard, ads::BannerSize::Smart}) {
        const std::optional<Rect> banner = BannerOn(screen, position, bannerSize);
        for (const PotShape& shape : kPots) {
          const Rect pot = Scaled(portrait ? shape.portrait : shape.landscape, units);
          for (const PickerSize& size : {kVertical, kHorizontal}) {
            // A full-width banner across the middle of a landscape screen leaves two bands
            // lower than the vertical window: no place clears it (the case below).
            const bool room = !(position == AdPosition::Center && bannerSize == ads::BannerSize::Smart && !portrait &&
                                size.height > 300);
            if (!room) continue;
            const Rect window = PlacePicker({{0, 0, units.x, units.y}, pot, banner}, size);
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", " + shape.name + " at " +
                         Describe(pot) + ", banner " + (banner ? Describe(*banner) : "none") + ": window " + Describe(window));
            EXPECT_TRUE(Inside(window, {0, 0, units.x, units.y})) << "off the screen";
            EXPECT_FALSE(Overlaps(window, pot)) << "over the pot";
            EXPECT_FALSE(banner && Overlaps(window, *banner)) << "under the banner";
            EXPECT_GE(window.width, size.minWidth);
            EXPECT_LE(window.width, size.width);
            EXPECT_EQ(window.height, size.height);
            EXPECT_EQ(window.x, std::round(window.x)) << "whole units, so the picker's art stays sharp";
            EXPECT_EQ(window.y, std::round(window.y));
          }
        }
      }
    }
  }
}

// The pot is centred at y 80 + 190 = 270, so a window 408 high belongs at y 66 and ends at 474,
// well within 540. The tolerance of 1 leaves room for rounding to whole units.
TEST_F(PickerPlacementRule, BesideThePotInLandscapeAndFullWidthWhereThereIsRoom) {
  Input::State().screen = {1920, 1080};
  const Vector2 units = gui::GUI::ScreenSize();  // 960 x 540
  const Rect pot{400, 80, 160, 380};
  const Rect window = PlacePicker({{0, 0, units.x, units.y}, pot, std::nullopt}, kVertical);
  EXPECT_GE(window.x, pot.xMax()) << "right of the pot, the roomier side";
  EXPECT_EQ(window.width, kVertical.width);
  EXPECT_NEAR(window.center().y, pot.center().y, 1) << "level with the pot";
}

// Shows which demand yields when not all can be met. The pot leaves only 60 at either side and 100
// above and below, so covering it is accepted, but leaving the screen or going under the banner is
// not. In the landscape half it is the banner that cannot be cleared, and there the window must
// still keep off the pot.
TEST_F(PickerPlacementRule, WithNoPlaceClearOfThePotItStaysOnScreenAndClearOfTheBanner) {
  Input::State().screen = {540, 960};
  const Rect screen{0, 0, 540, 960};
  const Rect pot{60, 100, 420, 760};  // nearly the whole screen
  const Rect banner{30, 0, 480, 75};
  const Rect window = PlacePicker({screen, pot, banner}, kVertical);
  EXPECT_TRUE(Inside(window, screen)) << Describe(window);
  EXPECT_FALSE(Overlaps(window, banner)) << Describe(window);

  // A full-width banner across the middle of a landscape screen: no band holds the window.
  const Rect wide{0, 0, 960, 540};
  const Rect across{0, 249, 960, 42};
  const Rect squeezed = PlacePicker({wide, {420, 80, 120, 380}, across}, kVertical);
  EXPECT_TRUE(Inside(squeezed, wide)) << Describe(squeezed);
  EXPECT_FALSE(Overlaps(squeezed, {420, 80, 120, 380})) << Describe(squeezed);
}

TEST(PickerClearOfBanner, MovesByTheLeastDistanceThatClearsIt) {
  const Rect screen{0, 0, 540, 960};
  struct Row {
    const char* what;
    Rect window;
    std::optional<Rect> banner;
    Rect expected;
  } const rows[] = {
      {"no banner", {20, 10, 300, 400}, std::nullopt, {20, 10, 300, 400}},
      {"clear of it already", {20, 100, 300, 400}, Rect{30, 0, 480, 75}, {20, 100, 300, 400}},
      {"under a top banner: down", {20, 10, 300, 400}, Rect{30, 0, 480, 75.5f}, {20, 76, 300, 400}},
      {"over a bottom banner: up", {20, 500, 300, 400}, Rect{30, 885, 480, 75}, {20, 485, 300, 400}},
      {"a middle banner, nearer above", {20, 300, 300, 400}, Rect{30, 650, 480, 75}, {20, 250, 300, 400}},
      {"beside it already", {240, 300, 250, 400}, Rect{0, 400, 200, 200}, {240, 300, 250, 400}},
      {"a short band, room beside it", {150, 280, 250, 400}, Rect{0, 400, 200, 200}, {200, 280, 250, 400}},
      {"no place clears it: left as it is", {20, 300, 300, 700}, Rect{0, 420, 540, 100}, {20, 300, 300, 700}},
  };
  for (const Row& row : rows) EXPECT_EQ(ClearOfBanner(row.window, row.banner, screen), row.expected) << row.what;
}

// A window moved against the banner's edge stays clear of it in pixels too, on a screen whose GUI
// scale is no whole number (a window edge at 288 units lands at 384.00002 pixels there).
TEST_F(PickerPlacementRule, AWindowAgainstTheBannerClearsItInPixels) {
  // This size gives about 4/3 pixels to a GUI unit, so converting to units and back can leave a
  // tiny remainder.
  const Screen screen{1280, 1024};
  Input::State().screen = screen;
  const Vector2 units = gui::GUI::ScreenSize();
  for (const ads::AdPosition position : {ads::AdPosition::Center, ads::AdPosition::Top, ads::AdPosition::BottomLeft}) {
    const Rect pixels = ads::Overlay::BannerRect(ads::BannerSize::Standard, position, screen.width, screen.height);
    const Rect banner = BannerInGui(pixels);
    for (const Vector2& size : {Vector2{200, 408}, Vector2{900, 100}}) {  // moved sideways, moved up or down
      // Centred on the banner, the window is sure to start out overlapping it. Only x is clamped
      // to the screen, so by a top banner the tall window begins partly above the screen. The 900
      // wide one has just 60 units of sideways play, which forces a move up or down.
      const Rect over{std::clamp(banner.center().x - size.x * 0.5f, 0.0f, units.x - size.x), banner.center().y - size.y * 0.5f, size.x,
                      size.y};
      const Rect window = ClearOfBanner(over, banner, {0, 0, units.x, units.y});
      // Compared with the original pixel rectangle and without tolerance, so even a spill of
      // 0.00002 pixels fails.
      EXPECT_FALSE(Overlaps(gui::GUI::ToScreenPixels(window), pixels))
          << int(position) << ": window " << Describe(window) << ", banner " << Describe(banner);
    }
  }
}

// ---- in the making scene ---------------------------------------------------------------------

namespace {

// The folder is declared before the world, so it is destroyed after it and outlasts the scene's
// objects.
struct MakingScenePicker : ::testing::TestWithParam<Screen> {
  TempDataFolder folder;
  World world;
  // Not owned: it points at a component of an object in the world, and is set only at the end of
  // SetUp.
  RTColorPicker* picker = nullptr;

  void SetUp() override {
    Debug::SetEcho(false);
    Input::State().screen = GetParam();
    Assets::SetDirectory(POTTERY_ASSETS);
    Scenes::RegisterAll(world);
    gui::Install(world);
    ASSERT_TRUE(world.LoadSceneNow(Scenes::kMaking));
    Frame();
    Object("Decoration Panel").SetActive(true);  // straight to decorating, as the kiln leaves it
    for (int i = 0; i < 50; ++i) Frame();        // the camera eases in to frame the pot
    picker = Object("RTColorPicker").GetComponent<RTColorPicker>();
  }
  // Steps the world, then empties the overlay draw list so that one frame's drawing does not pile
  // up on the next.
  void Frame() {
    world.StepFrame(0.02f);
    OverlayDrawList().Clear();
  }
  // Looks through all the world's objects without asking whether they are active, which is how the
  // Decoration Panel can be fetched in order to switch it on. The first match wins, and a missing
  // name throws, so the failure says which one.
  GameObject& Object(std::string_view name) {
    for (const auto& object : world.objects()) {
      if (object->name() == name) return *object;
    }
    throw std::runtime_error("no object " + std::string(name));
  }
  void Open() {
    ui::Click(*Object("Colour Button").GetComponent<ui::Button>());
    for (int i = 0; i < 3; ++i) Frame();
  }
  // Measured afresh on each call, because the pot's place on screen changes with the camera and
  // the screen size.
  Rect Pot() {
    GameObject& pot = Object("Pottery");
    return PotOnScreen(*Camera::main(), *pot.GetComponent<MeshFilter>());
  }
  // Drags the window by its title bar, in GUI units.
  void DragTitle(const Vector2& by) {
    // The grip point is copied out before the drag starts, so the target stays at from + by even
    // while the window moves along.
    const Rect& w = picker->windowRect();
    const Vector2 from{w.x + 40, w.y + 8};
    const auto pointAt = [](const Vector2& gui) {
      // A point is passed as a rectangle of no size, so its converted corner is the point itself.
      const Rect pixel = gui::GUI::ToScreenPixels({gui.x, gui.y, 0, 0});
      Input::State().SetPointer({pixel.x, pixel.y});
    };
    pointAt(from);
    // Press, move and release each get a frame of their own: the window has to see the press on
    // its title before the pointer travels.
    Input::State().SetButton(0, true);
    Frame();
    pointAt(from + by);
    Frame();
    Input::State().SetButton(0, false);
    Frame();
  }
};

}  // namespace

TEST_P(MakingScenePicker, OpensBesideThePotAndKeepsWhereThePlayerPutsIt) {
  Open();
  ASSERT_TRUE(picker->IsOpen());
  const Vector2 units = gui::GUI::ScreenSize();
  const Rect placed = picker->windowRect();
  // Without a pot of some height the overlap checks below could pass while proving nothing.
  ASSERT_GT(Pot().height, 0) << "the pot is on screen";
  EXPECT_FALSE(Overlaps(placed, Pot())) << "window " << Describe(placed) << ", pot " << Describe(Pot());
  EXPECT_TRUE(Inside(placed, {0, 0, units.x, units.y})) << Describe(placed);
  // The panel's frame is in screen pixels and has to be converted before it can be compared with
  // the window.
  const Rect panel = gui::GUI::FromScreenPixels(ui::ScreenFrameOf(Object("Decoration Panel")).rect);
  EXPECT_FALSE(Overlaps(placed, panel)) << "window " << Describe(placed) << " over the decoration panel " << Describe(panel);

  DragTitle({30, 20});  // towards the pot: the window opens against the screen's left edge
  const Rect dragged = picker->windowRect();
  EXPECT_EQ(dragged.x, placed.x + 30);
  EXPECT_EQ(dragged.y, placed.y + 20);
  // Idle frames give the automatic placement a chance to run again, which it must not do after a
  // drag.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(picker->windowRect(), dragged) << "placed again over the player's place";

  // Closed and opened again: beside the pot once more.
  picker->Hide();
  Frame();
  Open();
  EXPECT_FALSE(Overlaps(picker->windowRect(), Pot())) << Describe(picker->windowRect());
}

// The picker stays open while the screen's sides are swapped, so 540 x 960 becomes 960 x 540 and a
// place chosen for the old shape may no longer fit.
TEST_P(MakingScenePicker, FollowsTheWindowWhenItIsResized) {
  Open();
  const Screen turned{GetParam().height, GetParam().width};  // portrait to landscape and back
  Input::State().screen = turned;
  for (int i = 0; i < 3; ++i) Frame();
  // Read after the change, so the window is judged by the new screen's units.
  const Vector2 units = gui::GUI::ScreenSize();
  const Rect window = picker->windowRect();
  EXPECT_TRUE(Inside(window, {0, 0, units.x, units.y})) << Describe(window);
  EXPECT_FALSE(Overlaps(window, Pot())) << "window " << Describe(window) << ", pot " << Describe(Pot());
}

INSTANTIATE_TEST_SUITE_P(Screens, MakingScenePicker, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& tested) {
                           // The test framework needs unique names of letters, digits and
                           // underscores, such as 540x960, so a size listed twice in kScreens
                           // would clash.
                           return std::to_string(tested.param.width) + "x" + std::to_string(tested.param.height);
                         });

// The making scene's shaping stage as a player meets it, on the null backend: the ring shaped
// is the one under the pointer, and the tools (undo, redo, reset, smoothing, the question
// before Home) forgive a slip.
#include <gtest/gtest.h>

#include <cmath>

#include "game/PotFraming.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Builders.h"
#include "platform/ui/EventSystem.h"
#include "pottery/InputController.h"
#include "tests/TempDataFolder.h"
#include "workshop/ShapingTools.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

constexpr float kStep = 0.02f;  // a frame, a physics step

struct Making {
  TempDataFolder folder;
  World world;

  explicit Making(Screen screen = {540, 960}) {
    Debug::SetEcho(false);
    Input::State() = InputState{};
    Input::State().screen = screen;
    Scenes::RegisterAll(world);
    EXPECT_TRUE(world.LoadSceneNow(Scenes::kMaking));
    world.StepFrame(kStep);
  }
  ~Making() {
    Input::State() = InputState{};
    Debug::SetEcho(true);
  }

  template <class T>
  T& Get(std::string_view name) {
    GameObject* object = world.Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("no such object: " + std::string(name));
    return *component;
  }
  PotteryGenerator& pot() { return Get<PotteryGenerator>("Pottery"); }
  InputController& shaping() { return Get<InputController>("Input Controller"); }
  ShapingTools& tools() { return Get<ShapingTools>("Making UI"); }
  Camera& camera() { return Get<Camera>("Main Camera"); }
  std::vector<float>& radii() { return *pot().meshData.Radius(); }
  bool Shown(std::string_view name) { return world.Find(name) && world.Find(name)->activeInHierarchy(); }

  void Frame() { world.StepFrame(kStep); }
  void Click(std::string_view button) {
    ui::Click(Get<ui::Button>(button));
    Frame();
  }
  void Pointer(const Vector3& screen, bool held) {
    Input::State().SetPointer({screen.x, screen.y});
    Input::State().SetButton(0, held);
    Frame();
  }
  Vector3 OnScreen(const Vector3& point) { return camera().WorldToScreenPoint(point); }
  // A stroke across the pot at ring height y: press, drag `dx` to the right, release.
  void Stroke(float y, float dx) {
    const float from = -0.3f;
    Pointer(OnScreen({from, y, 0}), true);
    for (int i = 1; i <= 8; ++i) Pointer(OnScreen({from + dx * float(i) / 8, y, 0}), true);
    Pointer(OnScreen({from + dx, y, 0}), false);
  }
  void Key(KeyCode key, bool control = false, bool shift = false) {
    InputState& in = Input::State();
    in.SetKey(KeyCode::Control, control);
    in.SetKey(KeyCode::Shift, shift);
    in.SetKey(key, true);
    Frame();
    in.SetKey(key, false);
    in.SetKey(KeyCode::Control, false);
    in.SetKey(KeyCode::Shift, false);
    Frame();
  }
};

struct Shape {
  const char* name;
  float spacing;
  float (*radius)(int ring);
};

}  // namespace

// Over the pot's whole height, thin or wide, short or drawn up, at its middle and at its
// edges, the pointer selects the ring whose screen height it is at, or a neighbour. (A point
// that a control covers belongs to the control; in portrait none does.)
TEST(MakingScene, TheRingShapedIsTheOneUnderThePointer) {
  const Shape shapes[] = {
      {"thin and short", 0.1f, [](int) { return 0.12f; }},
      {"wide and short", 0.1f, [](int) { return 1.0f; }},
      {"bellied and tall", 0.2f, [](int ring) { return 0.3f + 0.6f * std::sin(float(ring) / 19 * 3.1416f); }},
      {"thin and tall", 0.2f, [](int) { return 0.12f; }},
  };
  for (const Screen screen : {Screen{540, 960}, Screen{1280, 720}}) {
    Making making(screen);
    for (const Shape& shape : shapes) {
      making.pot().SetHeight(shape.spacing);
      for (int ring = 0; ring < 20; ++ring) making.radii()[size_t(ring)] = shape.radius(ring);
      for (int ring = 0; ring < 20; ++ring) {
        const float y = float(ring) * shape.spacing, r = shape.radius(ring);
        // The front of the ring at the pot's middle, and its two sides at the edges.
        for (const Vector3 at : {Vector3{0, y, -r}, Vector3{0.95f * r, y, 0}, Vector3{-0.95f * r, y, 0}}) {
          making.Pointer(making.OnScreen(at), false);
          if (ui::EventSystem::IsPointerOverUI()) {
            EXPECT_GT(screen.width, screen.height) << "a control over the pot in portrait, ring " << ring;
            continue;
          }
          EXPECT_LE(std::abs(making.shaping().selectedSegment() - ring), 1)
              << shape.name << " at " << screen.width << "x" << screen.height << ", ring " << ring << " at x " << at.x;
        }
      }
    }
  }
}

TEST(MakingScene, TheMarkerHugsTheClayOfTheSelectedRing) {
  Making making;
  for (float& r : making.radii()) r = 0.3f;
  making.radii()[10] = 0.6f;
  making.Pointer(making.OnScreen({0, 1.0f, -0.6f}), false);
  ASSERT_EQ(making.shaping().selectedSegment(), 10);
  GameObject& glow = *making.world.Find("Selector Glow");
  ASSERT_TRUE(glow.activeInHierarchy());
  const float radius = 0.5f * glow.transform().localScale().x * glow.transform().parent()->localScale().x;
  EXPECT_GT(radius, 0.6f);
  EXPECT_LT(radius, 0.6f + 0.05f) << "not floating wider than the clay";
}

TEST(MakingScene, UndoRedoAndResetByButtonAndKey) {
  Making making;
  const std::vector<float> clay = making.radii();
  EXPECT_FALSE(making.Get<ui::Button>("Undo Button").interactable());
  making.Stroke(1.0f, 0.6f);
  const std::vector<float> first = making.radii();
  ASSERT_NE(first, clay);
  making.Stroke(0.5f, 0.6f);
  const std::vector<float> second = making.radii();
  ASSERT_NE(second, first);

  // Away from the pot, so hovering lifts no ring while the steps are checked.
  making.Pointer({5, 5, 0}, false);
  making.Click("Undo Button");
  EXPECT_EQ(making.radii(), first);
  making.Key(KeyCode::Z, true);  // Ctrl+Z
  EXPECT_EQ(making.radii(), clay);
  making.Key(KeyCode::Z);        // Z alone does nothing
  making.Key(KeyCode::Y, true);  // Ctrl+Y
  EXPECT_EQ(making.radii(), first);
  making.Key(KeyCode::Z, true, true);  // Ctrl+Shift+Z
  EXPECT_EQ(making.radii(), second);
  making.Click("Redo Button");
  EXPECT_EQ(making.radii(), second) << "nothing left to redo";

  making.Click("Reset Button");
  EXPECT_EQ(making.radii(), clay);
  EXPECT_FLOAT_EQ(making.pot().Height(), 0.1f);
  making.Click("Undo Button");
  EXPECT_EQ(making.radii(), second) << "a reset is undone like a stroke";
}

TEST(MakingScene, TheSmoothingToggleEvensInsteadOfPushingAndShowsItIsOn) {
  Making making;
  for (int ring = 0; ring < 20; ++ring) making.radii()[size_t(ring)] = ring % 2 ? 0.7f : 0.3f;
  const std::vector<float> ridged = making.radii();
  const Color off = making.Get<ui::Image>("Smooth Button").color;
  making.Click("Smooth Button");
  EXPECT_TRUE(making.tools().smoothing());
  EXPECT_NE(making.Get<ui::Image>("Smooth Button").color, off);
  making.Stroke(1.0f, 0.6f);
  float ridges = 0, before = 0;
  for (int ring = 7; ring <= 13; ++ring) {
    ridges += std::abs(making.radii()[size_t(ring)] - 0.5f);
    before += std::abs(ridged[size_t(ring)] - 0.5f);
  }
  EXPECT_LT(ridges, before * 0.5f);
  making.Click("Smooth Button");
  EXPECT_FALSE(making.tools().smoothing());
  EXPECT_EQ(making.Get<ui::Image>("Smooth Button").color, off);
}

TEST(MakingScene, HomeAsksBeforeThrowingAShapedPotAwayAndEscapeActsAsHome) {
  {
    Making untouched;
    untouched.Click("Home Button");
    untouched.Frame();
    EXPECT_EQ(untouched.world.activeScene(), Scenes::kMainMenu) << "nothing to lose: straight home";
  }
  Making making;
  making.Stroke(1.0f, 0.6f);
  making.Click("Home Button");
  EXPECT_TRUE(making.Shown("Leave Dialogue"));
  EXPECT_EQ(making.Get<ui::Text>("Message").text(), "Leave this pot?");
  making.Click("Leave Dialogue Cancel");  // Stay
  EXPECT_FALSE(making.Shown("Leave Dialogue"));
  EXPECT_EQ(making.world.activeScene(), Scenes::kMaking);

  making.Key(KeyCode::Escape);
  EXPECT_TRUE(making.Shown("Leave Dialogue"));
  making.Key(KeyCode::Escape);  // Escape again: stay
  EXPECT_FALSE(making.Shown("Leave Dialogue"));

  making.Key(KeyCode::Escape);
  making.Click("Leave Dialogue Confirm");
  making.Frame();
  EXPECT_EQ(making.world.activeScene(), Scenes::kMainMenu);
}

TEST(MakingScene, TheToolsGoWithTheShapingStageAndTheWorkshopViewComesBack) {
  Making making;
  const Vector3 shapingEye = making.camera().transform().position();
  making.Stroke(1.0f, 0.6f);
  const std::vector<float> shaped = making.radii();
  for (const char* tool : {"Undo Button", "Redo Button", "Smooth Button", "Reset Button"}) EXPECT_TRUE(making.Shown(tool)) << tool;
  making.Click("Fire Button");
  for (const char* tool : {"Undo Button", "Redo Button", "Smooth Button", "Reset Button"}) EXPECT_FALSE(making.Shown(tool)) << tool;
  making.Key(KeyCode::Z, true);
  EXPECT_EQ(making.radii(), shaped) << "a fired pot is not unshaped";
  EXPECT_GT(making.camera().transform().position().z, shapingEye.z) << "the kiln is seen from the workshop view";
}

// Once fired, the pot is shown to be decorated through the workshop's wider lens: framed in the
// room the panel leaves, it is seen no smaller than it was on the wheel (a thin pot included),
// in either shape of window.
TEST(MakingScene, TheFiredPotIsShownAtLeastAsLargeAsItWasShaped) {
  for (const Screen screen : {Screen{540, 960}, Screen{1280, 720}, Screen{900, 600}}) {
    Making making(screen);
    for (float& r : making.radii()) r = 0.15f;  // the thin fresh clay, a little wider
    making.Frame();
    const auto heightOnScreen = [&making] {
      const PotFraming::Extent e = PotFraming::ExtentOf(*making.Get<MeshFilter>("Pottery").sharedMesh);
      return making.OnScreen({0, e.top, 0}).y - making.OnScreen({0, e.bottom, 0}).y;
    };
    const float shaped = heightOnScreen();
    making.Click("Fire Button");
    for (int frame = 0; frame < 800 && !making.Shown("Decoration Panel"); ++frame) making.Frame();
    ASSERT_TRUE(making.Shown("Decoration Panel"));
    for (int frame = 0; frame < 60; ++frame) making.Frame();  // the camera eases in
    EXPECT_GE(heightOnScreen(), shaped) << screen.width << "x" << screen.height;
  }
}

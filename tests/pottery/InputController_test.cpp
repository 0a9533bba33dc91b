#include "pottery/InputController.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Builders.h"
#include "tests/gui/GuiTest.h"

using namespace plat;
using Cobalune::Pottery::InputController;
using Cobalune::Pottery::PotteryGenerator;

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step
constexpr int kScreen = 1000;
constexpr float kView = 10;  // half the orthographic view, in world units

// An orthographic camera looking along +z at a flat collider on the pot, so a pointer at
// world (x, y) hits the pot at (x, y).
struct ShapingRig : ::testing::Test {
  World world;
  PotteryGenerator* pot = nullptr;
  InputController* shaping = nullptr;
  GameObject* selector = nullptr;
  std::string log;
  int listener = 0;

  void SetUp() override {
    Input::State().screen = {kScreen, kScreen};
    GameObject& cameraObject = world.CreateGameObject("camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kView;

    GameObject& potObject = world.CreateGameObject("pot");
    potObject.AddComponent<MeshFilter>();
    potObject.AddComponent<MeshRenderer>();
    potObject.AddComponent<BoxCollider>().size = {2 * kView, 6, 0.2f};
    pot = &potObject.AddComponent<PotteryGenerator>();
    selector = &world.CreateGameObject("selector");
    selector->SetActive(false);
    shaping = &world.CreateGameObject("shaping").AddComponent<InputController>([&](InputController& c) {
      c.camera = &camera;
      c.pottery = pot;
      c.selector = selector;
    });
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Debug::SetEcho(false);
    world.StepFrame(kStep);  // everything starts
  }
  void TearDown() override {
    Debug::RemoveLogListener(listener);  // it holds this fixture
  }

  // One physics step with the pointer at world (x, y).
  void Step(float x, float y, bool held) {
    Input::State().SetPointer({(x / kView + 1) * 0.5f * kScreen, (y / kView + 1) * 0.5f * kScreen});
    Input::State().SetButton(0, held);
    world.StepFrame(kStep);
  }
  std::vector<float>& radii() { return *pot->meshData.Radius(); }
  void SetAllRadii(float r) {
    for (float& v : radii()) v = r;
  }
};

}  // namespace

TEST(RingBands, AreCentredOnRingsWithOpenBounds) {
  struct Case {
    float y;
    std::optional<int> band;
  };
  const Case cases[] = {
      {0.0f, 0},
      {0.049f, 0},
      {0.051f, 1},
      {1.0f, 10},
      {1.9f, 19},
      {1.949f, 19},
      {-0.051f, std::nullopt},
      {2.0f, std::nullopt},
      {2.5f * 0.1f, std::nullopt},  // exactly between rings 2 and 3
      {0.5f * 0.1f, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(InputController::RingBandAt(c.y, 0.1f, 20), c.band) << c.y;
}

TEST_F(ShapingRig, HoldingStillLiftsTheNearRingsToTheSmallestRadius) {
  Step(0, 1.0f, true);
  Step(0, 1.0f, true);
  EXPECT_EQ(shaping->selectedSegment(), 10);
  for (int ring = 0; ring < 20; ++ring) {
    EXPECT_FLOAT_EQ(radii()[size_t(ring)], std::abs(ring - 10) <= 3 ? 0.11f : 0.1f) << ring;
  }
  EXPECT_TRUE(selector->activeSelf());
  EXPECT_FLOAT_EQ(selector->transform().position().y, 1.0f);
  EXPECT_EQ(selector->transform().localScale(), Vector3(2.25f, 0.05f, 2.25f));
}

TEST_F(ShapingRig, ASidewaysDragWidensTheRingAndItsNeighboursWithFallOff) {
  SetAllRadii(0.5f);
  Step(0, 1.0f, true);
  Step(1, 1.0f, true);
  const float expected[20] = {0.5f, 0.5f,  0.5f,  0.5f,  0.5f, 0.5f, 0.5f, 0.54f, 0.56f, 0.58f,
                              0.6f, 0.58f, 0.56f, 0.54f, 0.5f, 0.5f, 0.5f, 0.5f,  0.5f,  0.5f};
  for (int ring = 0; ring < 20; ++ring) EXPECT_NEAR(radii()[size_t(ring)], expected[ring], 1e-5f) << ring;
  EXPECT_FLOAT_EQ(pot->Height(), 0.1f);
}

TEST_F(ShapingRig, AtTheEndsOnlyExistingNeighboursChange) {
  struct Case {
    float y;
    int first, last;
  };
  for (const Case c : {Case{0.0f, 0, 3}, Case{1.9f, 16, 19}}) {
    SetAllRadii(0.5f);
    Step(-2, c.y, false);
    Step(-2, c.y, true);  // a press on the ring, then a drag
    Step(-1, c.y, true);
    for (int ring = 0; ring < 20; ++ring) {
      const bool changed = ring >= c.first && ring <= c.last;
      EXPECT_EQ(radii()[size_t(ring)] > 0.5f, changed) << "ring " << ring << " at y " << c.y;
    }
  }
}

TEST_F(ShapingRig, RadiiAreHeldBetweenTheSmallestAndLargest) {
  SetAllRadii(0.5f);
  Step(-9, 1.0f, true);
  Step(9, 1.0f, true);  // 18 to the right
  EXPECT_FLOAT_EQ(radii()[10], 1.0f);
  Step(-9, 1.0f, true);
  EXPECT_FLOAT_EQ(radii()[10], 0.11f);
}

TEST_F(ShapingRig, VerticalDragsHoldTheSpacingBetweenItsLimits) {
  Step(0, -2.9f, true);
  Step(0, 2.9f, true);  // 5.8 up: 0.029 more spacing
  EXPECT_FLOAT_EQ(pot->Height(), 0.1f + 5.8f * 0.005f);
  for (int i = 0; i < 10; ++i) {
    Step(0, -2.9f, false);
    Step(0, -2.9f, true);
    Step(0, 2.9f, true);
  }
  EXPECT_EQ(pot->Height(), 0.2f);
  for (int i = 0; i < 30; ++i) {
    Step(0, 2.9f, false);
    Step(0, 2.9f, true);
    Step(0, -2.9f, true);
  }
  EXPECT_EQ(pot->Height(), 0.1f);
}

TEST_F(ShapingRig, AMissEndsTheDragSoTheNextHitHasNoDelta) {
  SetAllRadii(0.5f);
  Step(0, 1.0f, true);
  Step(0, 8.0f, true);  // above the collider: nothing hit
  EXPECT_FALSE(selector->activeSelf());
  Step(3, 1.0f, true);
  EXPECT_FLOAT_EQ(radii()[10], 0.5f);
  Step(4, 1.0f, true);
  EXPECT_NEAR(radii()[10], 0.6f, 1e-5f) << "the drag goes on from the new hit";
}

TEST_F(ShapingRig, ANewPressElsewhereStartsWithoutAJump) {
  SetAllRadii(0.5f);
  Step(0, 1.0f, true);
  Step(1, 1.0f, true);
  Step(1, 1.0f, false);  // released over the pot
  const std::vector<float> before = radii();
  const float spacing = pot->Height();
  Step(7, 1.5f, true);  // a finger lands far to the right and higher
  EXPECT_EQ(radii(), before) << "the first step of a press only notes where it landed";
  EXPECT_FLOAT_EQ(pot->Height(), spacing);
  Step(8, 1.5f, true);
  EXPECT_NEAR(radii()[15], before[15] + 0.1f, 1e-5f) << "the drag goes on from where the press landed";
}

TEST_F(ShapingRig, HoveringNeverShapes) {
  SetAllRadii(0.5f);
  Step(0, 1.0f, false);
  Step(2, 1.0f, false);
  EXPECT_FLOAT_EQ(radii()[10], 0.5f);
}

TEST_F(ShapingRig, AStaleRingAfterFewerRingsChangesNoRadiusAndIsLogged) {
  Step(0, 1.5f, true);
  EXPECT_EQ(shaping->selectedSegment(), 15);
  pot->SetHeightSegments(5);  // bands now end at 0.45
  const std::vector<float> before = radii();
  Step(1, 1.5f, true);
  EXPECT_EQ(radii(), before);
  EXPECT_NE(log.find("out of range"), std::string::npos) << log;
}

TEST_F(ShapingRig, AHitOnTheInterfaceLayerIsOnlyLogged) {
  GameObject& button = world.CreateGameObject("Fire Button");
  button.SetLayer(Layers::UI);
  button.transform().SetPosition({5, 0, -5});
  button.AddComponent<BoxCollider>();
  Step(5, 0, true);
  EXPECT_NE(log.find("Fire Button"), std::string::npos);
  for (const float r : radii()) EXPECT_FLOAT_EQ(r, 0.1f);
  EXPECT_FALSE(selector->activeSelf()) << "the marker was never shown";
}

TEST_F(ShapingRig, ADragOnOnScreenControlsNeverShapesTheClay) {
  SetAllRadii(0.5f);
  // A panel over the left half of the screen, where world x is below 0.
  GameObject& canvas = ui::CreateCanvas(world, "canvas");
  ui::RectTransform& panel = *ui::CreateImage(canvas, "panel", Color::White()).GetComponent<ui::RectTransform>();
  panel.Fill();
  panel.anchorMax = {0.5f, 1};
  Step(-5, 1.0f, true);
  Step(-4, 1.0f, true);
  // The press began on the panel: dragging on over the clay still belongs to the panel.
  Step(1, 1.0f, true);
  Step(2, 1.0f, true);
  for (const float r : radii()) EXPECT_FLOAT_EQ(r, 0.5f);
  Step(2, 1.0f, false);
  Step(2, 1.0f, true);  // a fresh press on the clay shapes again
  Step(3, 1.0f, true);
  EXPECT_GT(radii()[10], 0.5f);
}

TEST_F(ShapingRig, APressOnAGuiWindowNeverShapesTheClay) {
  SetAllRadii(0.5f);
  // A window over the left half of the screen, where world x is below 0.
  gui::Install(world);
  gui::PinScale(1);  // the window's rectangle is in pixels
  world.CreateGameObject("window").AddComponent<gui::GuiScript>().onGui = [] {
    gui::GUI::Window(
        1, {0, 0, kScreen / 2.0f, kScreen}, [](int) {}, "Window");
  };
  Step(-5, 1.0f, false);  // drawn once: it covers the next frame's press
  Step(-4, 1.0f, true);
  Step(-3, 1.0f, true);
  // The press began on the window: dragging on over the clay still belongs to it.
  Step(1, 1.0f, true);
  Step(2, 1.0f, true);
  for (const float r : radii()) EXPECT_FLOAT_EQ(r, 0.5f);
  EXPECT_FALSE(selector->activeSelf());
  Step(2, 1.0f, false);
  Step(2, 1.0f, true);  // a fresh press on the clay shapes again
  Step(3, 1.0f, true);
  EXPECT_GT(radii()[10], 0.5f);
}

TEST_F(ShapingRig, AStrokeIsAnnouncedOnceFromTheFirstHitOfAPressToItsRelease) {
  int begun = 0, ended = 0;
  std::vector<float> atBegin;
  shaping->OnStrokeBegin.Add([&] {
    ++begun;
    atBegin = radii();
  });
  shaping->OnStrokeEnd.Add([&] { ++ended; });
  SetAllRadii(0.5f);
  Step(0, 1.0f, false);  // hovering is no stroke
  EXPECT_EQ(begun, 0);
  Step(0, 1.0f, true);
  Step(1, 1.0f, true);
  Step(0, 8.0f, true);  // off the pot and back, still the same press
  Step(2, 1.0f, true);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(atBegin, std::vector<float>(20, 0.5f)) << "announced before the press changed anything";
  Step(2, 1.0f, false);
  EXPECT_EQ(ended, 1);
  Step(2, 1.0f, false);
  EXPECT_EQ(ended, 1);
}

TEST_F(ShapingRig, SmoothingEvensTheRingsAroundThePointerInsteadOfShaping) {
  for (int ring = 0; ring < 20; ++ring) radii()[size_t(ring)] = ring % 2 ? 0.7f : 0.3f;  // ridged
  const std::vector<float> ridged = radii();
  shaping->smoothing = true;
  Step(0, 1.0f, true);
  Step(0, 1.0f, true);  // holding still evens nothing
  EXPECT_EQ(radii(), ridged);
  Step(1, 1.0f, true);  // a sideways drag: no widening, the ridges fall
  Step(0, 1.0f, true);
  for (int ring = 0; ring < 20; ++ring) {
    const float before = ridged[size_t(ring)];
    if (std::abs(ring - 10) <= 3) {
      EXPECT_LT(std::abs(radii()[size_t(ring)] - 0.5f), std::abs(before - 0.5f)) << ring;
    } else {
      EXPECT_FLOAT_EQ(radii()[size_t(ring)], before) << ring;
    }
  }
  Step(0, 2.0f, true);  // an upward drag does not stretch the pot
  EXPECT_FLOAT_EQ(pot->Height(), 0.1f);
  // Off again: the same drag widens as ever.
  shaping->smoothing = false;
  SetAllRadii(0.5f);
  Step(0, 1.0f, true);
  Step(1, 1.0f, true);
  EXPECT_NEAR(radii()[10], 0.6f, 1e-5f);
}

/*
 * Runs the pot editing window against a live generator and renderer. A change to a slider or the
 * dropdown calls a window setter, which passes the value on and rewrites the label. In the other
 * direction, showing the window fills the controls and labels from the generator and renderer. The
 * handlers stay connected during that fill, so the tests also check that it does not write back
 * into the pot.
 */
#include "pottery/PotteryEditingWindow.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/ui/Builders.h"

using namespace plat;
using Cobalune::Pottery::PotteryGenerator;
using Cobalune::Pottery::Demo::PotteryEditingWindow;

namespace {

// The editor's window as a scene builds it: sliders whose change handlers are the setters.
struct WindowFixture : ::testing::Test {
  // The world holds the scene's objects; the raw pointers below only borrow from it and are valid
  // while it lives.
  World world;
  PotteryGenerator* generator = nullptr;
  MeshRenderer* renderer = nullptr;
  PotteryEditingWindow* window = nullptr;
  std::shared_ptr<Material> clay = Named("Clay"), glaze = Named("Glaze");

  static std::shared_ptr<Material> Named(const char* name) {
    auto m = std::make_shared<Material>("Pottery");
    m->SetName(name);
    return m;
  }

  void SetUp() override {
    GameObject& pot = world.CreateGameObject("pot");
    pot.AddComponent<MeshFilter>();
    renderer = &pot.AddComponent<MeshRenderer>();
    generator = &pot.AddComponent<PotteryGenerator>();
    GameObject& canvas = ui::CreateCanvas(world, "canvas");
    window = &canvas.AddComponent<PotteryEditingWindow>([&](PotteryEditingWindow& w) {
      w._generator = generator;
      w._renderer = renderer;
      // The faces slider can rest between whole numbers, unlike the ring slider, so the window has
      // to turn its value into a count.
      w._faces = &ui::CreateSlider(canvas, "faces", 0, 100, false);
      w._facesText = &ui::CreateText(canvas, "faces label", "");
      w._heightSegments = &ui::CreateSlider(canvas, "rings", 0, 60, true);
      w._heightSegmentsText = &ui::CreateText(canvas, "rings label", "");
      w._height = &ui::CreateSlider(canvas, "spacing", 0, 1, false);
      w._hieghtText = &ui::CreateText(canvas, "spacing label", "");
      // The option "old" is there to be replaced: after the window is shown, only the two material
      // names may remain.
      w._materialsSelector = &ui::CreateDropdown(canvas, "materials", {"old"});
      w._materials = {clay, glaze};
    });
    // The handlers drop the value they are given, since the setters take no argument and read the
    // control themselves. They can be added only now, because the controls are created inside the
    // window's initializer above.
    window->_faces->onValueChanged.Add([this](float) { window->SetFaces(); });
    window->_heightSegments->onValueChanged.Add([this](float) { window->SetHeightSegments(); });
    window->_height->onValueChanged.Add([this](float) { window->SetHieght(); });
    window->_materialsSelector->onValueChanged.Add([this](int) { window->SetMaterial(); });
    world.StepFrame(0.02f);
  }
};

}  // namespace

TEST_F(WindowFixture, ShowingTheWindowFillsTheControlsFromTheGenerator) {
  EXPECT_EQ(window->_faces->value(), 50);
  EXPECT_EQ(window->_facesText->text(), "Faces: 50");
  EXPECT_EQ(window->_heightSegmentsText->text(), "Height Segments: 20");
  EXPECT_EQ(window->_hieghtText->text(), "Height: 0.1");
  const auto& options = window->_materialsSelector->options;
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0].text, "Clay");
  EXPECT_EQ(options[1].text, "Glaze");
  EXPECT_EQ(window->_materialsSelector->value(), 0);
}

TEST_F(WindowFixture, AFacesSliderAt12Point7MakesTwelveFaces) {
  // The fraction is cut off, not rounded: rounding 12.7 would give 13.
  window->_faces->SetValue(12.7f);
  EXPECT_EQ(generator->Faces(), 12);
  EXPECT_EQ(window->_facesText->text(), "Faces: 12");
}

TEST_F(WindowFixture, MovingTheRingSliderFlattensThePot) {
  (*generator->meshData.Radius())[5] = 0.8f;
  // A new ring count discards the profile, so the 0.8 set on ring 5 is lost and the 24 new rings
  // share the radius 0.1.
  window->_heightSegments->SetValue(24);
  EXPECT_EQ(generator->HeightSegments(), 24);
  EXPECT_EQ(window->_heightSegmentsText->text(), "Height Segments: 24");
  for (const float r : *generator->meshData.Radius()) EXPECT_FLOAT_EQ(r, 0.1f);
}

TEST_F(WindowFixture, ARefusedCountKeepsTheLabel) {
  // The slider allows it; the generator refuses it, and the error reaches the slider's caller.
  EXPECT_THROW(window->_heightSegments->SetValue(1), std::out_of_range);
  // One ring lies within the slider's 0 to 60 but below the generator's minimum of two. The label
  // keeps its text because it may be rewritten only after the generator has accepted the count.
  EXPECT_EQ(generator->HeightSegments(), 20);
  EXPECT_EQ(window->_heightSegmentsText->text(), "Height Segments: 20");
}

TEST_F(WindowFixture, SpacingAndMaterialFollowTheirControls) {
  window->_height->SetValue(0.25f);
  EXPECT_FLOAT_EQ(generator->Height(), 0.25f);
  EXPECT_EQ(window->_hieghtText->text(), "Height: 0.25");
  window->_materialsSelector->SetValue(1);
  EXPECT_EQ(renderer->sharedMaterial, glaze);
}

// A loaded shape may lie outside every slider's range; showing the window leaves it as it is,
// and the labels tell its own numbers.
TEST_F(WindowFixture, ShowingTheWindowOnAShapeOutsideTheRangesLeavesThePotAsItIs) {
  // The three numbers exceed their sliders' upper ends of 100, 60 and 1. If the fill wrote slider
  // values back, the pot would lose faces, and the changed ring count would flatten it.
  Cobalune::Pottery::MeshData big(120, 80, 1.5f);
  for (float& r : *big.Radius()) r = 0.4f;
  generator->meshData = std::move(big);
  renderer->sharedMaterial = glaze;
  const auto radii = generator->meshData.Radius();

  // Switching the window off and on makes it fill its controls again, now from the replaced
  // profile.
  window->SetEnabled(false);
  window->SetEnabled(true);
  EXPECT_EQ(generator->Faces(), 120);
  EXPECT_EQ(generator->HeightSegments(), 80);
  EXPECT_FLOAT_EQ(generator->Height(), 1.5f);
  // This compares the pointers: the pot must still use the same radius list, not an equal copy.
  EXPECT_EQ(generator->meshData.Radius(), radii);
  EXPECT_EQ(renderer->sharedMaterial, glaze) << "the worn material stays and is the one selected";
  EXPECT_EQ(window->_materialsSelector->value(), 1);
  EXPECT_EQ(window->_facesText->text(), "Faces: 120");
  EXPECT_EQ(window->_heightSegmentsText->text(), "Height Segments: 80");
  EXPECT_EQ(window->_hieghtText->text(), "Height: 1.5");

  // The other sliders reach only 100 and 60, so the spacing setter must send the spacing alone;
  // sending the slider counts along would resize the pot.
  window->_height->SetValue(0.5f);  // a stretch keeps the size and the shape
  EXPECT_EQ(generator->Faces(), 120);
  EXPECT_EQ(generator->HeightSegments(), 80);
  EXPECT_EQ(generator->meshData.Radius(), radii);
}

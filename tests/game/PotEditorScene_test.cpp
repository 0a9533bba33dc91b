// The pot editor as a player uses it: through its buttons, across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/Files.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using Cobalune::Pottery::PotteryGenerator;

namespace {

// Loads the pot editor scene into a world of its own and drives it by object name: press a
// control, step a frame, read the result back from the pot, the screen or the disk. Each test
// makes its TempDataFolder before its Editor, because the scene's saves land in that folder and
// the editor must be gone before the folder is. Log echo and screen size are shared by the whole
// process; the destructor turns the echo back on.
struct Editor {
  World world;

  Editor() {
    Debug::SetEcho(false);
    // Set before the scene loads, so its first layout is for this window; the framing test's limit
    // of 540 for the foot is this width.
    Input::State().screen = {540, 960};
    Cobalune::Pottery::Scenes::RegisterAll(world);
    EXPECT_TRUE(world.LoadSceneNow(Cobalune::Pottery::Scenes::kPotEditor));
    world.StepFrame(0.02f);
  }
  ~Editor() { Debug::SetEcho(true); }

  // Looks the control up afresh at each call. EXPECT only records a missing object, so the throw
  // is what ends the test: a reference cannot stand for nothing.
  template <class T>
  T& Get(std::string_view name) {
    GameObject* object = world.Find(name);
    EXPECT_NE(object, nullptr) << name << " is not on screen";
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("no such control: " + std::string(name));
    return *component;
  }
  void Press(std::string_view button) {
    ui::Click(Get<ui::Button>(button));
    // The frame lets whatever the click set off take effect before the next lookup.
    world.StepFrame(0.02f);
  }
  PotteryGenerator& pot() { return Get<PotteryGenerator>("Pottery"); }
};

}  // namespace

TEST(PotEditor, AShapeSavedUnderAPlainNameIsListedAndLoadedAfterARestart) {
  TempDataFolder folder;
  {
    // The inner scope destroys this editor before the second is built, which makes the restart.
    Editor editor;
    (*editor.pot().meshData.Radius())[3] = 0.7f;
    editor.Press("Shapes Button");
    editor.Get<ui::InputField>("Name").SetText("tall");
    editor.Press("Save Button");
    EXPECT_TRUE(std::filesystem::exists(folder / "pot_tall.json"));
    const auto& listed = editor.Get<ui::Dropdown>("Stored").options;
    // ASSERT, because listed[0] would be read out of range on an empty list.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].text, "pot_tall");
  }
  Editor restarted;
  // A fresh pot has 0.1 here, so the 0.7 further down can only come from Load.
  EXPECT_FLOAT_EQ((*restarted.pot().meshData.Radius())[3], 0.1f);
  restarted.Press("Shapes Button");
  ASSERT_EQ(restarted.Get<ui::Dropdown>("Stored").options.size(), 1u);
  restarted.Press("Load Button");
  EXPECT_FLOAT_EQ((*restarted.pot().meshData.Radius())[3], 0.7f);

  restarted.Press("Delete Button");
  EXPECT_FALSE(std::filesystem::exists(folder / "pot_tall.json"));
  EXPECT_TRUE(restarted.Get<ui::Dropdown>("Stored").options.empty());
}

TEST(PotEditor, SavingWithoutANameShowsThePopUpAndCloseReturns) {
  TempDataFolder folder;
  Editor editor;
  editor.Press("Shapes Button");
  editor.Press("Save Button");
  EXPECT_EQ(editor.Get<ui::Text>("Message").text(), "File name is empty.");
  EXPECT_EQ(editor.world.Find("Saved Shapes"), nullptr) << "the pop-up replaces the screen";
  editor.Press("Close Button");
  EXPECT_NE(editor.world.Find("Saved Shapes"), nullptr);
  // Nothing was saved: the only files are the preferences store's (the sound settings read it).
  for (const auto& entry : std::filesystem::directory_iterator(folder.path))
    EXPECT_EQ(entry.path().filename().string().rfind("prefs.sqlite", 0), 0u) << entry.path();
}

TEST(PotEditor, TheEditingWindowSlidersChangeThePot) {
  TempDataFolder folder;
  Editor editor;
  editor.Press("Edit Button");
  // The first slider of the window is the column count.
  GameObject* window = editor.world.Find("Editing Window");
  ASSERT_NE(window, nullptr);
  ui::Slider* faces = window->GetComponentInChildren<ui::Slider>();
  ASSERT_NE(faces, nullptr);
  faces->SetValue(30);
  // No frame is stepped after SetValue, so the slider must change the pot within the call itself.
  EXPECT_EQ(editor.pot().Faces(), 30);
}

// The whole road of a shape larger than the sliders reach: loaded, the window shown, stretched.
TEST(PotEditor, ALoadedShapeOfAnotherSizeKeepsItsSizeAndShapeThroughTheEditingWindow) {
  TempDataFolder folder;
  std::string radii;
  // A comma precedes each radius but the first, giving 80 radii to match the 80 height segments.
  for (int i = 0; i < 80; ++i) radii += (i ? ",0.4" : "0.4");
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "pot_big.json",
                                     R"({"_radius":[)" + radii + R"(],"_height":0.5,"_heightSegments":80,"_faces":120})"));
  Editor editor;
  editor.Press("Shapes Button");
  editor.Press("Load Button");
  editor.Press("Done Button");
  editor.Press("Edit Button");
  EXPECT_EQ(editor.pot().Faces(), 120);
  EXPECT_EQ(editor.pot().HeightSegments(), 80);
  EXPECT_FLOAT_EQ(editor.pot().Height(), 0.5f);

  std::vector<ui::Slider*> sliders;  // in the order the window is built: columns, rings, spacing
  for (const auto& object : editor.world.objects()) {
    if (auto* slider = object->GetComponent<ui::Slider>()) sliders.push_back(slider);
  }
  ASSERT_EQ(sliders.size(), 3u);
  // Only the spacing moves; the columns and rings must not be pulled back into their sliders'
  // ranges along with it.
  sliders[2]->SetValue(0.2f);
  EXPECT_EQ(editor.pot().Faces(), 120);
  EXPECT_EQ(editor.pot().HeightSegments(), 80);
  EXPECT_FLOAT_EQ(editor.pot().Height(), 0.2f);
  for (const float r : *editor.pot().meshData.Radius()) ASSERT_FLOAT_EQ(r, 0.4f) << "the loaded shape, not flattened";
}

// A spacing of 0.3 once pushed the pot up through the title. Wherever the sliders go, the rim
// stays below the title and the foot on screen, and a pot that fits keeps the usual view.
TEST(PotEditor, ThePotStaysBelowTheTitleAtEverySpacingAndRingCount) {
  TempDataFolder folder;
  Editor editor;
  editor.Press("Edit Button");
  std::vector<ui::Slider*> sliders;  // columns, rings, spacing
  for (const auto& object : editor.world.objects()) {
    if (auto* slider = object->GetComponent<ui::Slider>()) sliders.push_back(slider);
  }
  ASSERT_EQ(sliders.size(), 3u);
  Camera& camera = *Camera::main();
  const Vector3 usualView = camera.transform().position();
  const Rect title = ui::ScreenFrameOf(*editor.world.Find("Title")).rect;
  for (const float rings : {20.0f, 2.0f, 60.0f}) {
    sliders[1]->SetValue(rings);
    for (const float spacing : {sliders[2]->minValue, 0.1f, 0.2f, sliders[2]->maxValue}) {
      SCOPED_TRACE(testing::Message() << rings << " rings, spacing " << spacing);
      sliders[2]->SetValue(spacing);
      // The camera gets one frame to follow the new size before anything is projected.
      editor.world.StepFrame(0.02f);
      const PotteryGenerator& pot = editor.pot();
      // n rings have n - 1 gaps: 20 rings at 0.1 put the rim at 1.9, 2 rings at 0.1.
      const float rim = float(pot.HeightSegments() - 1) * pot.Height();
      // The widest ring stands in for both rim and foot, so the points tested lie at or outside
      // the pot's real edge.
      const float radius = *std::max_element(pot.meshData.Radius()->begin(), pot.meshData.Radius()->end());
      for (const Vector3 side : {Vector3{0, 0, -1}, Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}}) {
        EXPECT_LT(camera.WorldToScreenPoint(Vector3{0, rim, 0} + side * radius).y, title.y) << "the rim under the title";
        const Vector3 foot = camera.WorldToScreenPoint(side * radius);
        EXPECT_GT(foot.y, 0) << "the foot on screen";
        EXPECT_GT(foot.x, 0);
        EXPECT_LT(foot.x, 540);
      }
      // 2 rings at 0.2 give a rim of 0.2 and must have the exact starting view, even after a
      // taller pot moved the camera; 20 rings at 0.1 skip this check.
      if (rim < 1) {
        EXPECT_EQ(camera.transform().position(), usualView) << "a short pot keeps the usual view";
      }
    }
  }
}

// The colour picker over the making scene's decoration panel: taps on the picker are the
// picker's alone, whatever lies under it.
#include <gtest/gtest.h>

#include "colorpicker/RTColorPicker.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"
#include "workshop/PotteryTextureController.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

constexpr float kFrame = 0.02f;
constexpr int kHeight = 960;

struct MakingScenePicker : ::testing::Test {
  TempDataFolder folder;
  World world;

  void SetUp() override {
    Debug::SetEcho(false);
    Input::State().screen = {540, kHeight};
    Assets::SetDirectory(POTTERY_ASSETS);
    Scenes::RegisterAll(world);
    gui::Install(world);
    ASSERT_TRUE(world.LoadSceneNow(Scenes::kMaking));
    world.StepFrame(kFrame);
    // Straight to decorating: the panel the kiln opens when the firing is over.
    AnyObject("Decoration Panel").SetActive(true);
    world.StepFrame(kFrame);
  }

  GameObject& AnyObject(std::string_view name) {
    for (const auto& object : world.objects()) {
      if (object->name() == name) return *object;
    }
    throw std::runtime_error("no object " + std::string(name));
  }
  bool Shown(std::string_view name) { return AnyObject(name).activeInHierarchy(); }
  // A touch: the pointer arrives with the press, in one frame; the release in the next.
  void Tap(float guiX, float guiY) {
    Input::State().SetPointer({guiX, float(kHeight) - guiY});
    Input::State().SetButton(0, true);
    world.StepFrame(kFrame);
    Input::State().SetButton(0, false);
    world.StepFrame(kFrame);
  }
};

}  // namespace

TEST_F(MakingScenePicker, TapsOnThePickerReachNothingUnderIt) {
  ui::Click(*AnyObject("Colour Button").GetComponent<ui::Button>());
  world.StepFrame(kFrame);
  world.StepFrame(kFrame);
  RTColorPicker& picker = *AnyObject("RTColorPicker").GetComponent<RTColorPicker>();
  ASSERT_TRUE(picker.IsOpen());
  picker.SetPos(20, 300);  // as a player may drag it: over the decoration panel
  world.StepFrame(kFrame);
  const Rect& w = picker.windowRect();
  ASSERT_EQ(w.x, 20);
  ASSERT_TRUE(Shown("Families"));

  // The number fields and Ok end 10 short of the window's right edge.
  Tap(w.xMax() - 25, w.y + 305);  // the R field (the RGB group at 298), over the finish buttons
  ASSERT_TRUE(PotteryTextureController::_instance);
  EXPECT_TRUE(PotteryTextureController::_instance->polished) << "the tap on the R field chose plain clay";
  Tap(w.xMax() - 25, w.y + 390);  // Ok (W - 40, 382), over the design families
  EXPECT_FALSE(picker.IsOpen());
  EXPECT_TRUE(Shown("Families")) << "the tap on Ok opened a design family";
  EXPECT_FALSE(Shown("Designs"));
}

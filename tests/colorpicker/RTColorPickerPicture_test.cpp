// The open picker drawn for real, offscreen: the box shows the hue, the hue bar its scale.
#include <gtest/gtest.h>

#include "colorpicker/RTColorPicker.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/engine/Debug.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/DrawList.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/storage/Files.h"
#include "platform/ui/Builders.h"
#include "tests/TempDataFolder.h"
#include "tests/render/OffscreenGl.h"

using namespace plat;
using Cobalune::Pottery::RTColorPicker;

namespace {

Color32 PixelAtGui(const std::vector<uint8_t>& rgba, int side, float x, float y) {
  // Read back top row first: GUI coordinates index it directly.
  const uint8_t* p = &rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(PickerPicture, TheOpenPickerShowsTheHueInTheBoxAndTheScaleInTheBar) {
  const OffscreenGl& gl = OffscreenGl::Get();
  if (!gl.context) GTEST_SKIP() << gl.error;
  Assets::SetDirectory(POTTERY_ASSETS);
  constexpr int kSide = OffscreenGl::kSide;
  World world;
  Input::State().screen = {kSide, kSide};
  gui::Install(world);
  gui::PinScale(1);  // positions below are pixels
  RTColorPicker& picker = Cobalune::Pottery::Scenes::AddColorPicker(world);
  world.StepFrame(1.0f / 60);
  picker.SetPos(5, 5);
  picker.Show(Color{0, 1, 0, 1}, "test");
  OverlayDrawList().Clear();
  world.StepFrame(1.0f / 60);

  GlRenderer renderer;
  renderer.Render(kSide, kSide);
  renderer.RenderOverlay(OverlayDrawList(), kSide, kSide);
  OverlayDrawList().Clear();
  const std::vector<uint8_t> pixels = renderer.ReadPixels(kSide, kSide);

  // The box (10, 23, 154, 154) in the window at (5, 5): near full saturation and value top right.
  const Color32 hue = PixelAtGui(pixels, kSide, 5 + 10 + 146, 5 + 23 + 20);  // clear of the cursor
  EXPECT_GT(int(hue.g), 200);
  EXPECT_LT(int(hue.r), 60);
  const Color32 black = PixelAtGui(pixels, kSide, 5 + 10 + 77, 5 + 23 + 152);
  EXPECT_LT(int(black.r) + int(black.g) + int(black.b), 40);
  const Color32 white = PixelAtGui(pixels, kSide, 5 + 10 + 3, 5 + 23 + 3);
  EXPECT_GT(int(white.r), 220);
  EXPECT_GT(int(white.b), 220);
  // The hue bar (170, 23, 20, 154): red at the top, blue two thirds down.
  const Color32 top = PixelAtGui(pixels, kSide, 5 + 180, 5 + 23 + 10);
  EXPECT_GT(int(top.r), 200);
  EXPECT_LT(int(top.b), 80);
  const Color32 blue = PixelAtGui(pixels, kSide, 5 + 180, 5 + 23 + 154 * 240.0f / 359);
  EXPECT_GT(int(blue.b), 200);
  EXPECT_LT(int(blue.g), 80);
  Input::State() = InputState{};
  Assets::Reset();
}

// Through the game's own frame loop, offscreen: the pointer comes with the press, as a finger
// does, and the sample is the colour where the press lands, not where the pointer was before.
TEST(PickerPicture, TheSamplerTakesTheColourWhereATapLands) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  TempDataFolder folder;
  Assets::SetDirectory(POTTERY_ASSETS);
  World world;
  world.RegisterScene("Sampling", [](World& w) {
    RTColorPicker& picker = Cobalune::Pottery::Scenes::AddColorPicker(w);
    picker.SetPos(5, 5);
    // The lower part of the screen: red on the left half, blue on the right.
    GameObject& canvas = ui::CreateCanvas(w, "Canvas");
    const auto half = [&](const char* name, const Color& color, float from, float to) {
      ui::RectTransform& rect = *ui::CreateImage(canvas, name, color).GetComponent<ui::RectTransform>();
      rect.Fill();
      rect.anchorMin = {from, 0};
      rect.anchorMax = {to, 0.3f};
    };
    half("Red", {1, 0, 0, 1}, 0, 0.5f);
    half("Blue", {0, 0, 1, 1}, 0.5f, 1);
    ui::Button& open = ui::CreateButton(canvas, "Open", "Open");
    open.GetComponent<ui::RectTransform>()->Place({1, 1}, {-150, -100}, {200, 100});
    open.onClick.Add([&picker] { picker.Show(Color{1, 1, 1, 1}, "sample"); });
  });
  // The sampling button is at (117, 195) of the window; the pointer rests on red, then a tap
  // lands on blue.
  const auto script = folder / "sample.txt";
  ASSERT_TRUE(Files::WriteTextAtomic(script,
                                     "frames 2\nclick Open\nframes 2\ntap 122 200\nframes 2\n"
                                     "move 130 800\nframes 3\ntap 400 800\nframes 3\n"));
  const std::string dir = folder.path.string(), file = script.string();
  const char* argv[] = {"pottery", "--headless", "--data-dir", dir.c_str(), "--run", file.c_str()};
  std::string error;
  const auto options = ParseCommandLine(6, argv, error);
  ASSERT_TRUE(options) << error;
  Debug::SetEcho(false);
  ASSERT_EQ(Application(*options).Run(world, "Sampling"), 0);
  Debug::SetEcho(true);

  GameObject* object = world.Find("RTColorPicker");
  ASSERT_NE(object, nullptr);
  const RTColorPicker& picker = *object->GetComponent<RTColorPicker>();
  EXPECT_FALSE(picker.sampling());
  EXPECT_EQ(picker.hexText(), "#0000FF");
  Input::State() = InputState{};  // the picker's window covered part of the screen
  Assets::Reset();
}

// The GUI scaled to the screen: layouts in units, drawn and hit in pixels, text made at the
// pixel size it shows at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Builders.h"
#include "platform/ui/Canvas.h"
#include "tests/gui/GuiTest.h"

namespace plat::gui {
namespace {

// A world on a screen of the given size, the GUI's scale following it. Each Open starts over
// in a fresh engine context, so no earlier case's code or input runs on. The pointer is given
// in pixels from the bottom left.
struct ScaledGui : ScriptedInputTest {
  GuiScript* script = nullptr;

  void Open(int width, int height) {
    StartOver();
    Input::State().screen = {width, height};
    Install(world());
    script = &world().CreateGameObject("gui").AddComponent<GuiScript>();
    Step();
  }
  static std::string Size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
};

// The bounds of everything drawn.
Rect Bounds(const DrawList& list) {
  Vector2 lo{1e9f}, hi{-1e9f};
  for (const DrawVertex& v : list.vertices()) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(ScaledGui, TheScaleFollowsTheScreenAsTheRetainedCanvasDoes) {
  struct Row {
    int width, height;
    float scale;
  } const rows[] = {
      {540, 960, 1},
      {1080, 1920, 2},
      {1920, 1080, 2},
      {1280, 720, 4.0f / 3},
      {900, 600, 900.0f / 960}  // landscape: the turned reference's width is what binds,
  };
  for (const Row& row : rows) {
    Open(row.width, row.height);
    GameObject& canvas = ui::CreateCanvas(world(), "Canvas");
    const float canvasScale = canvas.GetComponent<ui::Canvas>()->scaleFactor();
    EXPECT_NEAR(GUI::Scale(), row.scale, 1e-4f) << Size(row.width, row.height);
    EXPECT_NEAR(GUI::Scale() / canvasScale, 2, 1e-4f) << Size(row.width, row.height) << ": a unit is two canvas units everywhere";
    EXPECT_NEAR(GUI::ScreenSize().x * GUI::Scale(), float(row.width), 1e-3f);
    EXPECT_NEAR(GUI::ScreenSize().y * GUI::Scale(), float(row.height), 1e-3f);
  }
  Input::State().screen = {0, 0};  // a window shrunk to nothing: still a usable scale
  EXPECT_GT(GUI::Scale(), 0);
  EXPECT_TRUE(std::isfinite(GUI::ScreenSize().x));
}

TEST_F(ScaledGui, ControlsDrawAndAnswerWhereTheirScaledRectanglesAre) {
  for (const auto& [width, height] : {std::pair{540, 960}, {1080, 1920}, {1920, 1080}, {1280, 720}, {900, 600}}) {
    Open(width, height);
    int clicks = 0;
    const Rect button{40, 60, 100, 30};
    script->onGui = [&] {
      if (GUI::Button(button, Content(""))) ++clicks;
    };
    Step();
    const float s = GUI::Scale();
    const Rect drawn = Bounds(OverlayDrawList());
    const std::string at = Size(width, height);
    EXPECT_NEAR(drawn.x, button.x * s, 0.01f) << at;
    EXPECT_NEAR(drawn.width, button.width * s, 0.01f) << at;
    EXPECT_NEAR(drawn.height, button.height * s, 0.01f) << at;
    EXPECT_NEAR(drawn.yMax(), float(height) - button.y * s, 0.01f) << at << ": y counts down from the top in units";
    EXPECT_EQ(GUI::ToScreenPixels(button), (Rect{drawn.x, drawn.y, drawn.width, drawn.height})) << at;

    Tap({(button.xMax() - 2) * s, float(height) - (button.yMax() - 2) * s});  // inside, near its far corner
    EXPECT_EQ(clicks, 1) << at;
    Tap({(button.xMax() + 2) * s, float(height) - (button.yMax() - 2) * s});  // just right of it
    EXPECT_EQ(clicks, 1) << at << ": a press beside the button, in units, clicked it";
  }
}

TEST_F(ScaledGui, AWindowCoversTheInputWhereItIsDrawnInPixels) {
  Open(1080, 1920);
  const Rect window{100, 100, 200, 150};
  script->onGui = [&] {
    GUI::Window(
        1, window, [](int) {}, "Window");
  };
  Step();
  InputState& in = Input::State();
  in.SetPointer({2 * 290.0f, 1920 - 2 * 240.0f});  // inside, near its far corner, in units (290, 240)
  EXPECT_TRUE(in.PointerCovered());
  in.SetPointer({2 * 310.0f, 1920 - 2 * 240.0f});  // right of it
  EXPECT_FALSE(in.PointerCovered());
  EXPECT_EQ(GUI::FromScreenPixels(GUI::ToScreenPixels(window)), window);
}

// A glyph drawn crisp covers as many pixels as its atlas cell has texels; a stretched bitmap
// would cover more.
TEST_F(ScaledGui, TextIsMadeAtTheScaledSizeNotStretched) {
  if (!Font::Default()) GTEST_SKIP() << "DejaVu Sans is not installed";
  float inkHeight[2] = {0, 0};
  int index = 0;
  for (const auto& [width, height] : {std::pair{540, 960}, {1080, 1920}}) {
    Open(width, height);
    GUIStyle style = GUIStyle::None();
    style.fontSize = 12;
    script->onGui = [&] { GUI::Label({10, 10, 200, 30}, Content("Hex: Cancel Ok"), style); };
    Step();
    const DrawList& list = OverlayDrawList();
    ASSERT_FALSE(list.commands().empty());
    for (const DrawCommand& command : list.commands()) {
      ASSERT_NE(command.texture, nullptr) << "only glyphs are drawn";
      for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
        Vector2 lo{1e9f}, hi{-1e9f}, uvLo{1e9f}, uvHi{-1e9f};
        for (uint32_t k = 0; k < 6; ++k) {
          const DrawVertex& v = list.vertices()[list.indices()[i + k]];
          lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
          uvLo = glm::min(uvLo, v.uv), uvHi = glm::max(uvHi, v.uv);
        }
        const float xMin = lo.x, xMax = hi.x, uMin = uvLo.x, uMax = uvHi.x, yMin = lo.y, yMax = hi.y;
        EXPECT_NEAR(xMax - xMin, (uMax - uMin) * float(command.texture->width()), 0.01f) << Size(width, height);
        inkHeight[index] = std::max(inkHeight[index], yMax - yMin);
      }
    }
    ++index;
  }
  EXPECT_NEAR(inkHeight[1], 2 * inkHeight[0], 2) << "the text is twice as tall on the screen twice as large";
}

}  // namespace
}  // namespace plat::gui

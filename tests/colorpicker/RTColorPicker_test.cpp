// The picker's state, targets, events and colour lists, driven as a player would: through the
// frame loop, scripted input and the GUI passes.
#include "colorpicker/RTColorPicker.h"
#include "colorpicker/DemoUI_CS.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/render/ScreenSampler.h"

using namespace plat;
using Cobalune::Pottery::CPMODE;
using Cobalune::Pottery::CPORIENTATION;
using Cobalune::Pottery::RGBColor;
using Cobalune::Pottery::RTColorPicker;

namespace {

constexpr float kFrame = 1.0f / 60;

// What subscribers saw, in order.
struct Recorder {
  std::vector<std::string> calls;
  std::vector<Color> colors;

  void Listen(RTColorPicker& picker) {
    picker.OnColorChangeEvent.Add([this](RGBColor& c, const std::string& tag) { Note("change " + tag, c); });
    picker.OnColorCancelEvent.Add([this](RGBColor& old, RGBColor& now) { Note("cancel", old), Note("cancel now", now); });
    picker.OnColorOKEvent.Add([this](RGBColor& old, RGBColor& now) { Note("ok", old), Note("ok now", now); });
    picker.OnCustomColorSaveEvent.Add([this](const std::string& text) { calls.push_back("save " + text); });
  }
  void Note(const std::string& what, const RGBColor& c) {
    calls.push_back(what);
    colors.push_back({c.r, c.g, c.b, c.a});
  }
};

struct PickerFixture : ::testing::Test {
  World world;
  RTColorPicker* picker = nullptr;
  Recorder seen;
  Screen screen{540, 960};  // one pixel a GUI unit

  void SetUp() override {
    Input::State().screen = screen;
    gui::Install(world);
    picker = &world.CreateGameObject("RTColorPicker").AddComponent<RTColorPicker>();
    world.StepFrame(kFrame);  // the first frame sets the starting colour and the lists
  }
  void Frame() { world.StepFrame(kFrame); }
  void TapKey(KeyCode key) {
    Input::State().SetKey(key, true);
    Frame();
    Input::State().SetKey(key, false);
    Frame();
  }
};

void ExpectColor(const Color& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.r, r);
  EXPECT_FLOAT_EQ(c.g, g);
  EXPECT_FLOAT_EQ(c.b, b);
  EXPECT_FLOAT_EQ(c.a, a);
}

}  // namespace

TEST_F(PickerFixture, TheFirstFrameStartsOnRedWithTheGeneratedDefaults) {
  EXPECT_FALSE(picker->IsOpen());
  EXPECT_EQ(picker->hexText(), "#FF0000");
  ExpectColor(picker->GetCurrentTellurColor(), 1, 0, 0, 1);
  const std::vector<const char*> expected = {"#403030", "#804040", "#BF3030", "#FF0000", "#404030", "#808040", "#BFBF30", "#FFFF00",
                                             "#304030", "#408040", "#30BF30", "#00FF00", "#304040", "#408080", "#30BFBF", "#00FFFF",
                                             "#303040", "#404080", "#3030BF", "#0000FF", "#403040", "#804080", "#BF30BF", "#FF00FF"};
  ASSERT_EQ(picker->defaultColors().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(RGBColor(picker->defaultColors()[i]).ToHexStr(), expected[i]) << i;
  }
  ExpectColor(picker->defaultColors()[0], 0.25f, 0.1875f, 0.1875f, 1);
  EXPECT_TRUE(picker->customColors().empty());
  ASSERT_TRUE(picker->zoomedTexture());
  EXPECT_EQ(picker->zoomedTexture()->width(), 11);
}

TEST_F(PickerFixture, EscapeCancelsWithTheOldColourFirstAndOnlyWhileOpen) {
  seen.Listen(*picker);
  TapKey(KeyCode::Escape);
  EXPECT_TRUE(seen.calls.empty()) << "closed: Escape does nothing";

  picker->Show(Color{0.2f, 0.4f, 0.6f, 1}, "ambient_light");
  picker->GetCurrentRGBColor().r = 0.9f;  // as a drag would have
  TapKey(KeyCode::Escape);
  ASSERT_EQ(seen.calls, (std::vector<std::string>{"change ambient_light", "cancel", "cancel now"}));
  ExpectColor(seen.colors[0], 0.2f, 0.4f, 0.6f, 1);
  ExpectColor(seen.colors[2], 0.9f, 0.4f, 0.6f, 1);
  EXPECT_FALSE(picker->IsOpen());
}

TEST_F(PickerFixture, ShowOverloadsChooseTheTarget) {
  auto material = std::make_shared<Material>("Standard");
  material->SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
  GameObject& lamp = world.CreateGameObject("lamp");
  Light& light = lamp.AddComponent<Light>();
  light.color = {0.5f, 0.5f, 0.5f, 1};
  Camera& camera = world.CreateGameObject("camera").AddComponent<Camera>();

  picker->Show(material);
  EXPECT_TRUE(picker->IsOpen());
  ExpectColor(picker->oldColor().tellurColor(), 0.1f, 0.2f, 0.3f, 1);
  picker->Show(&light);
  picker->Show(&camera);
  ExpectColor(picker->GetCurrentTellurColor(), camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
              camera.backgroundColor.a);

  picker->Hide();
  picker->Show(std::shared_ptr<Material>());  // no material: the picker stays closed
  EXPECT_FALSE(picker->IsOpen());
  picker->Show(static_cast<Light*>(nullptr));
  EXPECT_FALSE(picker->IsOpen());
}

TEST_F(PickerFixture, ShowingARecordKeepsTheLastTag) {
  seen.Listen(*picker);
  picker->Show(Color{1, 1, 1, 1}, "pot");
  picker->Hide();
  picker->Show(RGBColor(0, 0, 1, 0.5f));
  ExpectColor(picker->oldColor().tellurColor(), 0, 0, 1, 0.5f);
  TapKey(KeyCode::Escape);
  ASSERT_FALSE(seen.calls.empty());
  EXPECT_EQ(seen.calls[0], "change pot");
}

TEST(PickerColorLists, ReadAndWrite) {
  const std::vector<Color> read = RTColorPicker::ParseColorFileContent("ff0000\r\n\n00ff\r#0000ff\n   \n123456789");
  ASSERT_EQ(read.size(), 5u);
  ExpectColor(read[0], 1, 0, 0, 1);
  ExpectColor(read[1], 0, 1, 0, 1);  // blue kept from the line before
  ExpectColor(read[2], 0, 0, 1, 1);
  ExpectColor(read[3], 0, 0, 0, 1);  // only spaces: black
  ExpectColor(read[4], 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1);
  EXPECT_TRUE(RTColorPicker::ParseColorFileContent("").empty());
  EXPECT_TRUE(RTColorPicker::ParseColorFileContent("\r\n\n").empty());
}

TEST_F(PickerFixture, CustomColoursGoOutAsLinesAndComeBackIn) {
  picker->LoadCustomColors("#FF0000\n#0080FF\n#333333\n");
  EXPECT_EQ(picker->BuildCustomColorFileContent(), "#FF0000\n#0080FF\n#333333\n");
  picker->LoadCustomColors("");  // empty text keeps the list
  EXPECT_EQ(picker->customColors().size(), 3u);
  picker->LoadCustomColors("ff");
  ASSERT_EQ(picker->customColors().size(), 1u);
  ExpectColor(picker->customColors()[0], 1, 0, 0, 1);
}

// ---- through the window -------------------------------------------------------------------

namespace {

// The picker open at (5, 5), clicked and dragged at window coordinates.
struct PickerWindow : PickerFixture {
  void SetUp() override {
    PickerFixture::SetUp();
    seen.Listen(*picker);
    picker->SetPos(5, 5);
    picker->Show(Color{0.5f, 0.25f, 0.25f, 1}, "pot");
    Frame();  // the first pass lays the window out
    seen.calls.clear();
    seen.colors.clear();
  }
  // Window coordinates to the pointer's pixels (origin at the bottom left of the screen).
  Vector2 Pixels(float x, float y) const {
    const Rect& w = picker->windowRect();
    const Rect pixel = gui::GUI::ToScreenPixels({w.x + x, w.y + y, 0, 0});
    return {pixel.x, pixel.y};
  }
  void MoveTo(float x, float y) { Input::State().SetPointer(Pixels(x, y)); }
  void Press(float x, float y) {
    MoveTo(x, y);
    Input::State().SetButton(0, true);
    Frame();
  }
  void Release() {
    Input::State().SetButton(0, false);
    Frame();
  }
  void Click(float x, float y) {
    Press(x, y);
    Release();
  }
  void Type(const std::string& text) {
    Input::State().AddTypedText(text);
    Frame();
  }
};

}  // namespace

TEST_F(PickerWindow, TheVerticalWindowFitsItsContentAndShrinksWhenAGroupFolds) {
  Frame();
  EXPECT_FLOAT_EQ(picker->windowRect().height, 408);
  Click(150, 214);  // the HSV fold button at y 206
  Frame();
  EXPECT_FLOAT_EQ(picker->windowRect().height, 348);
  Click(150, 214);
  Frame();
  picker->ShowColorSelection = false;
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(picker->windowRect().height, 22 + 20 + 76 + 76 + 20 + 30);
}

TEST_F(PickerWindow, OkSendsNoChangeAndCancelSendsTheOldColourFirst) {
  Click(270, 390);  // Ok at (260, 382)
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"ok", "ok now"}));
  EXPECT_FALSE(picker->IsOpen());

  picker->Show(Color{0, 0, 1, 1}, "pot");
  Frame();
  seen.calls.clear();
  Click(230, 390);  // Cancel at (210, 382)
  ASSERT_GE(seen.calls.size(), 2u);
  EXPECT_EQ(seen.calls[0], "change pot");
  EXPECT_EQ(seen.calls[1], "cancel");
  EXPECT_FALSE(picker->IsOpen());

  picker->Show(Color{0, 0, 1, 1}, "pot");
  Frame();
  seen.calls.clear();
  Click(287, 9);  // "x" at (280, 2)
  ASSERT_GE(seen.calls.size(), 2u);
  EXPECT_EQ(seen.calls[1], "cancel");
}

TEST_F(PickerWindow, TheHueBarPinsAtItsEndsAndTheDragOutlivesCloseAndReopen) {
  Press(180, 100);
  EXPECT_TRUE(picker->draggingHueBar());
  MoveTo(180, -300);
  Frame();
  EXPECT_FLOAT_EQ(picker->hsvColor().h, 0);
  MoveTo(180, 900);
  Frame();
  EXPECT_FLOAT_EQ(picker->hsvColor().h, 359);
  EXPECT_EQ(seen.calls.back(), "change pot");

  picker->Hide();
  Frame();
  picker->Show(Color{0, 1, 0, 1}, "pot");
  MoveTo(180, 100);
  Frame();
  EXPECT_TRUE(picker->draggingHueBar()) << "the drag goes on until the release";
  EXPECT_NEAR(picker->hsvColor().h, (100.0f - 23) / 154 * 359, 0.01f);
  Release();
  EXPECT_FALSE(picker->draggingHueBar());
}

TEST_F(PickerWindow, TheBoxAndTheWheelMapThePointerToColour) {
  struct Case {
    CPMODE mode;
    float x, y;  // window coordinates in the area (10, 23, 154, 154)
    float h, s, v;
  };
  const Case cases[] = {
      {CPMODE::COLORBOX, 10, 23, -1, 0, 1},        {CPMODE::COLORBOX, 163.9f, 176.9f, -1, 1, 0},
      {CPMODE::COLORWHEEL, 163.9f, 100, 0, 1, -1}, {CPMODE::COLORWHEEL, 87, 23, 90, 1, -1},
      {CPMODE::COLORWHEEL, 10, 100, 180, 1, -1},   {CPMODE::COLORWHEEL, 87, 100, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " at " << c.x << ", " << c.y);
    picker->SetMode(c.mode);
    Frame();
    Press(c.x, c.y);
    Frame();  // the per-frame step follows the pointer from the next frame
    Release();
    if (c.h >= 0) {
      EXPECT_NEAR(picker->hsvColor().h, c.h, 0.01f);
    }
    EXPECT_NEAR(picker->hsvColor().s, c.s, 0.01f);
    if (c.v >= 0) {
      EXPECT_NEAR(picker->hsvColor().v, c.v, 0.01f);
    }
  }
}

TEST_F(PickerWindow, ATypedRedBeyondOneIsCarriedThrough) {
  Click(286, 305);  // the end of the R field of the RGB group at y 298
  for (int i = 0; i < 3; ++i) {
    Input::State().SetKey(KeyCode::Backspace, true);
    Frame();
    Input::State().SetKey(KeyCode::Backspace, false);
  }
  Type("500");
  EXPECT_NEAR(picker->GetCurrentRGBColor().r, 500.0f / 255, 1e-5f);
  EXPECT_EQ(picker->hexText().substr(0, 4), "#1F4");
  EXPECT_EQ(seen.calls.back(), "change pot");
}

TEST_F(PickerWindow, AHugeTypedRedIsHeldInTheHexTextAndKeptWhole) {
  Click(286, 305);  // the end of the R field
  for (int i = 0; i < 3; ++i) {
    Input::State().SetKey(KeyCode::Backspace, true);
    Frame();
    Input::State().SetKey(KeyCode::Backspace, false);
  }
  const std::string huge(36, '9');  // more digits than a 32-character field text holds
  Type(huge);
  const float typed = std::strtof(huge.c_str(), nullptr) / 255;
  EXPECT_FLOAT_EQ(picker->GetCurrentRGBColor().r, typed);
  EXPECT_EQ(picker->hexText().substr(0, 9), "#7FFFFFFF");
  Click(150, 326);  // the G slider's track: the R field's number is read back too
  EXPECT_FLOAT_EQ(picker->GetCurrentRGBColor().r, typed);
}

TEST_F(PickerWindow, AnAlphaChangeReachesTheConsumerTwice) {
  Press(150, 366);  // the alpha slider's track at y 358
  EXPECT_EQ(std::count(seen.calls.begin(), seen.calls.end(), "change pot"), 2);
  Release();
}

TEST_F(PickerWindow, AHexTextOfEightIsCutToSevenAndRead) {
  Click(100, 391);  // the end of the hex field at (38, 382)
  for (int i = 0; i < 7; ++i) {
    Input::State().SetKey(KeyCode::Backspace, true);
    Frame();
    Input::State().SetKey(KeyCode::Backspace, false);
  }
  Type("#00ff80ab");
  EXPECT_EQ(picker->hexText(), "#00ff80");
  EXPECT_NEAR(picker->GetCurrentRGBColor().g, 1, 1e-6f);
  EXPECT_NEAR(picker->GetCurrentRGBColor().b, 128.0f / 255, 1e-6f);
}

TEST_F(PickerWindow, CustomColoursAreAddedUpToTheMostAndEditedInPlace) {
  picker->MaxCustomColors = 2;
  picker->ShowColorsPanel = true;
  Frame();
  // The panel stands right of the window, or left of it at the screen's edge: find it.
  const Rect& w = picker->windowRect();
  const float panelX = w.x + w.width - 3 + 200 > 540 ? w.x - 197 : w.x + w.width - 3;
  const float panelY = w.y + 10, Q = w.height - 20;
  const auto clickPanel = [&](float x, float y) {
    Input::State().SetPointer({panelX + x, float(ScreenInfo::height()) - (panelY + y)});
    Input::State().SetButton(0, true);
    Frame();
    Input::State().SetButton(0, false);
    Frame();
  };
  for (int i = 0; i < 3; ++i) clickPanel(200 - 80 + 10, Q - 25 + 9);  // Add Color
  EXPECT_EQ(picker->customColors().size(), 2u) << "Add is disabled at the most";
  EXPECT_EQ(std::count_if(seen.calls.begin(), seen.calls.end(), [](const std::string& c) { return c.rfind("save", 0) == 0; }), 2);

  // Select the first custom swatch (the first custom row follows the four default rows).
  clickPanel(10 + 10 + 10, 20 + 130 + 25 + 10);
  ASSERT_EQ(picker->selectedCustomColor(), 0);
  seen.calls.clear();
  for (int i = 0; i < 100; ++i) Frame();  // a quiet spell: the announcement timer runs on
  Press(180, 60);                         // a hue-bar drag rewrites the selected custom colour
  MoveTo(180, 150);
  Frame();
  Release();
  EXPECT_NE(RGBColor(picker->customColors()[0]).ToHexStr(), "#804040");
  // Announced at most every 1.5 s: now (after a quiet spell) and not again at once.
  const auto saves = [&] {
    return std::count_if(seen.calls.begin(), seen.calls.end(), [](const std::string& c) { return c.rfind("save", 0) == 0; });
  };
  EXPECT_EQ(saves(), 1);
  Press(180, 80);
  Release();
  EXPECT_EQ(saves(), 1);
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(saves(), 2);
}

TEST_F(PickerWindow, ALightTargetTakesTheAlphaAsItsIntensity) {
  Light& lamp = world.CreateGameObject("lamp").AddComponent<Light>();
  lamp.color = {1, 1, 1, 1};
  picker->Show(&lamp);
  Frame();
  Press(10 + 40, 366);  // low on the alpha slider's track
  Release();
  EXPECT_LT(lamp.intensity, 0.5f);
  EXPECT_FLOAT_EQ(lamp.intensity, lamp.color.a);
}

TEST_F(PickerWindow, InTheWheelTheSampleIsCutToADisc) {
  picker->SetMode(CPMODE::COLORWHEEL);
  Click(117, 195);
  ScreenSampler::Block& block = ScreenSampler::Served();
  block.area = {0, 0, 11, 11};
  block.rgba.assign(11 * 11 * 4, 255);
  Frame();
  const Texture2D& zoom = *picker->zoomedTexture();
  EXPECT_EQ(zoom.GetPixel(5, 5).a, 1);
  EXPECT_EQ(zoom.GetPixel(5, 0).a, 1);  // 5 from the centre: kept
  EXPECT_EQ(zoom.GetPixel(0, 0).a, 0);  // a corner: cut
  EXPECT_EQ(zoom.GetPixel(1, 1).a, 0);  // 5.66 rounds to 6: cut
  EXPECT_EQ(zoom.GetPixel(2, 1).a, 1);  // 5.0: kept
  block = {};
}

TEST_F(PickerWindow, TheHorizontalWindowKeepsItsHeightAndAnchorsOkToItsBottom) {
  Click(52, 195);  // "Toggle Orientation" at x 40 of the toolbar
  Frame();
  ASSERT_EQ(picker->orientation(), CPORIENTATION::HORIZONTAL);
  EXPECT_FLOAT_EQ(picker->windowRect().width, 400);
  EXPECT_FLOAT_EQ(picker->windowRect().height, 225);
  Click(295, 30);  // the HSV fold button (200, 22, 190, 16)
  Frame();
  EXPECT_FLOAT_EQ(picker->windowRect().height, 225);
  Click(370, 205);  // Ok at (360, 197)
  EXPECT_EQ(seen.calls, (std::vector<std::string>{"ok", "ok now"}));
}

// The demo opens the picker right of its panel; turned horizontal there, the wider window ran
// off a narrow screen. It moves back just far enough, and stays put where it fits.
TEST_F(PickerWindow, ATurnedWindowStaysOnTheScreen) {
  struct Case {
    int x, y;
    Rect turned;
  };
  const Case cases[] = {
      {225, 20, {140, 20, 400, 225}},    // too far right: back to the edge
      {5, 5, {5, 5, 400, 225}},          // fits: the corner stays
      {100, 750, {100, 735, 400, 225}},  // too low: up to the bottom edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    picker->SetPos(c.x, c.y);
    Frame();
    Click(52, 195);  // "Toggle Orientation"
    Frame();
    ASSERT_EQ(picker->orientation(), CPORIENTATION::HORIZONTAL);
    EXPECT_EQ(picker->windowRect(), c.turned);
    Click(52, 195);
    Frame();
    ASSERT_EQ(picker->orientation(), CPORIENTATION::VERTICAL);
  }
}

TEST_F(PickerWindow, WithoutTheModeButtonsTheOtherToolsMoveLeft) {
  picker->AllowWheelBoxToggle = false;
  Frame();
  Click(17, 195);  // slot 0: orientation
  EXPECT_EQ(picker->orientation(), CPORIENTATION::HORIZONTAL);
  Frame();
  Click(37, 195);  // slot 20: the swatch panel
  EXPECT_TRUE(picker->ShowColorsPanel);
  EXPECT_EQ(picker->mode(), CPMODE::COLORBOX);
}

TEST_F(PickerWindow, TheSwatchPanelStaysOnScreen) {
  struct Case {
    CPORIENTATION orientation;
    int x, y;
    Rect panel;
  };
  const Case cases[] = {
      {CPORIENTATION::VERTICAL, 5, 5, {302, 15, 200, 388}},            // right of the window
      {CPORIENTATION::VERTICAL, 235, 5, {38, 15, 200, 388}},           // at the right edge: left of it
      {CPORIENTATION::HORIZONTAL, 5, 5, {15, 227, 380, 160}},          // below
      {CPORIENTATION::HORIZONTAL, 5, 800, {15, 800 - 157, 380, 160}},  // at the bottom: above
  };
  for (const Case& c : cases) {
    if (picker->orientation() != c.orientation) {
      Click(52, 195);
      Frame();
    }
    picker->SetPos(c.x, c.y);
    Frame();
    Frame();
    const Rect panel = picker->colorsPanelRect();
    SCOPED_TRACE(testing::Message() << int(c.orientation) << " at " << c.x << ", " << c.y);
    EXPECT_EQ(panel, c.panel);
    picker->SetPos(5, 5);
    Frame();
  }
}

TEST_F(PickerWindow, DefaultSwatchesKeepTheSelectionAndAPressOnEmptyScreenEndsIt) {
  picker->LoadCustomColors("#112233\n");
  picker->ShowColorsPanel = true;
  Frame();
  const Rect panel = picker->colorsPanelRect();
  const auto clickPanel = [&](float x, float y) {
    Input::State().SetPointer({panel.x + x, float(ScreenInfo::height()) - (panel.y + y)});
    Input::State().SetButton(0, true);
    Frame();
    Input::State().SetButton(0, false);
    Frame();
  };
  clickPanel(20 + 10, 20 + 155 + 10);  // the custom swatch at (10, 155) in the scroll view
  ASSERT_EQ(picker->selectedCustomColor(), 0);
  clickPanel(20 + 10, 20 + 50 + 10);  // the 7th default swatch starts the second row at (10, 50)
  EXPECT_EQ(picker->hexText(), "#BFBF30");
  EXPECT_EQ(picker->selectedCustomColor(), 0);
  EXPECT_EQ(RGBColor(picker->customColors()[0]).ToHexStr(), "#BFBF30") << "passed on through the changed flag";

  Input::State().SetPointer({530, 20});  // empty screen, far from the window and the panel
  Input::State().SetButton(0, true);
  Frame();
  Release();
  EXPECT_EQ(picker->selectedCustomColor(), -1);
}

TEST_F(PickerWindow, ToolbarAndFoldClicksNeverChangeTheColour) {
  // Off every grid the number fields hold (whole degrees, hundredths, 255ths).
  const Color start{0.123f, 0.456f, 0.789f, 0.5f};
  picker->Show(start, "pot");
  Frame();
  struct Case {
    const char* what;
    float x, y;  // window coordinates, vertical layout, everything unfolded but what the table folds
  };
  const Case cases[] = {
      {"wheel mode", 17, 195},  {"box mode", 37, 195},  {"panel on", 72, 195},    {"panel off", 72, 195},   {"fold HSV", 150, 214},
      {"unfold HSV", 150, 214}, {"fold RGB", 150, 290}, {"unfold RGB", 150, 290}, {"orientation", 52, 195},
  };
  for (const Case& c : cases) {
    Click(c.x, c.y);
    Frame();
    EXPECT_TRUE(seen.calls.empty()) << c.what;
    ExpectColor(picker->GetCurrentTellurColor(), start.r, start.g, start.b, start.a);
    seen.calls.clear();
  }
  EXPECT_EQ(picker->orientation(), CPORIENTATION::HORIZONTAL) << "the clicks landed";
}

TEST_F(PickerWindow, CancelXAndEscapeLeaveTheSelectedCustomSwatchAsItWas) {
  picker->LoadCustomColors("#112233\n");
  picker->ShowColorsPanel = true;
  Frame();
  const Rect panel = picker->colorsPanelRect();
  const auto atPanel = [&](float x, float y) {
    Input::State().SetPointer({panel.x + x, float(ScreenInfo::height()) - (panel.y + y)});
  };
  const std::vector<std::function<void()>> cancels = {
      [&] { Click(230, 390); },  // Cancel
      [&] { Click(287, 9); },    // x
      [&] { TapKey(KeyCode::Escape); },
  };
  for (size_t i = 0; i < cancels.size(); ++i) {
    SCOPED_TRACE(i);
    picker->Show(Color{0.9f, 0.8f, 0.1f, 1}, "pot");
    Frame();
    atPanel(20 + 10, 20 + 155 + 10);  // the custom swatch at (10, 155) in the scroll view
    Input::State().SetButton(0, true);
    Frame();
    Release();
    ASSERT_EQ(picker->selectedCustomColor(), 0);
    const Color swatch = picker->customColors()[0];
    seen.calls.clear();
    seen.colors.clear();
    cancels[i]();
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_EQ(picker->customColors()[0], swatch);
    ASSERT_FALSE(seen.colors.empty());
    ExpectColor(seen.colors[0], 0.9f, 0.8f, 0.1f, 1);  // the target got its old colour back
  }
}

TEST_F(PickerWindow, TheSwatchPanelLiesOverTheDemoPanelAndKeepsItsPresses) {
  // The demo panel (220 wide, the whole height) is plain GUI drawn after the picker.
  world.CreateGameObject("Demo UI").AddComponent<Cobalune::Pottery::DemoUI_CS>([&](Cobalune::Pottery::DemoUI_CS& demo) {
    demo.light = &world.CreateGameObject("light").AddComponent<Light>();
    demo.sceneCamera = &world.CreateGameObject("camera").AddComponent<Camera>();
    demo.material = std::make_shared<Material>("Pottery");
  });
  Frame();
  Click(52, 195);  // horizontal: the panel goes below the window, over the demo's lower buttons
  Click(72, 195);  // "Toggle Colors Panel"
  picker->SetPos(5, 5);
  Frame();
  ASSERT_TRUE(picker->ShowColorsPanel);
  const Rect panel = picker->colorsPanelRect();
  ASSERT_EQ(panel, (Rect{15, 227, 380, 160}));

  // The panel's title strip over the demo's "Close the picker" row (y 244 to 270).
  Input::State().SetPointer({150, float(ScreenInfo::height()) - 255});
  Input::State().SetButton(0, true);
  Frame();
  Release();
  EXPECT_TRUE(picker->IsOpen()) << "the press went through the panel to the demo button under it";

  // And it is drawn over the demo panel: what is drawn last is clipped to a window, where the
  // demo's plain GUI is not clipped at all.
  OverlayDrawList().Clear();
  Frame();
  const std::vector<DrawCommand>& commands = OverlayDrawList().commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_LE(commands.back().clip.width, 400) << "the demo panel was drawn last";
}

TEST_F(PickerWindow, ANarrowedWindowKeepsEveryControlAndNoNarrowerThanTheyNeed) {
  picker->SetWidth(120);
  Frame();
  EXPECT_EQ(picker->windowRect().width, RTColorPicker::kMinVerticalWidth);
  Press(180, 100);  // the hue bar still ends 10 short of the edge
  EXPECT_TRUE(picker->draggingHueBar());
  Release();
  Click(RTColorPicker::kMinVerticalWidth - 25, 390);  // Ok (W - 40, 382)
  EXPECT_FALSE(picker->IsOpen());

  picker->Show(Color{0, 0, 1, 1}, "pot");
  Click(52, 195);  // horizontal: its own width, narrowed no further than its controls need
  picker->SetWidth(300);
  Frame();
  EXPECT_EQ(picker->windowSize(), (Vector2{RTColorPicker::kMinHorizontalWidth, 225}));
  EXPECT_EQ(picker->windowRect().width, RTColorPicker::kMinHorizontalWidth);
}

// ---- at the screen's own scale ----------------------------------------------------------------

namespace {

// The same window on a screen of another size: laid out in GUI units, which the pointer's
// pixels reach through the GUI's scale.
struct ScaledPickerWindow : PickerWindow, ::testing::WithParamInterface<Screen> {
  void SetUp() override {
    screen = GetParam();
    PickerWindow::SetUp();
  }
};

}  // namespace

TEST_P(ScaledPickerWindow, TheWindowKeepsItsLayoutInUnitsAndAnswersThePointerThere) {
  Frame();
  EXPECT_EQ(picker->windowRect(), (Rect{5, 5, 300, 408})) << "in GUI units, whatever the screen";
  Press(180, 100);  // the hue bar (170, 23, 20, 154)
  ASSERT_TRUE(picker->draggingHueBar());
  MoveTo(180, 150);
  Frame();
  EXPECT_NEAR(picker->hsvColor().h, (150.0f - 23) / 154 * 359, 0.5f);
  Release();
  Press(100, 100);  // the box (10, 23, 154, 154): saturation across, value down
  Release();
  EXPECT_NEAR(picker->hsvColor().s, 90.0f / 154, 0.01f);
  EXPECT_NEAR(picker->hsvColor().v, 1 - 77.0f / 154, 0.01f);

  // The swatch panel turns to the left where the screen, in units, ends.
  picker->ShowColorsPanel = true;
  const float screenWidth = gui::GUI::ScreenSize().x;
  picker->SetPos(int(screenWidth) - 310, 5);
  Frame();
  EXPECT_FLOAT_EQ(picker->colorsPanelRect().x, float(int(screenWidth) - 310) - 197);
  picker->ShowColorsPanel = false;

  Click(270, 390);  // Ok (W - 40, c + 4, 30, 18) with c 378
  EXPECT_FALSE(picker->IsOpen());
  EXPECT_EQ(seen.calls.back(), "ok now");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledPickerWindow,
                         ::testing::Values(Screen{1080, 1920}, Screen{1920, 1080}, Screen{1280, 720}, Screen{900, 600}),
                         [](const ::testing::TestParamInfo<Screen>& tested) {
                           return std::to_string(tested.param.width) + "x" + std::to_string(tested.param.height);
                         });

// The picker's GUI pass: the swatch panel, the window with its toolbar, fold buttons, slider
// groups and Ok/Cancel, and the tooltips. All rectangles are in GUI coordinates (top left, y
// down); inside the window relative to its corner, inside a group relative to the group.
#include <algorithm>

#include "colorpicker/RTColorPicker.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace Cobalune::Pottery {

using plat::Rect;
using namespace plat::gui;

namespace {
constexpr float kPanelOverlap = 3;
constexpr float kPanelWidth = 200;   // beside a vertical window
constexpr float kPanelHeight = 160;  // below a horizontal window
constexpr float kTipWidth = 150;
}  // namespace

// A button of the window's own frame ("x", the toolbar, the fold buttons, Ok and Cancel). A
// click on it is no colour edit, so it leaves the changed flag as it found it: the change steps
// after it must not run (and re-quantise the colour through the number fields) on its account.
bool RTColorPicker::FrameButton(const Rect& rect, const GUIContent& content, const GUIStyle& style) {
  const bool changedBefore = GUI::changed();
  const bool clicked = GUI::Button(rect, content, style);
  GUI::changed() = changedBefore;
  return clicked;
}

bool RTColorPicker::FrameButton(const Rect& rect, const GUIContent& content) {
  return FrameButton(rect, content, GUI::CurrentSkin().button);
}

void RTColorPicker::OnGUI() {
  if (!_showCP) return;
  if (skin) GUI::skin() = skin.get();
  const Rect& size = SizeTemplate();
  _cpWinRect.width = size.width;
  _cpWinRect.height = size.height;
  if (ShowColorsPanel) DrawColorsPanel(ColorsPanelRect());
  const CPORIENTATION drawn = _cpOrientation;
  _cpWinRect = GUI::Window(
      WindowID, _cpWinRect, [this](int id) { DrawColorPickerWindow(id); }, WindowTitle);
  if (_cpOrientation != drawn) KeepOnScreen(_cpOrientation == CPORIENTATION::HORIZONTAL ? _cpWinHorizontalRect : _cpWinVerticalRect);
  Deselect();
  if (ShowTooltips) {
    if (!_tipText.empty()) GUI::tooltip() = _tipText;
    FloatTip();
  }
}

void RTColorPicker::SetWidth(float width) { SizeTemplate().width = std::max(width, MinWidth(_cpOrientation)); }

plat::Vector2 RTColorPicker::windowSize() const {
  const Rect& size = SizeTemplate();
  return {size.width, size.height};
}

Rect RTColorPicker::ColorsPanelRect() const {
  const Rect& w = _cpWinRect;
  const plat::Vector2 screen = GUI::ScreenSize();
  if (_cpOrientation == CPORIENTATION::HORIZONTAL) {
    Rect panel{w.x + 10, w.y + w.height - kPanelOverlap, w.width - 20, kPanelHeight};
    if (panel.y + kPanelHeight > screen.y) panel.y = w.y - (kPanelHeight - kPanelOverlap);
    return panel;
  }
  Rect panel{w.x + w.width - kPanelOverlap, w.y + 10, kPanelWidth, w.height - 20};
  if (panel.x + kPanelWidth > screen.x) panel.x = w.x - (kPanelWidth - kPanelOverlap);
  return panel;
}

// The window that turned keeps its corner unless its new shape would leave the screen (the wide
// horizontal window beside a panel on a narrow screen): then it moves back by the least
// distance, to the top left when it cannot fit at all.
void RTColorPicker::KeepOnScreen(const Rect& size) {
  const float width = float(plat::ScreenInfo::width()), height = float(plat::ScreenInfo::height());
  _cpWinRect.x = std::max(0.0f, std::min(_cpWinRect.x, width - size.width));
  _cpWinRect.y = std::max(0.0f, std::min(_cpWinRect.y, height - size.height));
}

// A press on empty screen ends the custom-colour selection; one in the window keeps it, so the
// window's controls can edit the selected swatch.
void RTColorPicker::Deselect() {
  const Event& e = Event::current();
  if (e.type != EventType::MouseDown) return;
  if (_customColorButtonRect.Contains(e.mousePosition) || _cpWinRect.Contains(e.mousePosition)) return;
  _selectedCustomColorIndex = -1;
}

void RTColorPicker::DrawColorPickerWindow(int) {
  const float W = _cpWinRect.width, H = _cpWinRect.height;
  if (FrameButton({W - 20, 2, 16, 16}, Content("x"))) Cancel();
  int y0 = 22;
  if (ShowColorSelection) {
    if (_cpMode == CPMODE::COLORBOX) DrawBoxColorPicker();
    else DrawWheelColorPicker();
    // The area's x, not its y, enters here, as the layout has always had it.
    y0 = int(_cpColorSelectRect.x) + int(_cpColorSelectRect.height) + 22;
  }
  const int toolbar = DrawButtonRow({10, float(y0), 180, 20});
  if (_cpOrientation == CPORIENTATION::VERTICAL) LayOutVertical(W, y0 + toolbar);
  else LayOutHorizontal(W, H);
  if (AllowWindowDrag) GUI::DragWindow({0, 0, W - 20, 20});
  if (ShowTooltips && !GUI::tooltip().empty()) {
    const Rect& a = _cpColorSelectRect;
    GUI::Label({a.x, a.y + a.height - 20, a.width, 20}, Content(GUI::tooltip()), ToolTipStyle);
  }
}

void RTColorPicker::LayOutVertical(float W, int start) {
  float c = float(start);
  if (ShowHSVGroup) {
    _showHSVSliders = DrawToggleGroupButton({10, c, W - 20, 16}, "HSV", _showHSVSliders);
    c += 16 + float(DrawHSVControls({10, c + 16, W - 20, 60}));
  }
  if (ShowRGBGroup) {
    _showRGBSliders = DrawToggleGroupButton({10, c, W - 20, 16}, "RGB", _showRGBSliders);
    c += 16 + float(DrawRGBControls({10, c + 16, W - 20, 60}));
  }
  if (ShowAlphaSlider) c += float(DrawAlphaSlider({10, c, W - 20, 20}));
  if (FrameButton({W - 40, c + 4, 30, 18}, Content("Ok"))) Confirm();
  if (FrameButton({W - 90, c + 4, 50, 18}, Content("Cancel"))) Cancel();
  DrawHexControl({10, c + 4, 95, 20});
  _cpWinVerticalRect.height = c + 30;  // the window fits its content from the next pass on
}

void RTColorPicker::LayOutHorizontal(float W, float H) {
  float f = 22;
  if (ShowHSVGroup) {
    _showHSVSliders = DrawToggleGroupButton({200, 22, W - 210, 16}, "HSV", _showHSVSliders);
    f = 38 + float(DrawHSVControls({200, 38, W - 210, 60}));
  }
  if (ShowRGBGroup) {
    _showRGBSliders = DrawToggleGroupButton({200, f, W - 210, 16}, "RGB", _showRGBSliders);
    f += 16 + float(DrawRGBControls({200, f + 16, W - 210, 60}));
  }
  if (ShowAlphaSlider) f += float(DrawAlphaSlider({200, f, W - 210, 20}));
  if (FrameButton({W - 40, H - 28, 30, 18}, Content("Ok"))) Confirm();
  if (FrameButton({W - 90, H - 28, 50, 18}, Content("Cancel"))) Cancel();
  DrawHexControl({200, f + 4, 95, 20});
}

int RTColorPicker::DrawButtonRow(const Rect& groupRect) {
  GUI::BeginGroup(groupRect);
  float slot = 0;
  if (AllowWheelBoxToggle) {
    if (FrameButton({0, 2, 15, 15}, Content("", "Toggle Color Wheel"), ColorWheelBtnStyle)) _cpMode = CPMODE::COLORWHEEL;
    if (FrameButton({20, 2, 15, 15}, Content("", "Toggle Color Box"), ColorBoxBtnStyle)) _cpMode = CPMODE::COLORBOX;
    slot = 40;
  }
  if (AllowOrientationChange) {
    if (FrameButton({slot, 2, 15, 15}, Content("", "Toggle Orientation"), OrientationBtnStyle)) {
      _cpOrientation = _cpOrientation == CPORIENTATION::VERTICAL ? CPORIENTATION::HORIZONTAL : CPORIENTATION::VERTICAL;
    }
    slot += 20;
  }
  if (AllowColorPanel) {
    if (FrameButton({slot, 2, 15, 15}, Content("", "Toggle Colors Panel"), ColorPanelBtnStyle)) ShowColorsPanel = !ShowColorsPanel;
  }
  const float width = groupRect.width;
  if (AllowEyeDropper) {
    if (FrameButton({width - 80, 2, 15, 15}, Content("", "Sample Color"), EyeDropperBtnStyle)) _eyeDropperActive = true;
  }
  ColorSampleBox({width - 60, 0, 30, 20}, _oldRGBColor, false);
  ColorSampleBox({width - 30, 0, 30, 20}, _rgbColor, false);
  GUI::EndGroup();
  return int(groupRect.height);
}

bool RTColorPicker::DrawToggleGroupButton(const Rect& rect, const char* label, bool toggleVal) {
  const plat::Texture2D* icon = (toggleVal ? ArrowDownIcon : ArrowRightIcon).get();
  return FrameButton(rect, Content(label, icon), GroupToggleBtnStyle) ? !toggleVal : toggleVal;
}

// The tooltip of a control outside the picker window (the panel's Add button), near the pointer
// and over both windows.
void RTColorPicker::FloatTip() {
  if (GUI::tooltip().empty()) return;
  const GUIContent tip = Content(GUI::tooltip());
  const plat::Vector2 size = ToolTipStyle.CalcSize(tip);
  if (size.x < kTipWidth) {
    GUI::FloatingLabel({_mousePosition.x - size.x * 0.5f, _mousePosition.y - (size.y + 4), size.x, size.y}, tip, ToolTipStyle);
  } else {
    const float h = ToolTipWordwrapStyle.CalcHeight(tip, kTipWidth);
    GUI::FloatingLabel({_mousePosition.x - kTipWidth * 0.5f, _mousePosition.y - (h + 4), kTipWidth, h}, tip, ToolTipWordwrapStyle);
  }
  GUI::tooltip().clear();
}

}  // namespace Cobalune::Pottery

// The controls that change the picker's colour: the wheel or box with the hue bar, the magnified
// screen sample, the HSV, RGB and alpha sliders, the hexadecimal field and the sample boxes.
// Each change ends in AssignColor, so the target follows at once. The GUI's changed flag is
// read and cleared in window order, which is why the order of the window's controls matters.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "colorpicker/RTColorPicker.h"
#include "platform/gui/Gui.h"

namespace Cobalune::Pottery {

using plat::Color;
using plat::Rect;
using namespace plat::gui;

namespace {

// Degrees to radians as the wheel's cursor has always been placed (a little short of π/180).
constexpr float kCursorRadiansPerDegree = 0.017444445f;

bool PressedIn(const Rect& area) {
  const Event& e = Event::current();
  return e.type == EventType::MouseDown && area.Contains(e.mousePosition);
}

int Half(const plat::Texture2D* texture, bool height) { return texture ? (height ? texture->height() : texture->width()) / 2 : 0; }

// Whole text as a decimal number; anything else (an empty field included) reads as 0.
float ParseNumber(std::string_view text) {
  const std::string copy(text);
  char* end = nullptr;
  const float value = std::strtof(copy.c_str(), &end);
  const bool whole = end && end != copy.c_str() && *end == '\0';
  return whole && std::isfinite(value) ? value : 0.0f;
}

}  // namespace

// ---- picker area and hue bar ----------------------------------------------------------------

void RTColorPicker::DrawSample(const Texture& grid) {
  GUI::DrawTexture(_cpColorSelectRect, ZoomedTex.get());
  GUI::DrawTexture(_cpColorSelectRect, grid.get());
}

void RTColorPicker::DrawWheelColorPicker() {
  const Rect& A = _cpColorSelectRect;
  if (_eyeDropperActive) {
    DrawSample(ColorWheelZoomGrid);
  } else {
    GUI::DrawTexture(A, ColorWheelBG.get());
    GUI::color().a = _hsvColor.v;
    GUI::DrawTexture(A, ColorWheelTex.get());
    GUI::color().a = 1;
    const float angle = _hsvColor.h * kCursorRadiansPerDegree;
    _wheelCursorPos = plat::Vector2{std::cos(angle), -std::sin(angle)} * _hsvColor.s;
    const int c = CursorTexture ? CursorTexture->width() : 0, half = Half(CursorTexture.get(), false);
    GUI::DrawTexture({A.x + A.width * 0.5f + _wheelCursorPos.x * A.width * 0.5f - float(half),
                      A.y + A.height * 0.5f + _wheelCursorPos.y * A.width * 0.5f - float(half), float(c), float(c)},
                     CursorTexture.get());
    if (PressedIn(A)) _draggingColorCursor = true;
  }
  DrawHueBar();
}

void RTColorPicker::DrawBoxColorPicker() {
  const Rect& A = _cpColorSelectRect;
  if (_eyeDropperActive) {
    DrawSample(ColorBoxZoomGrid);
  } else {
    GUI::DrawTexture(A, GradientBG.get());
    GUI::color() = _colorPickBoxTintColor;
    GUI::DrawTexture(A, ColorBoxPickerOverlay.get());
    GUI::color() = Color::White();
    const int c = CursorTexture ? CursorTexture->width() : 0, half = Half(CursorTexture.get(), false);
    GUI::DrawTexture({A.x + _hsvColor.s * A.width - float(half), A.y + (1 - _hsvColor.v) * A.height - float(half), float(c), float(c)},
                     CursorTexture.get());
    if (PressedIn(A)) _draggingColorCursor = true;
  }
  DrawHueBar();
}

void RTColorPicker::DrawHueBar() {
  const Rect& B = _cpHSliderVerticalRect;
  GUI::DrawTexture(B, HMeterTex.get());
  if (PressedIn(B)) _draggingHMeter = true;
  const int half = Half(HMeterSelector.get(), true);
  GUI::DrawTexture({B.x, B.y + _hsvColor.h / 359 * B.height - float(half), 20, 9}, HMeterSelector.get());
}

// ---- sliders --------------------------------------------------------------------------------

float RTColorPicker::FloatValueSlider(const Rect& rect, float value, const char* label, float minVal, float maxVal, float displayMax) {
  const float Wr = rect.width, Hr = rect.height;
  GUI::BeginGroup(rect);
  const GUIContent caption = Content(label);
  const GUIStyle* labelStyle = GUI::CurrentSkin().FindStyle("label");
  const float L = labelStyle ? labelStyle->CalcSize(caption).x : 0;
  GUI::Label({0, 0, L, Hr}, caption);
  float r = GUI::HorizontalSlider({L + 3, 4, Wr - L - 39, Hr}, value, minVal, maxVal);
  // The number shown is the value in display units, whole, halves to even; room for the
  // largest float's digits, so a huge typed value is never cut and read back smaller.
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.0f", std::nearbyint(double(r * displayMax)));
  const std::string typed = GUI::TextField({Wr - 33, 0, 30, Hr}, digits);
  if (GUI::changed()) r = ParseNumber(typed) / displayMax;
  GUI::EndGroup();
  return r;
}

int RTColorPicker::DrawHSVControls(const Rect& groupRect) {
  if (!_showHSVSliders) return 0;
  GUI::BeginGroup(groupRect);
  const float w = groupRect.width;
  _hsvColor.h = FloatValueSlider({0, 0, w, 18}, _hsvColor.h, "H:", 0, 359, 1);
  _hsvColor.s = FloatValueSlider({0, 20, w, 18}, _hsvColor.s, "S:", 0, 1, 100);
  _hsvColor.v = FloatValueSlider({0, 40, w, 18}, _hsvColor.v, "V:", 0, 1, 100);
  if (GUI::changed()) {
    GUI::changed() = false;
    UpdateHueTint();
    _hsvColor.ToRGBColor(_rgbColor);
    _hexStr = _rgbColor.ToHexStr();
    AssignColor(_rgbColor);
  }
  GUI::EndGroup();
  return int(groupRect.height);
}

int RTColorPicker::DrawRGBControls(const Rect& groupRect) {
  if (!_showRGBSliders) return 0;
  GUI::BeginGroup(groupRect);
  const float w = groupRect.width;
  _rgbColor.r = FloatValueSlider({0, 0, w, 18}, _rgbColor.r, "R:", 0, 1, 255);
  _rgbColor.g = FloatValueSlider({0, 20, w, 18}, _rgbColor.g, "G:", 0, 1, 255);
  _rgbColor.b = FloatValueSlider({0, 40, w, 18}, _rgbColor.b, "B:", 0, 1, 255);
  if (GUI::changed()) {
    GUI::changed() = false;
    _hsvColor = _rgbColor.ToHSV();
    _hexStr = _rgbColor.ToHexStr();
    UpdateHueTint();
    AssignColor(_rgbColor);
  }
  GUI::EndGroup();
  return int(groupRect.height);
}

int RTColorPicker::DrawAlphaSlider(const Rect& groupRect) {
  GUI::BeginGroup(groupRect);
  _rgbColor.a = FloatValueSlider({0, 0, groupRect.width, 18}, _rgbColor.a, "A:", 0, 1, 100);
  // The flag stays set, so the hex step below runs in this pass too.
  if (GUI::changed()) AssignColor(_rgbColor);
  GUI::EndGroup();
  return int(groupRect.height);
}

int RTColorPicker::DrawHexControl(const Rect& groupRect) {
  int height = 0;
  if (ShowHexField) {
    GUI::BeginGroup(groupRect);
    GUI::Label({0, 0, 25, 18}, Content("Hex:"));
    _hexStr = GUI::TextField({28, 0, groupRect.width - 28, 18}, _hexStr);
    GUI::EndGroup();
    height = int(groupRect.height);
  }
  if (GUI::changed() && !_hexStr.empty()) {
    if (_hexStr.front() == '#' && _hexStr.size() >= 8) _hexStr.resize(7);
    else if (_hexStr.front() != '#' && _hexStr.size() >= 7) _hexStr.resize(6);
    _rgbColor.FromHexStr(_hexStr);
    _hsvColor = _rgbColor.ToHSV();
    UpdateHueTint();
    AssignColor(_rgbColor);
  }
  return height;
}

// ---- sample boxes ---------------------------------------------------------------------------

bool RTColorPicker::ColorSampleBox(const Rect& rect, RGBColor& rgbColor, bool isButton) {
  GUI::DrawTexture(rect, SampleColorAlphaBG.get());
  GUI::color() = rgbColor.ToTellurColor();
  GUI::DrawTexture(rect, SampleColorTexFull.get());
  GUI::color() = rgbColor.ToTellurColorWithAlpha(1);
  bool clicked = false;
  if (isButton) {
    GUI::color().a = 0;  // an invisible button over the box
    clicked = GUI::Button(rect, Content(""));
    GUI::color().a = 1;
  }
  GUI::DrawTexture(rect, SampleColorTexHalf.get());
  GUI::color() = Color::White();
  return clicked;
}

bool RTColorPicker::ColorSampleBox(const Rect& rect, const Color& color, bool isButton) {
  RGBColor wrapped(color);
  return ColorSampleBox(rect, wrapped, isButton);
}

}  // namespace Cobalune::Pottery

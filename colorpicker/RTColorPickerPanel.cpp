// The swatch panel beside the picker window, the default and custom colour lists, and the
// colour-list text in which custom colours go out and come back.
#include <cctype>

#include "colorpicker/RTColorPicker.h"
#include "platform/gui/Gui.h"

namespace Cobalune::Pottery {

using plat::Color;
using plat::Rect;
using namespace plat::gui;

namespace {

constexpr float kSwatch = 20;
constexpr float kSwatchStep = 25;

std::string_view Trimmed(std::string_view piece) {
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
  return piece;
}

}  // namespace

// ---- colour-list text ---------------------------------------------------------------------

std::vector<Color> RTColorPicker::ParseColorFileContent(const std::string& ColorFile) {
  std::vector<Color> colors;
  // One record read into over and over: what a piece does not set stays from the piece before.
  RGBColor reader(0, 0, 0, 1);
  const std::string_view text = ColorFile;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    if (end > start) {
      reader.FromHexStr(Trimmed(text.substr(start, end - start)));
      colors.push_back({reader.r, reader.g, reader.b, 1});
    }
    start = end + 1;
  }
  return colors;
}

std::string RTColorPicker::BuildCustomColorFileContent() const {
  std::string text;
  for (const Color& c : _customColors) text += RGBColor(c).ToHexStr() + "\n";
  return text;
}

void RTColorPicker::LoadCustomColors(const std::string& dataStr) {
  if (!dataStr.empty()) _customColors = ParseColorFileContent(dataStr);
  // An empty text keeps the list there is (the list always exists once the picker started).
}

void RTColorPicker::LoadDefaultColors() {
  if (DefaultColorsFile) {
    _defaultColors = DefaultColorsFile->empty() ? std::vector<Color>{} : ParseColorFileContent(*DefaultColorsFile);
    return;
  }
  _defaultColors.clear();
  for (const float hue : {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f}) {
    for (int k = 1; k <= 4; ++k) {
      const float level = float(k) * 0.25f;
      const RGBColor c = HSVColor(hue, level, level).ToRGBColor();
      _defaultColors.push_back({c.r, c.g, c.b, 1});
    }
  }
}

// ---- the panel ----------------------------------------------------------------------------

void RTColorPicker::TakeSwatch(const Color& color) {
  _rgbColor.FromTellurColor(color);
  _hsvColor = _rgbColor.ToHSV();
  UpdateHueTint();
  _hexStr = _rgbColor.ToHexStr();
}

// One grid of swatches from the running y; returns the y after the last row.
float RTColorPicker::DrawSwatches(const std::vector<Color>& colors, float y, float, bool custom) {
  const size_t perRow = _cpOrientation == CPORIENTATION::HORIZONTAL ? 12 : 6;
  float x = 10;
  for (size_t i = 0; i < colors.size(); ++i) {
    if (i % perRow == 0) {
      y += kSwatchStep;
      x = 10;
    }
    const Rect swatch{x, y, kSwatch, kSwatch};
    if (custom) _customColorButtonRect = swatch;
    const Color color = colors[i];  // a click below may change the list
    GUI::color() = color;
    const bool clicked = GUI::Button(swatch, Content(""), ColorBtnStyle);
    GUI::color() = Color::White();
    if (clicked) {
      TakeSwatch(color);
      if (custom) _selectedCustomColorIndex = int32_t(i);
    }
    if (custom && int32_t(i) == _selectedCustomColorIndex && SelectedCustomColorHilight) {
      GUI::DrawTexture(swatch, SelectedCustomColorHilight.get());
    }
    x += kSwatchStep;
  }
  return y;
}

// The panel is a window of its own, so it lies over the rest of the GUI and keeps its presses;
// called before the picker window, it lies under that. Its id is the picker's with every bit
// flipped: never the same.
void RTColorPicker::DrawColorsPanel(const Rect& groupRect) {
  const float P = groupRect.width, Q = groupRect.height;
  GUI::Window(
      ~WindowID, groupRect, [this, P, Q](int) { DrawColorsPanelContents(P, Q); }, "Colors", GUI::CurrentSkin().box);
}

// In panel coordinates; P and Q are the panel's width and height.
void RTColorPicker::DrawColorsPanelContents(float P, float Q) {
  _cpScrollVec = GUI::BeginScrollView({10, 20, P - 15, Q - 55}, _cpScrollVec, {0, 0, P - 30, float(_cpScrollHeight)});
  GUI::Label({10, 0, P, 20}, Content("Default Colors"));
  float y = DrawSwatches(_defaultColors, 0, P, false);
  y += 30;
  if (AllowCustomColors) {
    GUI::Label({10, y, P - 20, 20}, Content("Custom Colors"));
    if (!_customColors.empty()) {
      y = DrawSwatches(_customColors, y, P, true);
    } else {
      y += 20;
      GUI::Label({20, y, P - 20, 20}, Content("None"));
    }
  }
  y += 25;
  _cpScrollHeight = int32_t(y);
  GUI::EndScrollView();

  if (_selectedCustomColorIndex == -1) GUI::enabled() = false;
  if (AllowCustomColors) {
    if (GUI::Button({P - 172, Q - 25, 90, 18}, Content("Remove Color"))) {
      const int32_t selected = _selectedCustomColorIndex;
      if (selected >= 0 && size_t(selected) < _customColors.size()) _customColors.erase(_customColors.begin() + selected);
      _selectedCustomColorIndex = -1;
      OnCustomColorSaveEvent.Invoke(BuildCustomColorFileContent());
    }
    GUI::enabled() = true;
    const bool full = int32_t(_customColors.size()) >= MaxCustomColors;
    GUI::enabled() = !full;
    const char* tip = full ? "Maximum Custom Colors Reached" : "Add Custom Color";
    if (GUI::Button({P - 80, Q - 25, 70, 18}, Content("Add Color", tip))) {
      _customColors.push_back(_rgbColor.ToTellurColor());
      OnCustomColorSaveEvent.Invoke(BuildCustomColorFileContent());
    }
  }
  GUI::enabled() = true;
  _tipText = GUI::tooltip();  // the panel's own tooltips: the window keeps them from the rest
}

}  // namespace Cobalune::Pottery

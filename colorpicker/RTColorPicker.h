#pragma once
// A floating colour-picker window drawn with the immediate-mode GUI: a colour wheel or a
// saturation/value box with a hue bar, HSV, RGB and alpha sliders, a hexadecimal field, a
// screen-colour sampler and an optional panel of default and custom swatches.
//
// Open it on a colour and a target; while the user edits, every change goes to the target at once
// (or out through OnColorChangeEvent), and Ok, Cancel, "x" or Escape close it:
//
//   picker.OnColorChangeEvent.Add(this, &Pot::OnColor);   // (RGBColor&, const std::string& tag)
//   picker.Show(plat::Color{1, 0.85f, 0.6f, 1}, "pot");   // a consumer target with a tag
//   picker.Show(material);                                // or its "_Color", a light, a camera
//
// The events hand out the picker's own records: copy the channels to keep a colour. The picker
// stores nothing itself; custom colours go out as colour-list text through
// OnCustomColorSaveEvent and come back in through LoadCustomColors.
//
// The implementation is split by concern: RTColorPicker.cpp (state, targets, events, the
// per-frame step), RTColorPickerWindow.cpp (the window and its layout), RTColorPickerControls.cpp
// (wheel, box, sliders, hex field, sample boxes) and RTColorPickerPanel.cpp (the swatch panel
// and the colour-list text).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colorpicker/RGBColor.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/gui/Style.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

namespace Cobalune::Pottery {

enum class CPMODE { COLORWHEEL = 0, COLORBOX = 1 };
enum class CPORIENTATION { VERTICAL = 0, HORIZONTAL = 1 };

class RTColorPicker : public plat::Component {
 public:
  using Texture = std::shared_ptr<plat::Texture2D>;
  using GUIStyle = plat::gui::GUIStyle;

  // ---- configuration --------------------------------------------------------------------
  std::shared_ptr<plat::gui::GUISkin> skin;
  std::string WindowTitle = "RTColorPicker";
  int32_t WindowID = 1;
  bool ShowColorSelection = true;
  bool ShowHSVGroup = true;
  bool ShowRGBGroup = true;
  bool ShowAlphaSlider = true;
  bool ShowHexField = true;
  bool ShowColorsPanel = false;
  bool ShowTooltips = true;
  bool AllowWindowDrag = true;
  bool AllowEyeDropper = true;
  bool AllowWheelBoxToggle = true;
  bool AllowOrientationChange = true;
  bool AllowColorPanel = true;
  bool AllowCustomColors = true;
  std::optional<std::string> DefaultColorsFile;  // colour-list text; none: generated defaults
  int32_t MaxCustomColors = 24;
  GUIStyle ColorWheelBtnStyle, ColorBoxBtnStyle, EyeDropperBtnStyle, OrientationBtnStyle, ColorPanelBtnStyle;
  GUIStyle GroupToggleBtnStyle, ColorBtnStyle, ToolTipStyle, ToolTipWordwrapStyle;
  Texture ColorWheelTex, ColorWheelBG, SampleColorTexFull, SampleColorTexHalf, SampleColorAlphaBG;
  Texture ColorBoxPickerOverlay, SelectedCustomColorHilight, HMeterTex, HMeterSelector, GradientBG;
  Texture ColorBoxZoomGrid, ColorWheelZoomGrid, ArrowRightIcon, ArrowDownIcon, CursorTexture;

  // ---- events ---------------------------------------------------------------------------
  plat::Event<RGBColor&, const std::string&> OnColorChangeEvent;  // (colour, tag)
  plat::Event<RGBColor&, RGBColor&> OnColorCancelEvent;           // (old, current)
  plat::Event<RGBColor&, RGBColor&> OnColorOKEvent;               // (old, current)
  plat::Event<const std::string&> OnCustomColorSaveEvent;         // colour-list text
  plat::Event<> OnCustomColorLoadedEvent;                         // nothing raises it

  // ---- operations -----------------------------------------------------------------------
  void Show(const plat::Color& c, const std::string& colorTag);
  void Show(const RGBColor& c);
  void Show(const std::shared_ptr<plat::Material>& m);
  void Show(plat::Light* l);
  void Show(plat::Camera* cam);
  void Hide();
  bool IsOpen() const { return _showCP; }
  RGBColor& GetCurrentRGBColor() { return _rgbColor; }
  plat::Color GetCurrentTellurColor() { return _rgbColor.ToTellurColor(); }
  void SetPos(int x, int y) { _cpWinRect.x = float(x), _cpWinRect.y = float(y); }
  // The width of the window in its orientation now, from the next GUI pass on (the vertical
  // window's height follows its content, the horizontal one keeps its own); never narrower
  // than its controls need.
  void SetWidth(float width);
  // The window's size in its orientation as the next GUI pass draws it.
  plat::Vector2 windowSize() const;
  // The windows' widths as they start, and the narrowest at which every control still fits.
  static constexpr float kVerticalWidth = 300, kHorizontalWidth = 400;
  static constexpr float kMinVerticalWidth = 200, kMinHorizontalWidth = 360;
  static float MinWidth(CPORIENTATION orientation) {
    return orientation == CPORIENTATION::HORIZONTAL ? kMinHorizontalWidth : kMinVerticalWidth;
  }
  void SetMode(CPMODE mode) { _cpMode = mode; }
  void LoadCustomColors(const std::string& dataStr);
  bool ColorSampleBox(const plat::Rect& rect, const plat::Color& color, bool isButton);
  bool ColorSampleBox(const plat::Rect& rect, RGBColor& rgbColor, bool isButton);

  // Colour-list text: one "#RRGGBB" line per colour; reading is lenient (see the .cpp).
  static std::vector<plat::Color> ParseColorFileContent(const std::string& ColorFile);
  std::string BuildCustomColorFileContent() const;

  // Read-only views for the game and tests.
  const RGBColor& oldColor() const { return _oldRGBColor; }
  const HSVColor& hsvColor() const { return _hsvColor; }
  const std::string& hexText() const { return _hexStr; }
  const plat::Rect& windowRect() const { return _cpWinRect; }
  CPMODE mode() const { return _cpMode; }
  CPORIENTATION orientation() const { return _cpOrientation; }
  const std::vector<plat::Color>& defaultColors() const { return _defaultColors; }
  const std::vector<plat::Color>& customColors() const { return _customColors; }
  int32_t selectedCustomColor() const { return _selectedCustomColorIndex; }
  bool draggingHueBar() const { return _draggingHMeter; }
  bool draggingCursor() const { return _draggingColorCursor; }
  bool sampling() const { return _eyeDropperActive; }
  const Texture& zoomedTexture() const { return ZoomedTex; }
  // Where the swatch panel goes beside the window now, in screen GUI coordinates.
  plat::Rect colorsPanelRect() const { return ColorsPanelRect(); }

 protected:
  void Start() override;
  void Update() override;  // the per-frame step
  void OnGUI() override;   // the GUI pass

 private:
  // state, targets, events
  void InitFromColor(const plat::Color& c);
  // To the target, then into the selected custom swatch.
  void AssignColor(RGBColor& rgbColor);
  void SendToTarget(RGBColor& rgbColor);
  void ClearActiveColors();
  void CommitColor();
  void Cancel();
  void Confirm();
  void UpdateHueTint();
  void FollowDrags();
  void TakeSample();
  void AnnounceCustomColors();
  static void ErrorLog(const std::string& logTxt);

  // window and layout
  void DrawColorPickerWindow(int winID);
  int DrawButtonRow(const plat::Rect& groupRect);
  bool DrawToggleGroupButton(const plat::Rect& rect, const char* label, bool toggleVal);
  static bool FrameButton(const plat::Rect& rect, const plat::gui::GUIContent& content, const GUIStyle& style);
  static bool FrameButton(const plat::Rect& rect, const plat::gui::GUIContent& content);
  void LayOutVertical(float W, int c);
  void LayOutHorizontal(float W, float H);
  void FloatTip();
  plat::Rect& SizeTemplate() { return _cpOrientation == CPORIENTATION::HORIZONTAL ? _cpWinHorizontalRect : _cpWinVerticalRect; }
  const plat::Rect& SizeTemplate() const {
    return _cpOrientation == CPORIENTATION::HORIZONTAL ? _cpWinHorizontalRect : _cpWinVerticalRect;
  }
  plat::Rect ColorsPanelRect() const;
  void KeepOnScreen(const plat::Rect& size);
  void Deselect();

  // controls
  void DrawWheelColorPicker();
  void DrawBoxColorPicker();
  void DrawSample(const Texture& grid);
  void DrawHueBar();
  void StartDrags(const plat::Rect& area);
  int DrawHSVControls(const plat::Rect& groupRect);
  int DrawRGBControls(const plat::Rect& groupRect);
  int DrawAlphaSlider(const plat::Rect& groupRect);
  int DrawHexControl(const plat::Rect& groupRect);
  float FloatValueSlider(const plat::Rect& rect, float value, const char* label, float minVal, float maxVal, float displayMax);
  // Shows the block read last and asks for the one under the pointer; returns that request.
  uint64_t UpdateZoomedTexture();
  void DragInArea(float x, float y);

  // swatch panel
  void DrawColorsPanel(const plat::Rect& groupRect);
  void DrawColorsPanelContents(float P, float Q);
  float DrawSwatches(const std::vector<plat::Color>& colors, float y, float P, bool custom);
  void TakeSwatch(const plat::Color& color);
  void LoadDefaultColors();

  bool _showCP = false;
  Texture ZoomedTex;
  HSVColor _hsvColor{0, 0.5f, 1};
  RGBColor _rgbColor{1, 1, 1, 1};
  RGBColor _oldRGBColor{1, 1, 1, 1};
  std::string _hexStr;
  plat::Rect _cpWinVerticalRect{5, 5, kVerticalWidth, 600};
  plat::Rect _cpWinHorizontalRect{5, 5, kHorizontalWidth, 225};
  plat::Rect _cpWinRect{5, 5, kVerticalWidth, 600};
  plat::Rect _cpHSliderVerticalRect{170, 23, 20, 154};
  plat::Rect _cpColorSelectRect{10, 23, 154, 154};
  plat::Vector2 _wheelCursorPos{0, 0};
  plat::Color _colorPickBoxTintColor = plat::Color::White();
  CPMODE _cpMode = CPMODE::COLORBOX;
  CPORIENTATION _cpOrientation = CPORIENTATION::VERTICAL;
  std::vector<plat::Color> _defaultColors;
  std::vector<plat::Color> _customColors;
  plat::Rect _customColorButtonRect{0, 0, 1, 1};
  bool _customColorsDirty = false;
  float _customColorsUpdateTime = 0;
  int32_t _selectedCustomColorIndex = -1;
  bool _showHSVSliders = true;
  bool _showRGBSliders = true;
  bool _draggingHMeter = false;
  bool _draggingColorCursor = false;
  bool _eyeDropperActive = false;
  uint64_t _sampleRequest = 0;  // the screen block asked for where a sampling press landed
  plat::Vector2 _cpScrollVec{0, 0};
  int32_t _cpScrollHeight = 0;
  plat::Vector2 _mousePosition{0, 0};
  std::string _tipText;
  std::optional<RGBColor> _activeRGBColor;
  std::shared_ptr<plat::Material> _activeMaterial;
  plat::Ref<plat::Light> _activeLight;
  plat::Ref<plat::Camera> _activeCamera;
  std::string _colorTag;
};

}  // namespace Cobalune::Pottery

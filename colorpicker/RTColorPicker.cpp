#include "colorpicker/RTColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenSampler.h"

namespace Cobalune::Pottery {

using plat::Color;

namespace {
constexpr int kZoomSide = 11;  // the magnified sample, in screen pixels
constexpr float kAnnounceEvery = 1.5f;
}  // namespace

// ---- life cycle ---------------------------------------------------------------------------

void RTColorPicker::Start() {
  _hsvColor = HSVColor(0, 1, 1);
  _colorPickBoxTintColor = {1, 0, 0, 1};
  _hsvColor.ToRGBColor(_rgbColor);
  _hexStr = _rgbColor.ToHexStr();
  LoadDefaultColors();
  LoadCustomColors("");
  ZoomedTex = std::make_shared<plat::Texture2D>(kZoomSide, kZoomSide);
  ZoomedTex->SetName("RTColorPicker zoom");
  ZoomedTex->filterMode = plat::TextureFilter::Point;
  ZoomedTex->wrapMode = plat::TextureWrap::Clamp;
}

// ---- opening and closing ------------------------------------------------------------------

void RTColorPicker::Show(const Color& c, const std::string& colorTag) {
  InitFromColor(c);
  _activeRGBColor = RGBColor(c);
  _showCP = true;
  _colorTag = colorTag;
}

void RTColorPicker::Show(const RGBColor& c) {
  ClearActiveColors();
  _activeRGBColor = c;
  InitFromColor({c.r, c.g, c.b, c.a});
  _showCP = true;
}

void RTColorPicker::Show(const std::shared_ptr<plat::Material>& m) {
  ClearActiveColors();
  _activeMaterial = m;
  if (!m) return;
  InitFromColor(m->GetColor("_Color"));
  _showCP = true;
}

void RTColorPicker::Show(plat::Light* l) {
  ClearActiveColors();
  _activeLight = l;
  if (!_activeLight) return;
  InitFromColor(l->color);
  _showCP = true;
}

void RTColorPicker::Show(plat::Camera* cam) {
  ClearActiveColors();
  _activeCamera = cam;
  if (!_activeCamera) return;
  InitFromColor(cam->backgroundColor);
  _showCP = true;
}

void RTColorPicker::Hide() {
  _showCP = false;
  _sampleRequest = 0;  // a press that closed the picker takes no sample when it opens again
  ClearActiveColors();
}

void RTColorPicker::ClearActiveColors() {
  _activeRGBColor.reset();
  _activeMaterial.reset();
  _activeLight = nullptr;
  _activeCamera = nullptr;
}

// ---- the current colour -------------------------------------------------------------------

void RTColorPicker::UpdateHueTint() {
  RGBColor tint = HSVColor(_hsvColor.h, 1, 1).ToRGBColor();
  _colorPickBoxTintColor = tint.ToTellurColorWithAlpha(1);
}

void RTColorPicker::InitFromColor(const Color& c) {
  _oldRGBColor.FromTellurColor(c);
  _rgbColor.FromTellurColor(c);
  _hsvColor = _rgbColor.ToHSV();
  _hexStr = _rgbColor.ToHexStr();
  UpdateHueTint();
}

void RTColorPicker::CommitColor() {
  _hexStr = _rgbColor.ToHexStr();
  UpdateHueTint();
  AssignColor(_rgbColor);
}

void RTColorPicker::AssignColor(RGBColor& rgbColor) {
  SendToTarget(rgbColor);
  const auto selected = _selectedCustomColorIndex;
  if (selected >= 0 && size_t(selected) < _customColors.size()) {
    _customColors[size_t(selected)] = rgbColor.ToTellurColor();
    _customColorsDirty = true;
  }
}

void RTColorPicker::SendToTarget(RGBColor& rgbColor) {
  const Color color{rgbColor.r, rgbColor.g, rgbColor.b, rgbColor.a};
  if (_activeRGBColor) {
    OnColorChangeEvent.Invoke(rgbColor, _colorTag);
  } else if (_activeMaterial) {
    if (_activeMaterial->HasProperty("_Color")) _activeMaterial->SetColor("_Color", color);
  } else if (_activeLight) {
    _activeLight->color = color;
    _activeLight->intensity = rgbColor.a;
  } else if (_activeCamera) {
    _activeCamera->backgroundColor = color;
  }
}

// The target gets its old colour back; a selected custom swatch is the user's own colour, not
// the target's, so it keeps what it holds.
void RTColorPicker::Cancel() {
  SendToTarget(_oldRGBColor);
  OnColorCancelEvent.Invoke(_oldRGBColor, _rgbColor);
  Hide();
}

void RTColorPicker::Confirm() {
  OnColorOKEvent.Invoke(_oldRGBColor, _rgbColor);
  Hide();
}

void RTColorPicker::ErrorLog(const std::string& logTxt) {
  if (!logTxt.empty()) plat::Debug::LogError("RTColorPicker Error :: " + logTxt);
}

// ---- the per-frame step -------------------------------------------------------------------

void RTColorPicker::Update() {
  if (!_showCP) return;
  _mousePosition = plat::gui::GUI::PointerToGui(plat::Input::mousePosition());
  FollowDrags();
  if (_eyeDropperActive) {
    const uint64_t request = UpdateZoomedTexture();
    if (_sampleRequest != 0 && plat::ScreenSampler::Last().ticket == _sampleRequest) {
      TakeSample();  // the block read where the press landed, now in the magnified sample
    } else if (plat::Input::GetMouseButtonDown(0)) {
      // The pointer may have come with the press (a touch): the magnified sample still shows
      // where it was, so the sample waits for the block asked for at the press.
      _sampleRequest = request;
    }
  }
  if (plat::Input::GetKeyUp(plat::KeyCode::Escape)) Cancel();
  AnnounceCustomColors();
}

void RTColorPicker::FollowDrags() {
  const bool released = plat::Input::GetMouseButtonUp(0);
  if (_draggingHMeter) {
    const plat::Rect& bar = _cpHSliderVerticalRect;
    const float y = std::clamp(_mousePosition.y - (_cpWinRect.y + bar.y), 0.0f, bar.height);
    _hsvColor.h = y / bar.height * 359;
    _hsvColor.ToRGBColor(_rgbColor);
    CommitColor();
    if (released) _draggingHMeter = false;
  }
  if (_draggingColorCursor) {
    const plat::Rect& area = _cpColorSelectRect;
    const float x = std::clamp(_mousePosition.x - (_cpWinRect.x + area.x), 0.0f, area.width);
    const float y = std::clamp(_mousePosition.y - (_cpWinRect.y + area.y), 0.0f, area.height);
    DragInArea(x, y);
    _hsvColor.ToRGBColor(_rgbColor);
    CommitColor();
    if (released) _draggingColorCursor = false;
  }
}

void RTColorPicker::DragInArea(float x, float y) {
  const plat::Rect& area = _cpColorSelectRect;
  if (_cpMode == CPMODE::COLORBOX) {
    _hsvColor.s = x / area.width;
    _hsvColor.v = (area.height - y) / area.height;
    return;
  }
  // The wheel's radius and centre both come from the area's width.
  const float R = area.width * 0.5f;
  const float d = std::clamp(std::hypot(x - R, y - R), 0.0f, R);
  float hue = std::atan2(-(y / area.width * 2 - 1), x / area.width * 2 - 1);
  if (hue < 0) hue += 6.2831855f;
  _hsvColor.h = hue * 57.29578f;
  _hsvColor.s = d / R;
}

void RTColorPicker::TakeSample() {
  // The centre of the magnified block: 5 pixels right of and above the pointer.
  const Color centre = ZoomedTex->GetPixel(kZoomSide / 2, kZoomSide / 2);
  _rgbColor.FromTellurColor(centre);
  _hsvColor = _rgbColor.ToHSV();
  CommitColor();
  _eyeDropperActive = false;
  _sampleRequest = 0;
}

uint64_t RTColorPicker::UpdateZoomedTexture() {
  // The screen's own pixels, whatever the GUI's scale: the pointer's, from the bottom left.
  const plat::Vector3 pointer = plat::Input::mousePosition();
  const int x = int(pointer.x), y = int(pointer.y);
  // The block of the frame just drawn; the next one is read after this frame.
  const plat::ScreenSampler::Block& block = plat::ScreenSampler::Last();
  const uint64_t request = plat::ScreenSampler::Request(x, y, kZoomSide, kZoomSide);
  std::vector<uint8_t>& pixels = ZoomedTex->mutableRgba();
  const bool sized = block.area.width == kZoomSide && block.area.height == kZoomSide && block.rgba.size() == pixels.size();
  if (sized) std::copy(block.rgba.begin(), block.rgba.end(), pixels.begin());
  else std::fill(pixels.begin(), pixels.end(), uint8_t{0});
  if (_cpMode == CPMODE::COLORWHEEL) {
    // A disc for the wheel: pixels farther than 5 from the centre, rounded to even, go clear.
    const int half = kZoomSide / 2;
    for (int j = 0; j < kZoomSide; ++j) {
      for (int i = 0; i < kZoomSide; ++i) {
        const double distance = std::nearbyint(std::hypot(double(i - half), double(j - half)));
        if (distance > half) pixels[(size_t(j) * kZoomSide + size_t(i)) * 4 + 3] = 0;
      }
    }
  }
  ZoomedTex->Apply();
  return request;
}

void RTColorPicker::AnnounceCustomColors() {
  if (_customColorsDirty && _customColorsUpdateTime > kAnnounceEvery) {
    _customColorsUpdateTime = 0;
    _customColorsDirty = false;
    OnCustomColorSaveEvent.Invoke(BuildCustomColorFileContent());
  } else {
    _customColorsUpdateTime += plat::Time::deltaTime();
  }
}

}  // namespace Cobalune::Pottery

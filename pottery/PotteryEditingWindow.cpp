#include "pottery/PotteryEditingWindow.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Cobalune::Pottery::Demo {

namespace {

std::string Label(const char* caption, int value) { return std::string(caption) + std::to_string(value); }

// At most seven significant digits, so 0.1 reads 0.1.
std::string Label(const char* caption, float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", double(value));
  return std::string(caption) + digits;
}

void Show(const plat::Ref<plat::ui::Text>& label, const std::string& text) { label->SetText(text); }

}  // namespace

void PotteryEditingWindow::ListWiring(plat::Wiring& w) const {
  w.Need({{"_generator", _generator},
          {"_renderer", _renderer},
          {"_faces", _faces},
          {"_facesText", _facesText},
          {"_heightSegments", _heightSegments},
          {"_heightSegmentsText", _heightSegmentsText},
          {"_height", _height},
          {"_hieghtText", _hieghtText},
          {"_materialsSelector", _materialsSelector}});
}

// The sliders move in silence: a slider's range may not reach the pot's numbers (a loaded
// shape of 120 columns, a spacing of 0.5), and showing the window must not pull the pot into
// it. The labels tell the pot's own numbers; the sliders sit as near as their ranges allow.
void PotteryEditingWindow::OnEnable() {
  const MeshData& data = _generator->meshData;
  _faces->SetValueWithoutNotify(float(data.Faces()));
  Show(_facesText, Label("Faces: ", data.Faces()));
  _heightSegments->SetValueWithoutNotify(float(data.HeightSegments()));
  Show(_heightSegmentsText, Label("Height Segments: ", data.HeightSegments()));
  _height->SetValueWithoutNotify(data.Height());
  Show(_hieghtText, Label("Height: ", data.Height()));
  _materialsSelector->ClearOptions();
  for (const auto& material : _materials) _materialsSelector->options.push_back({material ? material->name() : ""});
  _materialsSelector->SetValueWithoutNotify(WornMaterial());
  _materialsSelector->RefreshShownValue();
}

// The offered material the pot wears now; the first when it wears none of them.
int PotteryEditingWindow::WornMaterial() const {
  const auto worn = std::find(_materials.begin(), _materials.end(), _renderer->sharedMaterial);
  return worn == _materials.end() ? 0 : int(worn - _materials.begin());
}

void PotteryEditingWindow::SetFaces() {
  const int faces = int(_faces->value());  // truncated toward zero
  _generator->SetFaces(faces);             // a refused count throws before the label changes
  Show(_facesText, Label("Faces: ", faces));
}

void PotteryEditingWindow::SetHeightSegments() {
  const int rings = int(_heightSegments->value());
  _generator->SetHeightSegments(rings);
  Show(_heightSegmentsText, Label("Height Segments: ", rings));
}

void PotteryEditingWindow::SetHieght() {
  const float spacing = _height->value();
  _generator->SetHeight(spacing);
  Show(_hieghtText, Label("Height: ", spacing));
}

void PotteryEditingWindow::SetMaterial() {
  const int index = _materialsSelector->value();
  if (index < 0 || size_t(index) >= _materials.size()) {
    plat::Debug::LogError("PotteryEditingWindow: there is no material " + std::to_string(index));
    return;
  }
  _renderer->sharedMaterial = _materials[size_t(index)];
}

}  // namespace Cobalune::Pottery::Demo

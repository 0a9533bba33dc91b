#include "pottery/InputController.h"

#include <string>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace Cobalune::Pottery {

using plat::Vector3;

namespace {
// Lifted to the smallest radius first, then held under the largest.
float ClampRadius(float r) {
  r = r > InputController::kMinRadius ? r : InputController::kMinRadius;
  r = r < InputController::kMaxRadius ? r : InputController::kMaxRadius;
  return r;
}
}  // namespace

void InputController::FixedUpdate() {
  if (!camera || !pottery) return;
  const Vector3 prev = _hit.point;
  _ray = camera->ScreenPointToRay(plat::Input::mousePosition());
  if (!plat::Input::GetMouseButton(0)) _isEnabled = false;
  // A drag on the on-screen controls, or on a GUI window over them, is not a drag on the clay.
  if (plat::ui::EventSystem::IsPointerOverUI() || plat::Input::State().PointerCovered()) {
    if (selector) selector->SetActive(false);
    _isEnabled = false;
    return;
  }

  plat::RaycastHit hit;
  if (!plat::Physics::Raycast(_ray, hit)) {
    if (selector) selector->SetActive(false);
    _isEnabled = false;
    return;
  }
  _hit = hit;
  if (hit.collider->gameObject().layer() == plat::Layers::UI) {
    plat::Debug::Log(hit.collider->gameObject().name());
    return;
  }

  if (selector) selector->SetActive(true);
  const float dx = _isEnabled ? hit.point.x - prev.x : 0.0f;
  const float dy = _isEnabled ? hit.point.y - prev.y : 0.0f;
  const float spacing = pottery->meshData.Height();
  // Outside every band the ring selected last goes on being shaped.
  if (const auto band = RingBandAt(hit.point.y, spacing, pottery->meshData.HeightSegments())) _selectedSegment = *band;
  _isEnabled = true;
  PlaceMarker(spacing);
  Stretch(dy, spacing);
  Widen(dx);
}

std::optional<int> InputController::RingBandAt(float y, float s, int rings) {
  for (int i = 0; i < rings; ++i) {
    if (float(i) * s + s * -0.5f < y && y < float(i + 1) * s + s * -0.5f) return i;
  }
  return std::nullopt;
}

void InputController::PlaceMarker(float s) {
  if (!selector) return;
  selector->transform().SetPosition({0, s * float(_selectedSegment), 0});
  selector->transform().SetLocalScale({2.25f, s * 0.5f, 2.25f});
}

void InputController::Stretch(float dy, float s) {
  PotteryGenerator& pot = *pottery;
  pot.SetHeight(dy * 0.005f + s);
  pot.SetHeight(std::max(pot.Height(), kMinSpacing));
  pot.SetHeight(std::min(pot.Height(), kMaxSpacing));
}

void InputController::Widen(float dx) {
  const RadiusList& list = pottery->meshData.Radius();
  const int count = list ? int(list->size()) : 0;
  const int c = _selectedSegment;
  if (c < 0 || c >= count) {
    plat::Debug::LogError("InputController: selected ring " + std::to_string(c) + " is out of range (" +
                          std::to_string(count) + " rings)");
    return;
  }
  std::vector<float>& radius = *list;
  const auto add = [&](int ring, float weight) {
    if (ring < 0 || ring >= count) return;
    radius[size_t(ring)] = ClampRadius(radius[size_t(ring)] + dx * weight);
  };
  add(c, kFalloff[0]);
  for (int distance = 1; distance <= 3; ++distance) {
    add(c + distance, kFalloff[distance]);
    add(c - distance, kFalloff[distance]);
  }
}

}  // namespace Cobalune::Pottery

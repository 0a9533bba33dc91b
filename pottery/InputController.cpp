#include "pottery/InputController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Debug.h"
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

void InputController::ListWiring(plat::Wiring& w) const { w.Need({{"camera", camera}, {"pottery", pottery}, {"selector", selector}}); }

void InputController::FixedUpdate() {
  const Vector3 prev = _hit.point;
  _ray = camera->ScreenPointToRay(plat::Input::mousePosition());
  if (!plat::Input::GetMouseButton(0)) {
    _isEnabled = false;
    EndStroke();
  }
  // A drag on the on-screen controls, or on a GUI window over them, is not a drag on the clay.
  if (plat::ui::EventSystem::IsPointerOverUI() || plat::Input::State().PointerCovered()) {
    selector->SetActive(false);
    _isEnabled = false;
    return;
  }

  plat::RaycastHit hit;
  if (!plat::Physics::Raycast(_ray, hit)) {
    selector->SetActive(false);
    _isEnabled = false;
    return;
  }
  _hit = hit;
  if (hit.collider->gameObject().layer() == plat::Layers::UI) {
    plat::Debug::Log(hit.collider->gameObject().name());
    return;
  }

  selector->SetActive(true);
  const bool held = plat::Input::GetMouseButton(0);
  if (held && !_strokeOpen) {
    _strokeOpen = true;
    OnStrokeBegin.Invoke();  // before this press changes anything
  }
  const float dx = _isEnabled ? hit.point.x - prev.x : 0.0f;
  const float dy = _isEnabled ? hit.point.y - prev.y : 0.0f;
  const float spacing = pottery->meshData.Height();
  // Outside every band the ring selected last goes on being shaped.
  if (const auto band = RingBandAt(hit.point.y, spacing, pottery->meshData.HeightSegments())) _selectedSegment = *band;
  // Only a held step carries its position to the next: a press's first step measures from
  // nothing, so a finger landing somewhere new does not jump the clay from where the last
  // press (or the hovering pointer) was.
  _isEnabled = held;
  PlaceMarker(spacing);
  if (smoothing) {
    Smooth(std::sqrt(dx * dx + dy * dy));
    return;
  }
  Stretch(dy, spacing);
  Widen(dx);
}

void InputController::EndStroke() {
  if (!_strokeOpen) return;
  _strokeOpen = false;
  OnStrokeEnd.Invoke();
}

std::optional<int> InputController::RingBandAt(float y, float s, int rings) {
  for (int i = 0; i < rings; ++i) {
    if (float(i) * s + s * -0.5f < y && y < float(i + 1) * s + s * -0.5f) return i;
  }
  return std::nullopt;
}

void InputController::PlaceMarker(float s) {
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
    plat::Debug::LogError("InputController: selected ring " + std::to_string(c) + " is out of range (" + std::to_string(count) +
                          " rings)");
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

// Moves each ring near the selected one towards the mean of its neighbours, all from the
// radii as they were before this step, so the order of the rings does not matter.
void InputController::Smooth(float travelled) {
  const RadiusList& list = pottery->meshData.Radius();
  const int count = list ? int(list->size()) : 0;
  const int c = _selectedSegment;
  if (travelled <= 0 || c < 0 || c >= count) return;
  std::vector<float>& radius = *list;
  constexpr int kReach = 3;
  float before[2 * kReach + 3];  // rings c - 4 to c + 4
  const auto at = [&](int ring) { return radius[size_t(std::clamp(ring, 0, count - 1))]; };
  for (int k = 0; k < 2 * kReach + 3; ++k) before[k] = at(c - kReach - 1 + k);
  const float share = std::min(travelled * kSmoothingPerUnit, 1.0f);
  for (int distance = -kReach; distance <= kReach; ++distance) {
    const int ring = c + distance;
    if (ring < 0 || ring >= count) continue;
    const int k = distance + kReach + 1;
    // A ring at an end has one neighbour: its mean is that neighbour.
    const float below = ring == 0 ? before[k + 1] : before[k - 1];
    const float above = ring == count - 1 ? before[k - 1] : before[k + 1];
    const float weight = kSmoothing[std::abs(distance)] * share;
    radius[size_t(ring)] = before[k] + ((below + above) * 0.5f - before[k]) * weight;
  }
}

}  // namespace Cobalune::Pottery

#pragma once
// Shaping on the wheel. Once per physics step a ray goes from the camera through the pointer;
// when it hits the pot, the ring band under the pointer is selected and marked, and while the
// pointer is held and moving, sideways movement widens or narrows that ring and its three
// nearest rings on each side, and vertical movement stretches or squeezes the pot. Movement
// counts only between held steps of one press: its first step only notes where it landed.
//
// Two additions for the shaping tools: a stroke (one press to its release that reaches the
// clay) is announced as it begins and ends, so its changes can be undone; and with `smoothing`
// on, a drag evens the radii around the selected ring instead of pushing and stretching.
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Wiring.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery {

class InputController : public plat::Component, public plat::Wired {
 public:
  // Configured per scene, every one.
  plat::Ref<plat::Camera> camera;
  plat::Ref<PotteryGenerator> pottery;
  plat::Ref<plat::GameObject> selector;

  // The smoothing tool: while on, a drag evens the radii instead of shaping. Off: shaping as ever.
  bool smoothing = false;
  // Raised before the first change of a press that reaches the clay, and at its release.
  plat::Event<> OnStrokeBegin;
  plat::Event<> OnStrokeEnd;

  int selectedSegment() const { return _selectedSegment; }
  bool strokeOpen() const { return _strokeOpen; }

  // The ring whose band holds height y: band i is centred on ring i's height and its bounds
  // belong to neither neighbour. Nothing when no band holds y.
  static std::optional<int> RingBandAt(float y, float spacing, int rings);

  // How much of a sideways drag reaches the selected ring and its neighbours at distance 1-3.
  static constexpr float kFalloff[4] = {0.1f, 0.08f, 0.06f, 0.04f};
  static constexpr float kMinRadius = 0.11f;
  static constexpr float kMaxRadius = 1.0f;
  static constexpr float kMinSpacing = 0.1f;
  static constexpr float kMaxSpacing = 0.2f;
  // Smoothing: each ring within three of the selected one moves towards the mean of its two
  // neighbours by this share, falling off with distance, per world unit the pointer travels
  // (at most the whole way in one step).
  static constexpr float kSmoothing[4] = {0.8f, 0.6f, 0.4f, 0.2f};
  static constexpr float kSmoothingPerUnit = 4.0f;

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void FixedUpdate() override;
  void OnDisable() override { EndStroke(); }  // a stroke never outlives its controller's work

 private:
  void PlaceMarker(float spacing);
  void Stretch(float dy, float spacing);
  void Widen(float dx);
  void Smooth(float travelled);
  void EndStroke();

  plat::Ray _ray;
  plat::RaycastHit _hit;
  bool _isEnabled = false;
  int32_t _selectedSegment = 0;
  bool _strokeOpen = false;
};

}  // namespace Cobalune::Pottery

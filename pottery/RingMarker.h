#pragma once
// The look of the shaping marker: a glowing band that hugs the clay at the ring being shaped.
// It sits on an object under the marker that InputController places and scales, and sizes
// itself every frame to the ring's radius (and the band's reach towards its neighbours), just
// clear of the surface, whatever scale the marker was given.
#include "platform/engine/Component.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery {

class RingMarker : public plat::Component {
 public:
  // Configured per scene.
  plat::Ref<InputController> shaping;
  plat::Ref<PotteryGenerator> pottery;

  static constexpr float kClearance = 0.02f;  // between the clay and the glow
  static constexpr float kMeshRadius = 0.5f;  // of the band's mesh at scale 1

  // The radius the band takes around ring `ring`: the widest the clay gets within the band's
  // reach (a quarter of the way to each neighbour), plus the clearance.
  static float HugRadius(const std::vector<float>& radii, int ring);

 protected:
  void Update() override;
};

}  // namespace Cobalune::Pottery

#pragma once
// Keeps a backdrop quad (an unrotated quad facing the camera, its art painted for a portrait
// screen) covering the main camera's whole view, so no window shape leaves bars beside it.
// The quad keeps its place and grows from its first size as the view needs: on a wide screen
// the art is widened a little (at most maxStretch) and the rest of the width is made up by
// showing less of its height.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class BackdropCover : public plat::Component {
 public:
  float maxStretch = 1.5f;

  // The quad's size covering a view that reaches `halfExtent` from the quad's centre, for a
  // quad of `base` size (its art's shape).
  static plat::Vector2 CoverSize(const plat::Vector2& base, const plat::Vector2& halfExtent, float maxStretch);

 protected:
  void Awake() override;
  void Update() override;

 private:
  plat::Vector2 base_{1, 1};
};

}  // namespace Cobalune::Pottery

#pragma once
// A placeholder for the more-games cross-promotion view: it switches its own object off on its
// first frame and does nothing else.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class MoreGamesForCrossPromo_Qel : public plat::Component {
 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

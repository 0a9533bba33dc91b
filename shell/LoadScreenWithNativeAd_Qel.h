#pragma once
// A placeholder for the loading screen with a native ad: it switches its own object off on its
// first frame and does nothing else.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class LoadScreenWithNativeAd_Qel : public plat::Component {
 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

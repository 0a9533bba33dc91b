#pragma once
// A share button: shares a screenshot of the screen as it is.
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class ShareScreenScript_Qel : public plat::Component {
 public:
  void ShareScreenShot();
};

}  // namespace Cobalune::Pottery

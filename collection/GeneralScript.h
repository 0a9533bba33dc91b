#pragma once
// The game's general services. For now: the failure report through which the advertising and
// shell code hands over the failures it catches.
#include <string>

#include "platform/engine/Engine.h"

namespace Cobalune::Pottery {

class GeneralScript : public plat::Component {
 public:
  static plat::Ref<GeneralScript> _instance;

  // The single failure report: the failure's message and a label naming where it was caught
  // ("function not set", or "Class : Method()"). Reports are dropped: nothing is logged,
  // stored or sent.
  static void SendExceptionEmail(const std::string& exception, const std::string& function);

 protected:
  void Awake() override;
};

}  // namespace Cobalune::Pottery

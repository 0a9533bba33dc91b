#include "collection/GeneralScript.h"

namespace Cobalune::Pottery {

plat::Ref<GeneralScript> GeneralScript::_instance;

void GeneralScript::Awake() {
  if (!_instance) _instance = this;
}

void GeneralScript::SendExceptionEmail(const std::string&, const std::string&) {}

}  // namespace Cobalune::Pottery

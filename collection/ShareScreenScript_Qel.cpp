/*
 * Forwards a share tap to GeneralScript's TakeScreenShot, and does nothing while there is no
 * GeneralScript instance.
 */
#include "collection/ShareScreenScript_Qel.h"

#include "collection/GeneralScript.h"

namespace Cobalune::Pottery {

void ShareScreenScript_Qel::ShareScreenShot() {
  if (GeneralScript::_instance) GeneralScript::_instance->TakeScreenShot(nullptr, nullptr);
}

}  // namespace Cobalune::Pottery

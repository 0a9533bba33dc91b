/*
 * Switches its own object off as soon as Start runs.
 */
#include "shell/LoadScreenWithNativeAd_Qel.h"

namespace Cobalune::Pottery {

void LoadScreenWithNativeAd_Qel::Start() { gameObject().SetActive(false); }

}  // namespace Cobalune::Pottery

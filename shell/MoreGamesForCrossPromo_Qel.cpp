/*
 * Switches its own object off as soon as Start runs.
 */
#include "shell/MoreGamesForCrossPromo_Qel.h"

namespace Cobalune::Pottery {

void MoreGamesForCrossPromo_Qel::Start() { gameObject().SetActive(false); }

}  // namespace Cobalune::Pottery

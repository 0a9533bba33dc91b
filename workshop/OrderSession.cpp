/*
 * Holds at most one chosen order index between scenes; Take empties it as it reads.
 */
#include "workshop/OrderSession.h"

#include <utility>

#include "workshop/OrderProgress.h"

namespace Cobalune::Pottery::OrderSession {

namespace {
std::optional<size_t> g_chosen;
}

bool Choose(size_t index) {
  // A refused choice leaves any earlier one in place.
  if (!OrderProgress::IsOpen(Orders(), index)) return false;
  g_chosen = index;
  return true;
}

std::optional<size_t> Take() { return std::exchange(g_chosen, std::nullopt); }

}  // namespace Cobalune::Pottery::OrderSession

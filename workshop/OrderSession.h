#pragma once
// The order the player chose on the board, handed to the making scene that opens next. The
// making scene takes it as it is built, so the scene after it (a pot made from the menu) is free
// making again.
#include <optional>

#include "workshop/OrderCatalogue.h"

namespace Cobalune::Pottery::OrderSession {

// Chooses the catalogue's order `index` for the next making scene; false when there is none
// or it is not open yet.
bool Choose(size_t index);
// The chosen order, cleared; nothing when the scene is free making.
std::optional<size_t> Take();

}  // namespace Cobalune::Pottery::OrderSession

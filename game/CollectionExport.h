#pragma once
// The collection's Export button (beside Sell and Share, in `buttonRow`) and the panel it opens
// over `canvas`: a print, a 3D model or a turntable GIF of the pot on show, written into the
// player's exports folder (exports/PotExporter.h).
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"

namespace Cobalune::Pottery::Scenes {

// The bottom row's three buttons, so the Export button sits in line with Sell and Share.
inline constexpr float kBottomButtonWidth = 330;
inline constexpr float kBottomButtonStep = 345;
inline constexpr float kBottomButtonHeight = 150;

// The Export button, for the scene's layout.
plat::ui::Button& AddExport(plat::World& world, plat::GameObject& canvas, plat::GameObject& buttonRow, plat::GameObject& pot);

}  // namespace Cobalune::Pottery::Scenes

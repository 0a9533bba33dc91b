#pragma once
// Every scene of the game, registered by name.
#include "platform/engine/World.h"

namespace Cobalune::Pottery::Scenes {

inline constexpr const char* kMaking = "PotteryMaking_Scene";

void RegisterAll(plat::World& world);
// The making scene's wheel: camera, lights, backdrop, wheel, the pot and its shaping.
void BuildMaking(plat::World& world);

}  // namespace Cobalune::Pottery::Scenes

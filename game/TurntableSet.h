#pragma once
// The collection's pedestal and light, and the set a turntable GIF is filmed on: the pot on the
// pedestal before the showing backdrop, framed square by a capture camera of its own.
//
//   const TurntableSet set = BuildStandInTurntable(world, shownPot, profile);
//   co_await Exports::RecordTurntable(set.shot, out, progress);
//   DestroyTurntableSet(world, set);
#include <vector>

#include "collection/PotSpecs.h"
#include "exports/Turntable.h"
#include "platform/engine/Component.h"
#include "platform/engine/World.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery::Scenes {

// Where an export films a pot of the collection: far out of the scene camera's sight, so the
// pot on show keeps turning as it was.
inline constexpr plat::Vector3 kTurntablePlace{1000, 0, 0};
// The layer the set stands on; its camera draws that layer alone.
inline constexpr int kTurntableLayer = 12;

// The key light and ambient the collection shows its pots under.
void AddShowingLight(plat::World& world);
// The wooden pedestal a pot of the collection stands on, its top just under `potFoot`.
plat::GameObject& AddPedestal(plat::World& world, const plat::Vector3& potFoot);

struct TurntableSet {
  Exports::TurntableShot shot;
  std::vector<plat::Ref<plat::GameObject>> made;  // pedestal, backdrop, camera (and a stand-in pot)
};
// Pedestal, backdrop and a disabled square camera around where `pot` stands.
TurntableSet BuildTurntableSet(plat::World& world, plat::GameObject& pot);
// The same around a stand-in at kTurntablePlace: a pot of `profile` in a copy of the shown pot's
// material, so the pot on show is left as it is, and another pot shown meanwhile does not reach
// the film. Its mesh is built from the next frame's update on, as the recording waits for.
TurntableSet BuildStandInTurntable(plat::World& world, const plat::GameObject& shown, const MeshData& profile);
// A pot object dressed as the collection shows the record (the catalogue's design, the record's
// surface), with its generator; its shape comes later (GiveProfile), once the generator is awake.
plat::GameObject& AddRecordPot(plat::World& world, const PotSpecs& record);
// Hands the generator a copy of `profile`; drawn from the next frame's update on.
void GiveProfile(PotteryGenerator& generator, const MeshData& profile);

// Destroys what the set made.
void DestroyTurntableSet(plat::World& world, const TurntableSet& set);

}  // namespace Cobalune::Pottery::Scenes

#pragma once
// How a pot record looks on the pot's material: the design from the catalogue; tiles, colour,
// finish and normal map from the record. The collection's turntable and the turntable export
// dress their pots with it.
#include <vector>

#include "collection/PotSpecs.h"
#include "platform/render/Material.h"

namespace Cobalune::Pottery {

// The catalogue's entry for a record's design, or none when the record names none it has.
const PotSpecs* DesignOf(const std::vector<PotteryDataContainer>& catalogue, const PotSpecs& record);

// The surface finish, the one both a design pick and a restyle use: "_MainTex" from `design`
// (its texture), scaled by the record's tiles like "_BumpMap"; specular and gloss for a polished
// pot (`glow`); the record's normal map when it has it on. The base colour is left as it is.
void ApplySurfaceFinish(plat::Material& material, const PotSpecs& record, const PotSpecs& design);

// The surface finish, and "_Diffusecolor" from the record's colour (white when it is no colour).
void ApplyPotStyle(plat::Material& material, const PotSpecs& record, const PotSpecs& design);

}  // namespace Cobalune::Pottery

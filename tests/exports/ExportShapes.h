#pragma once
// Pots to export, from the wheel's first cylinder to the largest grid a mesh file may hold.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "exports/PotExport.h"
#include "pottery/MeshData.h"

namespace ExportShapes {

using Cobalune::Pottery::MeshData;

// A profile of this grid whose radius at height fraction t (0 at the foot, 1 at the rim) is
// radius(t), standing as tall as the wheel's pots (20 rings 0.1 apart).
inline MeshData Shaped(int columns, int rings, const std::function<float(float)>& radius) {
  MeshData profile(columns, rings, rings == 20 ? 0.1f : 1.9f / float(rings - 1));
  for (int i = 0; i < rings; ++i) (*profile.Radius())[size_t(i)] = radius(float(i) / float(rings - 1));
  return profile;
}

// The wheel's first pot: 50 columns, 20 rings, a thin cylinder.
inline MeshData StartingCylinder() {
  return Shaped(50, 20, [](float) { return 0.1f; });
}

// Widest low down, drawn in to a neck and opening to a lip, within the wheel's radii.
inline float BellyAndNeck(float t) {
  const float belly = std::exp(-std::pow((t - 0.35f) / 0.28f, 2.0f));
  const float lip = std::exp(-std::pow((t - 1.0f) / 0.12f, 2.0f));
  return 0.25f + 0.65f * belly + 0.25f * lip;
}
inline MeshData ShapedPot() { return Shaped(50, 20, BellyAndNeck); }

// The largest grid a mesh file may ask for.
inline constexpr int kLargestColumns = 2000, kLargestRings = 2000;
static_assert(int64_t(kLargestColumns) * kLargestRings == MeshData::kMaxGridVertices);
inline MeshData LargestPot() { return Shaped(kLargestColumns, kLargestRings, BellyAndNeck); }

// A neck drawn in to the wheel's thinnest (radius 0.11: 14 mm across in a 120 mm print) under a
// flaring mouth; with 8 mm walls the neck is thinner than two walls.
inline float NarrowNeck(float t) {
  const float belly = std::exp(-std::pow((t - 0.3f) / 0.25f, 2.0f));
  const float neck = std::exp(-std::pow((t - 0.72f) / 0.08f, 2.0f));
  const float mouth = std::exp(-std::pow((t - 1.0f) / 0.15f, 2.0f));
  return std::max(0.11f, 0.3f + 0.6f * belly - 0.5f * neck + 0.6f * mouth);
}
inline MeshData NarrowNeckPot() { return Shaped(60, 40, NarrowNeck); }
inline constexpr float kNarrowNeckWallMm = 8;

// A record with the given name and no pictures.
inline Cobalune::Pottery::PotSpecs PlainRecord(const std::string& name) {
  Cobalune::Pottery::PotSpecs record;
  record.potName = name;
  record.potXTiles = 2;
  record.potYTiles = 1;
  record.color = "C8643C";
  return record;
}

}  // namespace ExportShapes

#pragma once
// The pot's surface for a 3D model: its wall as the wheel shows it, closed below by its floor,
// with true unit normals and texture coordinates that repeat the design as the record tiles it.
// Plain data, checked without files.
//
//   const SurfaceMesh mesh = PotSurface(profile, {2, 1}, 0.12);  // 12 cm tall, design twice around
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pottery/MeshData.h"

namespace Cobalune::Pottery::Exports {

struct Tiling {
  int around = 1;  // repeats of the design around the pot
  int upward = 1;  // repeats from foot to rim
};

struct SurfaceMesh {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 3>> normals;  // unit length
  // Unit, along the picture's rows (the way the first texture coordinate grows), and a sign w
  // such that w (normal × tangent) points up the picture: -1 throughout, as the design runs
  // around the pot the way the wheel shows it, which seen from outside is mirrored.
  std::vector<std::array<float, 4>> tangents;
  std::vector<std::array<float, 2>> texCoords;  // (0, 0) at the picture's top left corner
  std::vector<uint32_t> indices;                // triangles, counter-clockwise seen from outside
};

// The wall's vertices come first, ring by ring as in the pot's grid (F × H, the seam column
// kept: it carries the texture coordinates of a full turn), then the floor's: a centre and
// F − 1 around it, facing down. The profile must have passed ProfileProblem; `height` is the
// height the pot stands in the model's units.
SurfaceMesh PotSurface(const MeshData& profile, const Tiling& tiling, double height);

// The numbers of vertices and indices of the surface of a grid of this size.
inline size_t SurfaceVertexCount(int columns, int rings) { return size_t(columns) * size_t(rings) + size_t(columns - 1) + 1; }
inline size_t SurfaceIndexCount(int columns, int rings) {
  return 6 * size_t(columns - 1) * size_t(rings - 1) + 3 * size_t(columns - 1);
}

// The same surface written into storage the caller holds (a model's buffer, filled in place
// instead of copied there), each span exactly as long as the counts above.
struct SurfaceSpans {
  std::span<std::array<float, 3>> positions;
  std::span<std::array<float, 3>> normals;
  std::span<std::array<float, 4>> tangents;
  std::span<std::array<float, 2>> texCoords;
  std::span<uint32_t> indices;
};
void FillSurface(const MeshData& profile, const Tiling& tiling, double height, const SurfaceSpans& out);

}  // namespace Cobalune::Pottery::Exports

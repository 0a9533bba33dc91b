#include "exports/PotSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exports/PotProfile.h"

namespace Cobalune::Pottery::Exports {

namespace {
struct Direction {
  double cos, sin;
};

// Column j of the grid at j turns of 1 / (F − 1); the seam column takes column 0's numbers
// exactly, so the two edges of the seam meet without a crack.
std::vector<Direction> ColumnDirections(int columns) {
  std::vector<Direction> around(static_cast<size_t>(columns));
  const int sides = columns - 1;
  for (int j = 0; j < sides; ++j) {
    const double angle = 2 * std::numbers::pi * j / sides;
    around[size_t(j)] = {std::cos(angle), std::sin(angle)};
  }
  around.back() = around.front();
  return around;
}

void AddWall(const std::vector<ProfilePoint>& curve, const std::vector<Direction>& around, const Tiling& tiling,
             SurfaceMesh& mesh) {
  const std::vector<ProfilePoint> normals = OutwardNormals(curve);
  const size_t columns = around.size(), rings = curve.size();
  const double uStep = std::max(tiling.around, 1) / double(columns - 1);
  const double vStep = std::max(tiling.upward, 1) / double(rings - 1);
  for (size_t i = 0; i < rings; ++i) {
    const ProfilePoint& p = curve[i];
    const ProfilePoint& n = normals[i];
    // The picture's bottom row at the foot, as the wheel shows it: image rows run top down.
    const float v = float(vStep * double(rings - 1 - i));
    for (size_t j = 0; j < columns; ++j) {
      const Direction& d = around[j];
      mesh.positions.push_back({float(p.r * d.cos), float(p.y), float(p.r * d.sin)});
      mesh.normals.push_back({float(n.r * d.cos), float(n.y), float(n.r * d.sin)});
      mesh.texCoords.push_back({float(uStep * double(j)), v});
    }
  }
  for (size_t i = 0; i + 1 < rings; ++i) {
    for (size_t j = 0; j + 1 < columns; ++j) {
      const uint32_t at = uint32_t(i * columns + j), up = uint32_t((i + 1) * columns + j);
      mesh.indices.insert(mesh.indices.end(), {at, up, up + 1, at, up + 1, at + 1});
    }
  }
}

// A disc under the foot ring, facing down; the picture laid flat under it.
void AddFloor(const ProfilePoint& foot, const std::vector<Direction>& around, SurfaceMesh& mesh) {
  const uint32_t centre = uint32_t(mesh.positions.size());
  const size_t sides = around.size() - 1;
  mesh.positions.push_back({0, float(foot.y), 0});
  mesh.normals.push_back({0, -1, 0});
  mesh.texCoords.push_back({0.5f, 0.5f});
  for (size_t j = 0; j < sides; ++j) {
    const Direction& d = around[j];
    mesh.positions.push_back({float(foot.r * d.cos), float(foot.y), float(foot.r * d.sin)});
    mesh.normals.push_back({0, -1, 0});
    mesh.texCoords.push_back({float(0.5 + 0.5 * d.cos), float(0.5 + 0.5 * d.sin)});
  }
  for (size_t j = 0; j < sides; ++j) {
    mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + uint32_t(j), centre + 1 + uint32_t((j + 1) % sides)});
  }
}
}  // namespace

SurfaceMesh PotSurface(const MeshData& profile, const Tiling& tiling, double height) {
  const std::vector<ProfilePoint> curve = ProfileCurve(profile, ScaleToHeight(profile, height));
  const std::vector<Direction> around = ColumnDirections(profile.Faces());
  SurfaceMesh mesh;
  const size_t vertices = SurfaceVertexCount(profile.Faces(), profile.HeightSegments());
  mesh.positions.reserve(vertices);
  mesh.normals.reserve(vertices);
  mesh.texCoords.reserve(vertices);
  mesh.indices.reserve(6 * size_t(profile.Faces()) * size_t(profile.HeightSegments()));
  AddWall(curve, around, tiling, mesh);
  AddFloor(curve.front(), around, mesh);
  return mesh;
}

}  // namespace Cobalune::Pottery::Exports

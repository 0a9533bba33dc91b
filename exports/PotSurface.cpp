#include "exports/PotSurface.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "exports/PotProfile.h"

namespace Cobalune::Pottery::Exports {

namespace {
// The tangent's sign: normal × tangent points down the picture on the wall (and the floor).
constexpr float kMirrored = -1;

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

// The wall's vertices and triangles; the vertex after the last and the index after the last.
std::pair<size_t, size_t> FillWall(const std::vector<ProfilePoint>& curve, const std::vector<Direction>& around, const Tiling& tiling,
                                   const SurfaceSpans& out) {
  const std::vector<ProfilePoint> normals = OutwardNormals(curve);
  const size_t columns = around.size(), rings = curve.size();
  const double uStep = std::max(tiling.around, 1) / double(columns - 1);
  const double vStep = std::max(tiling.upward, 1) / double(rings - 1);
  size_t vertex = 0;
  for (size_t i = 0; i < rings; ++i) {
    const ProfilePoint& p = curve[i];
    const ProfilePoint& n = normals[i];
    // The picture's bottom row at the foot, as the wheel shows it: image rows run top down.
    const float v = float(vStep * double(rings - 1 - i));
    for (size_t j = 0; j < columns; ++j, ++vertex) {
      const Direction& d = around[j];
      out.positions[vertex] = {float(p.r * d.cos), float(p.y), float(p.r * d.sin)};
      out.normals[vertex] = {float(n.r * d.cos), float(n.y), float(n.r * d.sin)};
      out.tangents[vertex] = {float(-d.sin), 0, float(d.cos), kMirrored};
      out.texCoords[vertex] = {float(uStep * double(j)), v};
    }
  }
  size_t index = 0;
  for (size_t i = 0; i + 1 < rings; ++i) {
    for (size_t j = 0; j + 1 < columns; ++j) {
      const uint32_t at = uint32_t(i * columns + j), up = uint32_t((i + 1) * columns + j);
      for (const uint32_t corner : {at, up, up + 1, at, up + 1, at + 1}) out.indices[index++] = corner;
    }
  }
  return {vertex, index};
}

// A disc under the foot ring, facing down; the picture laid flat under it.
void FillFloor(const ProfilePoint& foot, const std::vector<Direction>& around, size_t vertex, size_t index, const SurfaceSpans& out) {
  const uint32_t centre = uint32_t(vertex);
  const size_t sides = around.size() - 1;
  constexpr std::array<float, 3> down{0, -1, 0};
  // Seen from below, the picture's rows run along +x and its top lies towards -z.
  constexpr std::array<float, 4> alongX{1, 0, 0, kMirrored};
  out.positions[vertex] = {0, float(foot.y), 0};
  out.normals[vertex] = down;
  out.tangents[vertex] = alongX;
  out.texCoords[vertex] = {0.5f, 0.5f};
  for (size_t j = 0; j < sides; ++j) {
    const Direction& d = around[j];
    out.positions[++vertex] = {float(foot.r * d.cos), float(foot.y), float(foot.r * d.sin)};
    out.normals[vertex] = down;
    out.tangents[vertex] = alongX;
    out.texCoords[vertex] = {float(0.5 + 0.5 * d.cos), float(0.5 + 0.5 * d.sin)};
  }
  for (size_t j = 0; j < sides; ++j) {
    for (const uint32_t corner : {centre, centre + 1 + uint32_t(j), centre + 1 + uint32_t((j + 1) % sides)}) {
      out.indices[index++] = corner;
    }
  }
}
}  // namespace

void FillSurface(const MeshData& profile, const Tiling& tiling, double height, const SurfaceSpans& out) {
  const std::vector<ProfilePoint> curve = ProfileCurve(profile, ScaleToHeight(profile, height));
  const std::vector<Direction> around = ColumnDirections(profile.Faces());
  const auto [vertex, index] = FillWall(curve, around, tiling, out);
  FillFloor(curve.front(), around, vertex, index, out);
}

SurfaceMesh PotSurface(const MeshData& profile, const Tiling& tiling, double height) {
  const size_t vertices = SurfaceVertexCount(profile.Faces(), profile.HeightSegments());
  SurfaceMesh mesh;
  mesh.positions.resize(vertices);
  mesh.normals.resize(vertices);
  mesh.tangents.resize(vertices);
  mesh.texCoords.resize(vertices);
  mesh.indices.resize(SurfaceIndexCount(profile.Faces(), profile.HeightSegments()));
  FillSurface(profile, tiling, height, {mesh.positions, mesh.normals, mesh.tangents, mesh.texCoords, mesh.indices});
  return mesh;
}

}  // namespace Cobalune::Pottery::Exports

#include "pottery/InnerWallMesh.h"

#include <algorithm>
#include <cmath>

namespace Cobalune::Pottery {

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kRimShade = 1.0f, kTopShade = 0.86f, kFloorShade = 0.58f;  // darker deeper in

plat::Color32 Grey(float shade) {
  const auto level = uint8_t(std::lround(std::clamp(shade, 0.0f, 1.0f) * 255.0f));
  return {level, level, level, 255};
}
}  // namespace

float InnerWallMesh::Thickness(float r) { return std::min(kWallThickness, 0.4f * std::max(r, 0.0f)); }

void InnerWallMesh::Build(const MeshData& profile, plat::Mesh& mesh) {
  const RadiusList& list = profile.Radius();
  const int F = profile.Faces(), H = profile.HeightSegments();
  if (!list || F < 2 || H < 2 || int(list->size()) != H) {
    mesh.Clear();
    topologyFaces_ = topologyRings_ = -1;
    return;
  }
  BuildPath(*list, profile.Height());
  if (F != topologyFaces_ || H != topologyRings_ || mesh.triangles().empty()) BuildTopology(mesh, F, H);

  const size_t count = path_.size() * size_t(F);
  std::vector<plat::Vector3>& positions = mesh.EditVertices();
  std::vector<plat::Vector3>& normals = mesh.EditNormals();
  std::vector<plat::Color32>& colors = mesh.EditColors();
  std::vector<plat::Vector2>& uvs = mesh.EditUVs();
  positions.resize(count);
  normals.resize(count);
  colors.resize(count);
  uvs.resize(count);
  size_t n = 0;
  for (const PathPoint& p : path_) {
    const plat::Color32 grey = Grey(p.shade);
    for (int j = 0; j < F; ++j, ++n) {
      const float c = cos_[size_t(j)], s = sin_[size_t(j)];
      positions[n] = {c * p.radius, p.y, s * p.radius};
      normals[n] = {c * p.normalRadius, p.normalY, s * p.normalRadius};
      colors[n] = grey;
      uvs[n] = {float(j) / float(F), p.v};
    }
  }
}

// The profile curve, outside to inside: the rim's half turn, the inner wall from the ring below
// the top down to ring 1, the wall's foot at floor height, then the floor to the axis.
void InnerWallMesh::BuildPath(const std::vector<float>& radii, float spacing) {
  const int H = int(radii.size());
  path_.resize(size_t(RowCount(H)));
  const float top = float(H - 1) * spacing;
  const float vTop = float(H - 1) / float(H);  // where the outer wall's texture ends
  const float rimRadius = Thickness(radii.back()) * 0.5f;
  const float rimCentre = radii.back() - rimRadius;
  size_t k = 0;
  for (int i = 0; i <= kRimSegments; ++i) {
    const float angle = kPi * float(i) / float(kRimSegments);
    const float c = std::cos(angle), s = std::sin(angle);
    const float shade = kRimShade + (kTopShade - kRimShade) * float(i) / float(kRimSegments);
    path_[k++] = {rimCentre + rimRadius * c, top + rimRadius * s, c, s, 0, shade};
  }
  const size_t wallTop = k - 1;  // the rim's last point is the inner wall's top
  const float depth = std::max(top - kFloorHeight, 1e-6f);
  const auto wall = [&](float r, float y) {
    const float shade = kFloorShade + (kTopShade - kFloorShade) * std::clamp((y - kFloorHeight) / depth, 0.0f, 1.0f);
    path_[k++] = {r - Thickness(r), y, -1, 0, 0, shade};
  };
  for (int i = H - 2; i >= 1; --i) wall(radii[size_t(i)], float(i) * spacing);
  wall(radii[0], kFloorHeight);
  const size_t wallFoot = k - 1;
  // The wall's normals lean with its slope: along the curve, (dr, dy) turned a quarter towards the axis.
  for (size_t w = wallTop + 1; w <= wallFoot; ++w) {
    const PathPoint& before = path_[w - 1];
    const PathPoint& after = path_[w == wallFoot ? w : w + 1];
    const float dr = after.radius - before.radius, dy = after.y - before.y;
    const float length = std::sqrt(dr * dr + dy * dy);
    if (length > 1e-9f) path_[w].normalRadius = dy / length, path_[w].normalY = -dr / length;
  }
  // The floor: the wall's foot again with the floor's normal (a crease), then the axis.
  path_[k] = path_[wallFoot];
  path_[k].normalRadius = 0, path_[k].normalY = 1, path_[k].shade = kFloorShade;
  ++k;
  path_[k++] = {0, kFloorHeight, 0, 1, 0, kFloorShade};
  // The texture goes on from the outer wall's top along the curve, a ring's spacing to a
  // ring's share of v, so the design runs over the rim and down the inside unstretched.
  const float vPerUnit = 1.0f / (std::max(spacing, 1e-6f) * float(H));
  path_[0].v = vTop;
  for (size_t i = 1; i < path_.size(); ++i) {
    const float dr = path_[i].radius - path_[i - 1].radius, dy = path_[i].y - path_[i - 1].y;
    path_[i].v = path_[i - 1].v + std::sqrt(dr * dr + dy * dy) * vPerUnit;
  }
}

void InnerWallMesh::BuildTopology(plat::Mesh& mesh, int F, int H) {
  const int rows = RowCount(H);
  cos_.resize(size_t(F));
  sin_.resize(size_t(F));
  const float step = 6.2831855f / float(F - 1);  // the outer wall's columns, seam included
  for (int j = 0; j < F; ++j) cos_[size_t(j)] = std::cos(float(j) * step), sin_[size_t(j)] = std::sin(float(j) * step);

  // The outer wall's quad pattern, rows in place of rings: front faces on the side the
  // normals point to (out over the rim, in down the wall, up on the floor).
  std::vector<int32_t>& triangles = mesh.EditTriangles();
  triangles.resize(size_t(rows - 1) * size_t(F - 1) * 6);
  size_t t = 0;
  for (int row = 0; row < rows - 1; ++row) {
    for (int j = 0; j < F - 1; ++j) {
      const int32_t a = row * F + j, next = (row + 1) * F + j;
      for (const int32_t index : {a, next, next + 1, a, next + 1, a + 1}) triangles[t++] = index;
    }
  }
  topologyFaces_ = F;
  topologyRings_ = H;
}

}  // namespace Cobalune::Pottery

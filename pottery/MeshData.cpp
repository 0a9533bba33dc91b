#include "pottery/MeshData.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "pottery/Limits.h"

namespace Cobalune::Pottery {

using plat::Vector3;

void MeshData::CheckCounts(int faces, int heightSegments) {
  if (faces < 2 || heightSegments < 2) {
    throw std::out_of_range("a pot needs at least 2 columns and 2 rings (asked for " + std::to_string(faces) +
                            " columns, " + std::to_string(heightSegments) + " rings)");
  }
}

MeshData::MeshData(int faces, int heightSegments, float height, RadiusList radius, VertexGrid&& recycled) {
  CheckCounts(faces, heightSegments);
  _heightSegments = heightSegments;
  _faces = faces;
  if (recycled.GetLength(0) == faces && recycled.GetLength(1) == heightSegments) {
    Vertices_ = std::move(recycled);
    Vertices_.Zero();
  } else {
    Vertices_ = VertexGrid(faces, heightSegments);
  }
  _radius = std::move(radius);
  _height = height;
}

MeshData::MeshData(int faces, int heightSegments, float height) {
  CheckCounts(faces, heightSegments);
  _heightSegments = heightSegments;
  _faces = faces;
  Vertices_ = VertexGrid(faces, heightSegments);
  _radius = std::make_shared<std::vector<float>>(size_t(heightSegments), 1.0f);
  _height = height;
}

namespace {
struct Direction {
  float cos, sin;
};

// Column j of F lies at angle j × 2π / (F − 1), all in single precision. The angles depend on
// F alone, so they are worked out once for the last column count asked for.
const std::vector<Direction>& ColumnDirections(int F) {
  static std::vector<Direction> directions;
  static int forColumns = -1;
  if (forColumns != F) {
    directions.resize(size_t(std::max(F, 0)));
    for (int j = 0; j < F; ++j) {
      const float step = 6.2831855f / float(F - 1);
      const float theta = float(j) * step;
      directions[size_t(j)] = {std::cos(theta), std::sin(theta)};
    }
    forColumns = F;
  }
  return directions;
}
}  // namespace

void MeshData::UpdateVertices(std::vector<Vector3>* positions, std::vector<Vector3>* normals) {
  const int F = Vertices_.GetLength(0);
  const int H = Vertices_.GetLength(1);
  const size_t radii = _radius ? _radius->size() : 0;
  const std::vector<Direction>& around = ColumnDirections(F);
  const size_t count = size_t(F) * size_t(H);
  if (positions) positions->resize(count);
  if (normals) normals->resize(count);
  Vector3* const p = positions ? positions->data() : nullptr;
  Vector3* const n = normals ? normals->data() : nullptr;
  int32_t index = 0;
  for (int i = 0; i < H; ++i) {
    if (size_t(i) >= radii) {
      throw std::out_of_range("ring " + std::to_string(i) + " has no radius (" + std::to_string(radii) + " radii)");
    }
    const float r = (*_radius)[size_t(i)];
    const float y = float(i) * _height;
    Vertex* const ring = &Vertices_.at(0, i);
    // Component by component: whole-vector temporaries make the compiler bounce them through
    // the stack, and the mismatched reloads stall the stores.
    const float twice = r + r;
    for (int j = 0; j < F; ++j, ++index) {
      const float c = around[size_t(j)].cos, s = around[size_t(j)].sin;
      Vertex& v = ring[j];
      v.position.x = c * r, v.position.y = y, v.position.z = s * r;
      v.normal.x = c * twice, v.normal.y = y, v.normal.z = s * twice;
      v.index = index;
      if (p) p[index].x = c * r, p[index].y = y, p[index].z = s * r;
      if (n) n[index].x = c * twice, n[index].y = y, n[index].z = s * twice;
    }
  }
}

void MeshData::VerticesToPositionArray(std::vector<Vector3>& out) const {
  const std::vector<Vertex>& cells = Vertices_.cells();
  out.resize(cells.size());
  for (size_t k = 0; k < cells.size(); ++k) out[k] = cells[k].position;
}

void MeshData::VerticesToNormalsArray(std::vector<Vector3>& out) const {
  const std::vector<Vertex>& cells = Vertices_.cells();
  out.resize(cells.size());
  for (size_t k = 0; k < cells.size(); ++k) out[k] = cells[k].normal;
}

std::vector<Vector3> MeshData::VerticesToPositionArray() const {
  std::vector<Vector3> out;
  VerticesToPositionArray(out);
  return out;
}

std::vector<Vector3> MeshData::VerticesToNormalsArray() const {
  std::vector<Vector3> out;
  VerticesToNormalsArray(out);
  return out;
}

void MeshData::OnAfterDeserialize() {
  using plat::json::ReadError;
  if (_faces < 2) throw ReadError("member '_faces' must be at least 2, not " + std::to_string(_faces));
  if (_heightSegments < 2) {
    throw ReadError("member '_heightSegments' must be at least 2, not " + std::to_string(_heightSegments));
  }
  if (int64_t(_faces) * int64_t(_heightSegments) > kMaxGridVertices) {
    throw ReadError("members '_faces' and '_heightSegments' ask for a grid larger than " +
                    std::to_string(kMaxGridVertices) + " vertices");
  }
  const Limits& limits = Limits::Current();
  if (_faces > limits.maxMeshColumns) {
    throw ReadError("member '_faces' asks for " + std::to_string(_faces) + " columns, more than the " +
                    std::to_string(limits.maxMeshColumns) + " a pot may have");
  }
  if (_heightSegments > limits.maxMeshRings) {
    throw ReadError("member '_heightSegments' asks for " + std::to_string(_heightSegments) + " rings, more than the " +
                    std::to_string(limits.maxMeshRings) + " a pot may have");
  }
  if (!_radius || _radius->size() != size_t(_heightSegments)) {
    throw ReadError("member '_radius' has " + std::to_string(_radius ? _radius->size() : 0) +
                    " entries, but '_heightSegments' is " + std::to_string(_heightSegments));
  }
  Vertices_ = VertexGrid(_faces, _heightSegments);
  UpdateVertices();
}

}  // namespace Cobalune::Pottery

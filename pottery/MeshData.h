#pragma once
// The pot's profile — ring count, column count (the seam column counted twice), ring spacing
// and one radius per ring — and the vertex grid derived from it. The profile is all a mesh
// save file holds.
//
// A MeshData is replaced, not resized. The radius list may be shared between an old and a new
// MeshData of the same ring count, so writes through one are seen by the other.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/storage/JsonFields.h"
#include "pottery/Vertex.h"

namespace Cobalune::Pottery {

// Grid of Vertex, [faces][heightSegments]: element (j, i) is column j of ring i. Stored ring
// by ring, the order the mesh lists vertices in.
class VertexGrid {
 public:
  VertexGrid() = default;
  VertexGrid(int faces, int heightSegments)
      : faces_(faces), heightSegments_(heightSegments), cells_(size_t(faces) * size_t(heightSegments)) {}

  int GetLength(int dimension) const { return dimension == 0 ? faces_ : heightSegments_; }
  Vertex& at(int column, int ring) { return cells_[size_t(ring) * size_t(faces_) + size_t(column)]; }
  const Vertex& at(int column, int ring) const { return cells_[size_t(ring) * size_t(faces_) + size_t(column)]; }
  // Ring-major: entry i × F + j is column j of ring i.
  const std::vector<Vertex>& cells() const { return cells_; }
  bool empty() const { return cells_.empty(); }
  void Zero() { std::fill(cells_.begin(), cells_.end(), Vertex{}); }

 private:
  int faces_ = 0;
  int heightSegments_ = 0;
  std::vector<Vertex> cells_;
};

using RadiusList = std::shared_ptr<std::vector<float>>;

class MeshData {
 public:
  // All numbers zero, no radius list and no grid (what the reader starts from).
  MeshData() = default;
  // Throws std::out_of_range for fewer than 2 columns or rings. Every radius starts at 1.
  MeshData(int faces, int heightSegments, float height);
  // The same size check, without building anything.
  static void CheckCounts(int faces, int heightSegments);
  // A new profile of this size that takes `radius` (shared, not copied) and, when its size
  // fits, the storage of `recycled` for its grid (zeroed), so a resize allocates nothing.
  MeshData(int faces, int heightSegments, float height, RadiusList radius, VertexGrid&& recycled);
  VertexGrid TakeGrid() { return std::move(Vertices_); }

  const RadiusList& Radius() const { return _radius; }
  void SetRadius(RadiusList radius) { _radius = std::move(radius); }
  float Height() const { return _height; }
  void SetHeight(float height) { _height = height; }
  int32_t HeightSegments() const { return _heightSegments; }
  void SetHeightSegments(int32_t rings) { _heightSegments = rings; }
  int32_t Faces() const { return _faces; }
  void SetFaces(int32_t faces) { _faces = faces; }
  const VertexGrid& Vertices() const { return Vertices_; }

  // Recomputes every vertex from the profile. Throws std::out_of_range at the first ring
  // without a radius (the grid is then partly updated).
  void UpdateVertices() { UpdateVertices(nullptr, nullptr); }
  // The same, also writing the positions and normals as the flat lists below, in one pass
  // (the per-frame rebuild); the lists keep their capacity.
  void UpdateVertices(std::vector<plat::Vector3>* positions, std::vector<plat::Vector3>* normals);

  // Ring-major flat lists, entry i × F + j for ring i, column j; the entry equals the index.
  std::vector<plat::Vector3> VerticesToPositionArray() const;
  std::vector<plat::Vector3> VerticesToNormalsArray() const;
  // The same, into a list that keeps its capacity (the per-frame rebuild allocates nothing).
  void VerticesToPositionArray(std::vector<plat::Vector3>& out) const;
  void VerticesToNormalsArray(std::vector<plat::Vector3>& out) const;

  // Persisted form: exactly these four members, in this order.
  static constexpr auto JsonFields() {
    using plat::json::Field;
    return std::tuple{Field{"_radius", &MeshData::_radius}, Field{"_height", &MeshData::_height},
                      Field{"_heightSegments", &MeshData::_heightSegments}, Field{"_faces", &MeshData::_faces}};
  }
  void OnBeforeSerialize() {}
  // Checks what was read (against Limits::Current() too) and builds the grid, so a freshly
  // read profile is usable at once.
  void OnAfterDeserialize();

  // Largest grid a file may ask for; larger ones are refused as damaged.
  static constexpr int64_t kMaxGridVertices = 4'000'000;

 private:
  RadiusList _radius;
  float _height = 0;
  int32_t _heightSegments = 0;
  int32_t _faces = 0;
  VertexGrid Vertices_;
};

}  // namespace Cobalune::Pottery

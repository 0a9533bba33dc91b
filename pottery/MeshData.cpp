#include "pottery/MeshData.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "pottery/Limits.h"

namespace Cobalune::Pottery {

using plat::Vector3;

void MeshData::CheckCounts(int faces, int heightSegments) {
  if (faces < 2 || heightSegments < 2) {
    throw std::out_of_range("a pot needs at least 2 columns and 2 rings (asked for " + std::to_string(faces) + " columns, " +
                            std::to_string(heightSegments) + " rings)");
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
// Four lanes of floats or of 32-bit words (the compiler's vector extension: SSE on x86-64, NEON
// on ARM). Four columns at a time, every product is the same single multiply as one column at a
// time, so the mesh is the same bit for bit; a multiply by 1 keeps a ring's height as it is.
using Floats4 = float __attribute__((vector_size(16)));
using Words4 = uint32_t __attribute__((vector_size(16)));

static_assert(std::is_trivially_copyable_v<Vertex> && sizeof(Vertex) == 7 * sizeof(float),
              "a grid cell is seven words: position, normal, index");
static_assert(sizeof(Vector3) == 3 * sizeof(float));

Floats4 Load(const float* from) {
  Floats4 v;
  std::memcpy(&v, from, sizeof v);
  return v;
}

template <class Lanes>
void Store(char* to, const Lanes& v) {
  std::memcpy(to, &v, sizeof v);
}

// The index word of a cell goes in where its pattern and factor are both 0 (a product of +0).
void StoreWithIndex(char* to, const Floats4& product, const Words4& index) {
  Words4 bits;
  std::memcpy(&bits, &product, sizeof bits);
  Store(to, bits | index);
}

// Column j of F lies at angle j × 2π / (F − 1), all in single precision. The angles depend on
// F alone, so they are worked out once for the last column count asked for, laid out as the
// factors of what the rebuild writes: (cos, 1, sin) per column for the flat lists, and
// (cos, 1, sin, cos, 1, sin, 0) per column for the grid's cells.
struct ColumnPattern {
  int columns = -1;
  std::vector<float> flat;  // 3 per column
  std::vector<float> cell;  // 7 per column
};

const ColumnPattern& ColumnDirections(int F) {
  static ColumnPattern pattern;
  if (pattern.columns != F) {
    const size_t columns = size_t(std::max(F, 0));
    pattern.flat.resize(columns * 3);
    pattern.cell.resize(columns * 7);
    for (int j = 0; j < F; ++j) {
      const float step = 6.2831855f / float(F - 1);
      const float theta = float(j) * step;
      const float c = std::cos(theta), s = std::sin(theta);
      std::copy_n(std::array{c, 1.0f, s}.begin(), 3, &pattern.flat[size_t(j) * 3]);
      std::copy_n(std::array{c, 1.0f, s, c, 1.0f, s, 0.0f}.begin(), 7, &pattern.cell[size_t(j) * 7]);
    }
    pattern.columns = F;
  }
  return pattern;
}

// One ring of flat positions (out = radius) or normals (out = twice the radius): column j is
// (cos × out, y, sin × out). Four columns are twelve floats, three lanes of four.
void WriteFlatRing(const ColumnPattern& pattern, float out, float y, Vector3* ring) {
  const int F = pattern.columns;
  const Floats4 m0 = {out, y, out, out}, m1 = {y, out, out, y}, m2 = {out, out, y, out};
  char* to = reinterpret_cast<char*>(ring);
  const float* d = pattern.flat.data();
  int j = 0;
  for (; j + 4 <= F; j += 4, d += 12, to += 4 * sizeof(Vector3)) {
    Store(to, Load(d) * m0);
    Store(to + 16, Load(d + 4) * m1);
    Store(to + 32, Load(d + 8) * m2);
  }
  for (; j < F; ++j, d += 3) ring[j] = Vector3(d[0] * out, y, d[2] * out);
}

// One ring of grid cells (position, normal = twice the radius out, index). Four cells are
// twenty-eight words, seven lanes of four: the indices are words 6, 13, 20 and 27, added into
// lanes whose factor is 0.
void WriteCellRing(const ColumnPattern& pattern, float r, float y, int32_t first, Vertex* ring) {
  const int F = pattern.columns;
  const float t = r + r;
  const Floats4 m0 = {r, y, r, t}, m1 = {y, t, 0, r}, m2 = {y, r, t, y}, m3 = {t, 0, r, y}, m4 = {r, t, y, t}, m5 = {0, r, y, r},
                m6 = {t, y, t, 0};
  const uint32_t base = uint32_t(first);
  Words4 index1 = {0, 0, base, 0}, index3 = {0, base + 1, 0, 0}, index5 = {base + 2, 0, 0, 0}, index6 = {0, 0, 0, base + 3};
  const Words4 step1 = {0, 0, 4, 0}, step3 = {0, 4, 0, 0}, step5 = {4, 0, 0, 0}, step6 = {0, 0, 0, 4};
  char* to = reinterpret_cast<char*>(ring);
  const float* d = pattern.cell.data();
  int j = 0;
  for (; j + 4 <= F; j += 4, d += 28, to += 4 * sizeof(Vertex)) {
    Store(to, Load(d) * m0);
    StoreWithIndex(to + 16, Load(d + 4) * m1, index1);
    Store(to + 32, Load(d + 8) * m2);
    StoreWithIndex(to + 48, Load(d + 12) * m3, index3);
    Store(to + 64, Load(d + 16) * m4);
    StoreWithIndex(to + 80, Load(d + 20) * m5, index5);
    StoreWithIndex(to + 96, Load(d + 24) * m6, index6);
    index1 += step1, index3 += step3, index5 += step5, index6 += step6;
  }
  for (; j < F; ++j, d += 7) {
    Vertex& v = ring[j];
    v.position = Vector3(d[0] * r, y, d[2] * r);
    v.normal = Vector3(d[0] * t, y, d[2] * t);
    v.index = first + j;
  }
}
}  // namespace

void MeshData::UpdateVertices(std::vector<Vector3>* positions, std::vector<Vector3>* normals) {
  const int F = Vertices_.GetLength(0);
  const int H = Vertices_.GetLength(1);
  const size_t radii = _radius ? _radius->size() : 0;
  const ColumnPattern& around = ColumnDirections(F);
  const size_t count = size_t(F) * size_t(H);
  if (positions) positions->resize(count);
  if (normals) normals->resize(count);
  for (int i = 0; i < H; ++i) {
    if (size_t(i) >= radii) {
      throw std::out_of_range("ring " + std::to_string(i) + " has no radius (" + std::to_string(radii) + " radii)");
    }
    const float r = (*_radius)[size_t(i)];
    const float y = float(i) * _height;
    const size_t first = size_t(i) * size_t(F);
    WriteCellRing(around, r, y, int32_t(first), &Vertices_.at(0, i));
    if (positions) WriteFlatRing(around, r, y, positions->data() + first);
    if (normals) WriteFlatRing(around, r + r, y, normals->data() + first);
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
    throw ReadError("members '_faces' and '_heightSegments' ask for a grid larger than " + std::to_string(kMaxGridVertices) +
                    " vertices");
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
    throw ReadError("member '_radius' has " + std::to_string(_radius ? _radius->size() : 0) + " entries, but '_heightSegments' is " +
                    std::to_string(_heightSegments));
  }
  Vertices_ = VertexGrid(_faces, _heightSegments);
  UpdateVertices();
}

}  // namespace Cobalune::Pottery

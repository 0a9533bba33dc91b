#pragma once
// A triangle mesh. Setting data copies into buffers that keep their capacity, so a mesh
// refilled every frame with the same sizes allocates nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace plat {

class Mesh : public Object {
 public:
  void Clear();
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  void SetVertices(const std::vector<Vector3>& v) { Assign(vertices_, v); }
  void SetNormals(const std::vector<Vector3>& n) { Assign(normals_, n); }
  void SetUVs(const std::vector<Vector2>& uv) { Assign(uvs_, uv); }
  // Indices into the vertex list, three per triangle.
  void SetTriangles(const std::vector<int32_t>& t) { Assign(triangles_, t); }
  // Optional colour per vertex, multiplied in by the "Unlit" shader (particles); none: white.
  void SetColors(const std::vector<Color32>& c) { Assign(colors_, c); }

  // Direct access for code that fills a mesh every frame without a second copy.
  std::vector<Vector3>& EditVertices() { return Touch(vertices_); }
  std::vector<Vector3>& EditNormals() { return Touch(normals_); }
  std::vector<Vector2>& EditUVs() { return Touch(uvs_); }
  std::vector<int32_t>& EditTriangles() { return Touch(triangles_); }
  std::vector<Color32>& EditColors() { return Touch(colors_); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uvs_; }
  const std::vector<int32_t>& triangles() const { return triangles_; }
  const std::vector<Color32>& colors() const { return colors_; }
  size_t vertexCount() const { return vertices_.size(); }

  // Changes on every edit; the renderer re-uploads when it differs from what it drew.
  uint64_t version() const { return version_; }

 private:
  template <class V>
  std::vector<V>& Touch(std::vector<V>& buffer) {
    ++version_;
    return buffer;
  }
  template <class V>
  void Assign(std::vector<V>& into, const std::vector<V>& from) {
    into.assign(from.begin(), from.end());
    ++version_;
  }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<int32_t> triangles_;
  std::vector<Color32> colors_;
  uint64_t version_ = 1;
  bool dynamic_ = false;
};

// Simple shapes for scenery, centred on the origin.
namespace Shapes {
// Upright cylinder of radius 0.5 and height 1, with caps unless `open`.
std::shared_ptr<Mesh> Cylinder(int segments = 48, bool open = false);
// Axis-aligned unit cube.
std::shared_ptr<Mesh> Cube();
// Flat quad of 1 × 1 in the x-y plane facing −z (towards a default camera).
std::shared_ptr<Mesh> Quad();
std::shared_ptr<Mesh> Sphere(int segments = 24);
}  // namespace Shapes

}  // namespace plat

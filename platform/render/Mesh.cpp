/*
 * Empties a mesh's buffers and builds the stock shapes. Each shape function fills a Builder with
 * vertices and triangles that refer to them by index, then Finish copies the lists into a new
 * mesh. Vertices are repeated wherever normals or texture coordinates differ at one position, as
 * on cube edges, cap rims and the seam of a round shape.
 */
#include "platform/render/Mesh.h"

namespace plat {

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uvs_.clear();
  triangles_.clear();
  colors_.clear();
  ++version_;
}

namespace Shapes {

namespace {
// The v, n and uv lists grow together in Add, so one index addresses all three.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int32_t> t;

  int32_t Add(const Vector3& p, const Vector3& normal, const Vector2& texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return int32_t(v.size() - 1);
  }
  // Corners clockwise as seen from the side the face looks at.
  void Triangle(int32_t a, int32_t b, int32_t c) { t.insert(t.end(), {a, b, c}); }

  std::shared_ptr<Mesh> Finish(const char* name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUVs(uv);
    mesh->SetTriangles(t);
    return mesh;
  }
};
}  // namespace

std::shared_ptr<Mesh> Cylinder(int segments, bool open) {
  Builder b;
  for (int s = 0; s <= segments; ++s) {
    // The last column repeats the first position with u at 1 instead of 0, so the texture does not
    // run backwards across the final segment. With 48 segments that makes 49 columns and 98 side
    // vertices.
    const float u = float(s) / float(segments);
    const float angle = u * 2 * Mathf::PI;
    const Vector3 dir{std::cos(angle), 0, std::sin(angle)};
    b.Add(dir * 0.5f + Vector3{0, -0.5f, 0}, dir, {u, 0});
    b.Add(dir * 0.5f + Vector3{0, 0.5f, 0}, dir, {u, 1});
  }
  for (int s = 0; s < segments; ++s) {
    // Each column adds its bottom vertex, then its top one, so even indices are at the bottom and
    // odd ones at the top.
    const int32_t i = s * 2;
    b.Triangle(i, i + 1, i + 3);
    b.Triangle(i, i + 3, i + 2);
  }
  for (const float y : {0.5f, -0.5f}) {
    if (open) break;
    const Vector3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
    const int32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float angle = float(s) / float(segments) * 2 * Mathf::PI;
      b.Add({std::cos(angle) * 0.5f, y, std::sin(angle) * 0.5f}, normal,
            {0.5f + std::cos(angle) * 0.5f, 0.5f + std::sin(angle) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
      const int32_t a = centre + 1 + s;
      // The two caps are seen from opposite sides, so their winding is opposite as well.
      if (y > 0) {
        b.Triangle(centre, a + 1, a);
      } else {
        b.Triangle(centre, a, a + 1);
      }
    }
  }
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Cube() {
  Builder b;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& n : normals) {
    // Two axes spanning the face with u × v along n; the corners below run clockwise seen from
    // outside in the engine's left-handed frame.
    const Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : glm::normalize(glm::cross(Vector3{0, 1, 0}, n));
    // Both inputs are unit length and perpendicular, so v needs no normalising. For the top face n
    // is (0, 1, 0), u is (1, 0, 0) and v comes out as (0, 0, -1).
    const Vector3 v = glm::cross(n, u);
    const Vector3 c = n * 0.5f;
    const int32_t a = b.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
    b.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
    b.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
    b.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.Triangle(a, a + 2, a + 3);
    b.Triangle(a, a + 1, a + 2);
  }
  return b.Finish("Cube");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  const Vector3 n{0, 0, -1};
  b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Triangle(0, 3, 2);
  b.Triangle(0, 2, 1);
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Sphere(int segments) {
  Builder b;
  // Half as many rings as segments gives equal angular steps both ways: 24 segments make 12 rings,
  // each step 15 degrees.
  const int rings = segments / 2;
  for (int r = 0; r <= rings; ++r) {
    const float phi = float(r) / float(rings) * Mathf::PI;
    for (int s = 0; s <= segments; ++s) {
      const float theta = float(s) / float(segments) * 2 * Mathf::PI;
      const Vector3 dir{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
      b.Add(dir * 0.5f, dir, {float(s) / float(segments), float(r) / float(rings)});
    }
  }
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // A row holds segments + 1 vertices because of the repeated seam. With 24 segments, r = 1
      // and s = 0 give i = 25 and up = 50. Next to a pole, one triangle of each pair shrinks to
      // practically nothing.
      const int32_t i = r * (segments + 1) + s;
      const int32_t up = i + segments + 1;
      b.Triangle(i, up, up + 1);
      b.Triangle(i, up + 1, i + 1);
    }
  }
  return b.Finish("Sphere");
}

}  // namespace Shapes
}  // namespace plat

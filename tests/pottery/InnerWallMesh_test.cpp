#include "pottery/InnerWallMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "pottery/InnerWall.h"

using namespace plat;
using Cobalune::Pottery::InnerWall;
using Cobalune::Pottery::InnerWallMesh;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotteryGenerator;

namespace {

// A bellied pot of 50 columns and 20 rings.
MeshData Bellied(float spacing = 0.1f) {
  MeshData profile(50, 20, spacing);
  for (int i = 0; i < 20; ++i) (*profile.Radius())[size_t(i)] = 0.3f + 0.5f * std::sin(float(i) / 19 * 2.4f);
  profile.UpdateVertices();
  return profile;
}

float RadiusOf(const Vector3& p) { return std::sqrt(p.x * p.x + p.z * p.z); }

}  // namespace

TEST(InnerWallMesh, StartsOnTheOuterTopRingAndStaysInsideTheOuterWall) {
  const MeshData profile = Bellied();
  Mesh mesh;
  InnerWallMesh().Build(profile, mesh);
  const int F = 50, rows = InnerWallMesh::RowCount(20);
  ASSERT_EQ(mesh.vertexCount(), size_t(rows * F));
  EXPECT_EQ(mesh.triangles().size(), size_t((rows - 1) * (F - 1) * 6));
  EXPECT_EQ(mesh.uv().size(), mesh.vertexCount());
  EXPECT_EQ(mesh.colors().size(), mesh.vertexCount());
  // Row 0 is the outer wall's top ring, vertex for vertex: no gap at the rim.
  for (int j = 0; j < F; ++j) {
    const Vector3 outer = profile.Vertices().at(j, 19).position;
    const Vector3 rim = mesh.vertices()[size_t(j)];
    EXPECT_NEAR(glm::distance(outer, rim), 0.0f, 1e-5f) << j;
  }
  // The inner wall: a little inside the outer one at every ring below the top, and never
  // crossing it; the floor above the base.
  const std::vector<float>& radii = *profile.Radius();
  for (int i = 18; i >= 1; --i) {
    const size_t row = size_t(InnerWallMesh::kRimSegments + 19 - i);
    const Vector3 p = mesh.vertices()[row * F];
    EXPECT_NEAR(p.y, float(i) * 0.1f, 1e-5f) << i;
    EXPECT_NEAR(RadiusOf(p), radii[size_t(i)] - InnerWallMesh::Thickness(radii[size_t(i)]), 1e-5f) << i;
  }
  for (const Vector3& p : mesh.vertices()) EXPECT_GE(p.y, InnerWallMesh::kFloorHeight - 1e-6f);
  EXPECT_NEAR(RadiusOf(mesh.vertices().back()), 0.0f, 1e-6f) << "the floor reaches the axis";
  // The rim rises above the top ring, by half the wall's thickness.
  float highest = 0;
  for (const Vector3& p : mesh.vertices()) highest = std::max(highest, p.y);
  EXPECT_NEAR(highest, 1.9f + InnerWallMesh::Thickness(radii[19]) / 2, 1e-4f);
}

// Front faces are the ones the normals point out of: out over the rim, in down the wall, up on
// the floor; the inside is darker than the rim, and darkest on the floor.
TEST(InnerWallMesh, FacesPointWhereTheirNormalsDoAndDeeperIsDarker) {
  Mesh mesh;
  InnerWallMesh().Build(Bellied(), mesh);
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.triangles();
  int checked = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
    const Vector3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-7f) continue;  // the floor's centre: zero-area triangles
    const Vector3 normal = n[size_t(t[i])] + n[size_t(t[i + 1])] + n[size_t(t[i + 2])];
    EXPECT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
    ++checked;
  }
  EXPECT_GT(checked, int(t.size() / 3) * 9 / 10);
  for (const Vector3& normal : n) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
  const auto& colors = mesh.colors();
  EXPECT_EQ(colors.front().r, 255);
  EXPECT_LT(colors[size_t(InnerWallMesh::RowCount(20) / 2) * 50].r, colors.front().r);
  EXPECT_LT(colors.back().r, colors[size_t(InnerWallMesh::RowCount(20) / 2) * 50].r);
}

TEST(InnerWallMesh, AProfileWithoutRadiiEmptiesTheMeshAndAFreshOneRefillsIt) {
  Mesh mesh;
  InnerWallMesh builder;
  builder.Build(Bellied(), mesh);
  builder.Build(MeshData{}, mesh);
  EXPECT_EQ(mesh.vertexCount(), 0u);
  EXPECT_TRUE(mesh.triangles().empty());
  builder.Build(Bellied(0.2f), mesh);
  EXPECT_EQ(mesh.vertexCount(), size_t(InnerWallMesh::RowCount(20) * 50));
  EXPECT_FALSE(mesh.triangles().empty());
}

// The inside follows the pot in the same frame as the outside, and wears the pot's material,
// whichever material the pot wears now.
TEST(InnerWall, FollowsThePotsShapeAndMaterialInTheSameFrame) {
  World world;
  GameObject& pot = world.CreateGameObject("pot");
  pot.AddComponent<MeshFilter>();
  MeshRenderer& outside = pot.AddComponent<MeshRenderer>();
  outside.sharedMaterial = std::make_shared<Material>("Pottery");
  PotteryGenerator& generator = pot.AddComponent<PotteryGenerator>();
  GameObject& inside = world.CreateGameObject("inside", &pot.transform());
  inside.AddComponent<MeshFilter>();
  MeshRenderer& renderer = inside.AddComponent<MeshRenderer>();
  InnerWall& wall = inside.AddComponent<InnerWall>([&](InnerWall& w) { w.pottery = &generator; });
  world.StepFrame(0.02f);
  EXPECT_EQ(inside.GetComponent<MeshFilter>()->sharedMesh, wall.mesh());
  EXPECT_EQ(renderer.sharedMaterial, outside.sharedMaterial);

  (*generator.meshData.Radius())[19] = 0.8f;
  generator.SetHeight(0.15f);
  outside.sharedMaterial = std::make_shared<Material>("Pottery");
  world.StepFrame(0.02f);
  const Vector3 outerTop = generator.mesh()->vertices()[19 * 50];
  EXPECT_NEAR(glm::distance(wall.mesh()->vertices()[0], outerTop), 0.0f, 1e-5f);
  EXPECT_NEAR(outerTop.y, 19 * 0.15f, 1e-5f);
  EXPECT_EQ(renderer.sharedMaterial, outside.sharedMaterial);
}

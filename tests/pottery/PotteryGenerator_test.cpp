/*
 * Runs a pot component in a stepped world and checks the mesh it produces and what becomes of the
 * profile when a size changes. A frame step rebuilds the mesh from meshData and raises
 * OnPotteryChange, so tests edit the profile first and step before reading the mesh. Changing the
 * height or the face count keeps the shared radius list, while a new ring count replaces it with a
 * thin cylinder. A refused change must leave the profile as it was.
 */
#include "pottery/PotteryGenerator.h"

#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/physics/Physics.h"

using namespace plat;
using Cobalune::Pottery::PotteryGenerator;

namespace {

struct PotFixture : ::testing::Test {
  World world;
  // This initializer uses the world, so the world has to be declared above it.
  GameObject& pot = world.CreateGameObject("pot");
  PotteryGenerator* generator = nullptr;

  void SetUp() override {
    pot.AddComponent<MeshFilter>();
    pot.AddComponent<MeshRenderer>();
    pot.AddComponent<CapsuleCollider>();
    generator = &pot.AddComponent<PotteryGenerator>();
    // One frame runs here so that each test starts with a mesh already built from the default
    // profile.
    world.StepFrame(1.0f / 60);
  }
  const Mesh& mesh() const { return *pot.GetComponent<MeshFilter>()->sharedMesh; }
};

}  // namespace

TEST_F(PotFixture, StartsAsAThinCylinderOfFiftyColumnsAndTwentyRings) {
  EXPECT_EQ(generator->Faces(), 50);
  EXPECT_EQ(generator->HeightSegments(), 20);
  EXPECT_FLOAT_EQ(generator->Height(), 0.1f);
  for (const float r : *generator->meshData.Radius()) EXPECT_FLOAT_EQ(r, 0.1f);
  EXPECT_EQ(mesh().name(), "Procedural mesh");
  EXPECT_TRUE(mesh().isDynamic());
  EXPECT_EQ(mesh().vertexCount(), 1000u);
  // There are 49 gaps between columns and 19 between rings: 49 × 19 = 931 quads of 6 indices each.
  // No quad joins column 49 to column 0, because they already coincide.
  EXPECT_EQ(mesh().triangles().size(), 5586u);  // 931 quads, 1862 triangles
  const std::vector<int32_t> firstQuad(mesh().triangles().begin(), mesh().triangles().begin() + 6);
  // Vertex 50 is column 0 of ring 1, so the quad has corners 0, 50, 51 and 1, and its two
  // triangles share the diagonal from 0 to 51.
  EXPECT_EQ(firstQuad, (std::vector<int32_t>{0, 50, 51, 0, 51, 1}));
  EXPECT_FLOAT_EQ(mesh().uv()[49].x, 49.0f / 50.0f) << "the seam column never reaches u = 1";
  EXPECT_FLOAT_EQ(mesh().uv()[19 * 50].y, 19.0f / 20.0f) << "the top ring never reaches v = 1";
  EXPECT_EQ(mesh().normals()[0], Vector3(0.2f, 0, 0)) << "normals as the profile gives them";
}

TEST_F(PotFixture, EveryTriangleFacesAwayFromTheAxis) {
  const auto& v = mesh().vertices();
  const auto& t = mesh().triangles();
  for (size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
    // The triangle's centre with its height removed points straight away from the axis.
    const Vector3 outward = (a + b + c) / 3.0f * Vector3(1, 0, 1);
    // The cross product follows the winding order, so swapping two indices flips its sign and
    // fails here. A triangle without area gives 0 and fails too.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), outward), 0) << "triangle " << i / 3;
  }
}

TEST_F(PotFixture, TheMeshFollowsTheProfileEveryFrame) {
  int raised = 0;
  // The listener is added after the frame run in SetUp, so that one is not counted.
  generator->OnPotteryChange.Add([&] { ++raised; });
  (*generator->meshData.Radius())[0] = 0.5f;
  world.StepFrame(1.0f / 60);
  EXPECT_FLOAT_EQ(mesh().vertices()[0].x, 0.5f);
  world.StepFrame(1.0f / 60);
  // The second frame followed no edit and still raised the event: it goes out per frame, not per
  // change.
  EXPECT_EQ(raised, 2);
}

TEST_F(PotFixture, HeightKeepsTheShapeAndAnEqualValueDoesNothing) {
  const auto radii = generator->meshData.Radius();
  generator->meshData.SetFaces(7);  // a marker: a rebuilt profile would have 50 again
  generator->SetHeight(0.1f);
  EXPECT_EQ(generator->meshData.Faces(), 7);
  generator->meshData.SetFaces(50);

  generator->SetHeight(0.15f);
  EXPECT_FLOAT_EQ(generator->Height(), 0.15f);
  EXPECT_EQ(generator->meshData.Radius(), radii) << "the same radius list, shared";
}

TEST_F(PotFixture, FacesKeepsTheShapeAndHeightSegmentsFlattensIt) {
  for (float& r : *generator->meshData.Radius()) r = 0.5f;
  const auto radii = generator->meshData.Radius();
  generator->SetFaces(12);
  EXPECT_EQ(generator->meshData.Radius(), radii);
  EXPECT_EQ(generator->Faces(), 12);

  generator->SetHeightSegments(8);
  ASSERT_EQ(generator->meshData.Radius()->size(), 8u);
  for (const float r : *generator->meshData.Radius()) EXPECT_FLOAT_EQ(r, 0.1f);
  world.StepFrame(1.0f / 60);
  // The 12 faces set earlier survive the new ring count, which gives 96 vertices.
  EXPECT_EQ(mesh().vertexCount(), 12u * 8u);
}

TEST_F(PotFixture, FacesOfOneFailsAndKeepsTheProfile) {
  const auto radii = generator->meshData.Radius();
  // The count must be refused before the profile is touched, as the same radius list has to be in
  // place afterwards.
  EXPECT_THROW(generator->SetFaces(1), std::out_of_range);
  EXPECT_EQ(generator->Faces(), 50);
  EXPECT_EQ(generator->meshData.Radius(), radii);
  world.StepFrame(1.0f / 60);
  EXPECT_EQ(mesh().vertexCount(), 1000u) << "the mesh still shows the kept profile";
  // If the generator had kept the refused 1, this otherwise valid change would rebuild with it and
  // throw as well.
  generator->SetHeight(0.12f);  // the refused count is not held against later changes
  EXPECT_EQ(generator->Faces(), 50);
  EXPECT_EQ(generator->meshData.Radius(), radii);
  generator->SetFaces(30);
  EXPECT_EQ(generator->Faces(), 30);
}

// A loaded shape is handed over by replacing the profile; the next change must start from it,
// not from the counts the generator last built.
TEST_F(PotFixture, EachChangeStartsFromTheProfileHandedOverWhateverItsSize) {
  // 120 by 80 differs from the 50 by 20 built in SetUp, so a change that started from remembered
  // counts would show at once.
  Cobalune::Pottery::MeshData big(120, 80, 0.05f);
  for (float& r : *big.Radius()) r = 0.4f;
  generator->meshData = std::move(big);
  // The list is fetched after the move, so it is the one the generator now works on.
  const auto radii = generator->meshData.Radius();

  generator->SetHeight(0.07f);  // the first stretch
  EXPECT_EQ(generator->Faces(), 120);
  EXPECT_EQ(generator->HeightSegments(), 80);
  EXPECT_FLOAT_EQ(generator->Height(), 0.07f);
  EXPECT_EQ(generator->meshData.Radius(), radii) << "the loaded shape, not a thin cylinder";
  EXPECT_FLOAT_EQ(radii->front(), 0.4f);

  generator->SetFaces(30);
  EXPECT_EQ(generator->HeightSegments(), 80);
  EXPECT_EQ(generator->meshData.Radius(), radii);
  world.StepFrame(1.0f / 60);
  EXPECT_EQ(mesh().vertexCount(), 30u * 80u);

  generator->SetHeightSegments(40);  // a new ring count still starts a thin cylinder
  EXPECT_EQ(generator->Faces(), 30);
  EXPECT_FLOAT_EQ(generator->Height(), 0.07f);
  for (const float r : *generator->meshData.Radius()) EXPECT_FLOAT_EQ(r, 0.1f);
}

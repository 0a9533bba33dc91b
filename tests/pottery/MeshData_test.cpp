#include "platform/storage/Json.h"
#include "pottery/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>

using Cobalune::Pottery::MeshData;

TEST(MeshData, DefaultPotGrid) {
  MeshData data(50, 20, 0.1f);
  ASSERT_EQ(data.Radius()->size(), 20u);
  for (const float r : *data.Radius()) EXPECT_EQ(r, 1.0f);
  data.UpdateVertices();
  const auto positions = data.VerticesToPositionArray();
  ASSERT_EQ(positions.size(), 1000u);
  EXPECT_EQ(positions[0], plat::Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(positions[49].x, std::cos(6.2831855f));
  EXPECT_NEAR(positions[49].z, 0.0f, 1e-6f) << "the seam column lies on column 0";
  EXPECT_FLOAT_EQ(positions[999].y, 19 * 0.1f);
  for (int i = 0; i < 20; ++i) {
    for (int j = 0; j < 50; ++j) EXPECT_EQ(data.Vertices().at(j, i).index, i * 50 + j);
  }
}

TEST(MeshData, NormalsAreTwiceTheRadiusOutAndTheRingHeightUp) {
  MeshData data(8, 5, 0.25f);
  (*data.Radius())[3] = 0.5f;
  data.UpdateVertices();
  const auto normals = data.VerticesToNormalsArray();
  EXPECT_EQ(normals[0], plat::Vector3(2, 0, 0)) << "ring 0's normal is horizontal";
  const plat::Vector3 n = normals[3 * 8 + 0];
  EXPECT_FLOAT_EQ(n.x, 1.0f);
  EXPECT_FLOAT_EQ(n.y, 3 * 0.25f);
}

TEST(MeshData, TwoColumnsCoincide) {
  MeshData data(2, 3, 0.1f);
  data.UpdateVertices();
  const auto p = data.VerticesToPositionArray();
  for (int ring = 0; ring < 3; ++ring) {
    EXPECT_NEAR(glm::distance(p[ring * 2], p[ring * 2 + 1]), 0.0f, 1e-6f);
  }
}

TEST(MeshData, RefusesFewerThanTwoColumnsOrRings) {
  EXPECT_THROW(MeshData(1, 20, 0.1f), std::out_of_range);
  EXPECT_THROW(MeshData(50, 1, 0.1f), std::out_of_range);
}

TEST(MeshData, PropertiesChangeOnlyTheirField) {
  MeshData data(50, 20, 0.1f);
  data.SetFaces(10);
  data.SetHeightSegments(4);
  EXPECT_EQ(data.Vertices().GetLength(0), 50);
  EXPECT_EQ(data.Vertices().GetLength(1), 20);
  EXPECT_EQ(data.Radius()->size(), 20u);
}

TEST(MeshData, UpdateWithTooFewRadiiFailsAtTheFirstMissingRing) {
  MeshData data(4, 3, 0.1f);
  data.SetRadius(std::make_shared<std::vector<float>>(2, 0.5f));
  EXPECT_THROW(data.UpdateVertices(), std::out_of_range);
  EXPECT_FLOAT_EQ(data.Vertices().at(0, 1).position.x, 0.5f) << "rings before the missing one are updated";
}

TEST(MeshDataJson, WritesTheFourMembersInOrderWithShortFloats) {
  MeshData data(3, 2, 0.1f);
  (*data.Radius())[1] = 0.25f;
  EXPECT_EQ(plat::json::Write(data), R"({"_radius":[1.0,0.25],"_height":0.1,"_heightSegments":2,"_faces":3})");
}

TEST(MeshDataJson, RoundTripKeepsTheProfileAndRebuildsTheGrid) {
  MeshData data(12, 6, 0.137f);
  for (int i = 0; i < 6; ++i) (*data.Radius())[size_t(i)] = 0.11f + 0.1234567f * float(i);
  data.UpdateVertices();
  std::string error;
  const auto back = plat::json::Read<MeshData>(plat::json::Write(data), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back->Radius(), *data.Radius());
  EXPECT_EQ(back->Height(), data.Height());
  EXPECT_EQ(back->Faces(), 12);
  EXPECT_EQ(back->HeightSegments(), 6);
  EXPECT_EQ(back->VerticesToPositionArray(), data.VerticesToPositionArray());
}

TEST(MeshDataJson, DamagedDocumentsFailNamingTheMember) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  const Case cases[] = {
      {R"({"_height":0.1,"_heightSegments":2,"_faces":3})", "'_radius' is missing"},
      {R"({"_radius":[1,1],"_heightSegments":2,"_faces":3})", "'_height' is missing"},
      {R"({"_radius":[1,1],"_height":0.1,"_faces":3})", "'_heightSegments' is missing"},
      {R"({"_radius":[1,1],"_height":0.1,"_heightSegments":2})", "'_faces' is missing"},
      {R"({"_radius":[1,1,1],"_height":0.1,"_heightSegments":2,"_faces":3})", "'_radius' has 3 entries"},
      {R"({"_radius":[1,"x"],"_height":0.1,"_heightSegments":2,"_faces":3})", "'_radius' is not a number"},
      {R"({"_radius":[1,1],"_height":1e300,"_heightSegments":2,"_faces":3})", "'_height' is out of range"},
      {R"({"_radius":[1,1],"_height":0.1,"_heightSegments":2.5,"_faces":3})", "'_heightSegments' is not an integer"},
      {R"({"_radius":[1,1],"_height":0.1,"_heightSegments":2,"_faces":-4})", "'_faces' must be at least 2"},
      {R"({"_radius":[1,1],"_height":0.1,"_heightSegments":2,"_faces":99999999})", "larger than"},
      {R"({"_radius":[1,1],)", "invalid JSON"},
      {R"([1,2])", "not a JSON object"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(plat::json::Read<MeshData>(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " gave: " << error;
  }
}

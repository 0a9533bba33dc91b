/*
 * Checks a pot's vertex grid, built from a column count, a ring spacing and a list of ring radii,
 * together with its JSON form. Tests change radii through the shared list that Radius() returns
 * and then call UpdateVertices, because an edit reaches positions and normals only on a rebuild.
 * Results are read back as cells addressed by column and ring, or as flat lists that run ring
 * after ring. The JSON tests write a profile, read it back, and check that damaged text is refused
 * with an error naming the cause.
 */
#include "pottery/MeshData.h"
#include "platform/storage/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

using Cobalune::Pottery::MeshData;

TEST(MeshData, DefaultPotGrid) {
  MeshData data(50, 20, 0.1f);
  ASSERT_EQ(data.Radius()->size(), 20u);
  for (const float r : *data.Radius()) EXPECT_EQ(r, 1.0f);
  data.UpdateVertices();
  const auto positions = data.VerticesToPositionArray();
  ASSERT_EQ(positions.size(), 1000u);
  EXPECT_EQ(positions[0], plat::Vector3(1, 0, 0));
  // Columns stand 2π / 49 apart, so column 49 completes the turn and repeats column 0. The float
  // value of 2π is slightly off, which leaves a tiny sine and is why z is compared with a
  // tolerance.
  EXPECT_FLOAT_EQ(positions[49].x, std::cos(6.2831855f));
  EXPECT_NEAR(positions[49].z, 0.0f, 1e-6f) << "the seam column lies on column 0";
  EXPECT_FLOAT_EQ(positions[999].y, 19 * 0.1f);
  for (int i = 0; i < 20; ++i) {
    // at() takes the column first, while the flat index counts ring by ring: column 3 of ring 2
    // has index 2 × 50 + 3 = 103.
    for (int j = 0; j < 50; ++j) EXPECT_EQ(data.Vertices().at(j, i).index, i * 50 + j);
  }
}

// A normal is the position with its radius doubled, so it is not of unit length. Ring 3 with
// radius 0.5 gives x = 2 × 0.5 = 1 and y = 3 × 0.25 = 0.75; ring 0 has height 0 and so no upward
// part.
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

// Two is the smallest column count accepted. The step is then 2π / (2 − 1), a full turn, which
// puts column 1 back on column 0.
TEST(MeshData, TwoColumnsCoincide) {
  MeshData data(2, 3, 0.1f);
  data.UpdateVertices();
  const auto p = data.VerticesToPositionArray();
  for (size_t ring = 0; ring < 3; ++ring) {
    EXPECT_NEAR(glm::distance(p[ring * 2], p[ring * 2 + 1]), 0.0f, 1e-6f);
  }
}

// One column would make the angle step 2π / (F − 1) divide by zero, and one ring leaves no second
// ring to span a surface to.
TEST(MeshData, RefusesFewerThanTwoColumnsOrRings) {
  EXPECT_THROW(MeshData(1, 20, 0.1f), std::out_of_range);
  EXPECT_THROW(MeshData(50, 1, 0.1f), std::out_of_range);
}

// The setters change a number and resize neither the grid nor the radius list. After them the
// counts no longer describe the stored vertices, so a real change of size needs a newly built
// MeshData.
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
  // Two radii for three rings: rings 0 and 1 are rewritten before ring 2 throws. A failed update
  // therefore leaves the grid partly new.
  data.SetRadius(std::make_shared<std::vector<float>>(2, 0.5f));
  EXPECT_THROW(data.UpdateVertices(), std::out_of_range);
  EXPECT_FLOAT_EQ(data.Vertices().at(0, 1).position.x, 0.5f) << "rings before the missing one are updated";
}

// The rebuild's grid and flat lists, word for word, against the formula written out one vertex
// at a time: column j at angle j × (2π / (F − 1)), position (cos × r, i × height, sin × r),
// normal the same with twice the radius, index i × F + j. Column counts with and without a
// partial group of four; radii zero, negative, tiny and large; a negative spacing.
TEST(MeshData, RebuildMatchesTheFormulaBitForBit) {
  struct Case {
    int faces, rings;
    float height;
  };
  const Case cases[] = {{2, 2, 0.1f}, {3, 4, 0.137f}, {4, 3, 0.25f}, {5, 5, -0.1f}, {7, 3, 0.1f}, {50, 20, 0.1f}, {51, 6, 0.03f}};
  // Radii are dealt out by ring number modulo 8, so only the 20-ring case reaches the last two.
  // 3.4e37 is large, yet its double still fits in a float.
  const float radii[] = {0.1f, 1.0f, 0.0f, -0.0f, -0.7f, 1e-30f, 3.4e37f, 0.123456789f};
  // Comparing bit patterns tells 0.0 from -0.0, which == treats as equal, and catches a difference
  // in the last digit.
  const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  const auto same = [&](const plat::Vector3& a, float x, float y, float z) {
    return bits(a.x) == bits(x) && bits(a.y) == bits(y) && bits(a.z) == bits(z);
  };
  for (const Case& c : cases) {
    MeshData data(c.faces, c.rings, c.height);
    for (int i = 0; i < c.rings; ++i) (*data.Radius())[size_t(i)] = radii[size_t(i) % std::size(radii)];
    std::vector<plat::Vector3> positions(3), normals;  // a list of another size is resized
    data.UpdateVertices(&positions, &normals);
    ASSERT_EQ(positions.size(), size_t(c.faces * c.rings));
    ASSERT_EQ(normals.size(), positions.size());
    // The expected values must round as the rebuild does, so the angle is j × step; adding the
    // step column by column would gather different rounding errors.
    const float step = 6.2831855f / float(c.faces - 1);
    for (int i = 0; i < c.rings; ++i) {
      // Adding r to itself is exact here, so the doubled radius brings no rounding of its own.
      const float r = (*data.Radius())[size_t(i)], twice = r + r, y = float(i) * c.height;
      for (int j = 0; j < c.faces; ++j) {
        const float theta = float(j) * step, cos = std::cos(theta), sin = std::sin(theta);
        const size_t k = size_t(i) * size_t(c.faces) + size_t(j);
        const auto& cell = data.Vertices().at(j, i);
        const std::string where = std::to_string(c.faces) + "x" + std::to_string(c.rings) + " column " + std::to_string(j) + " ring " +
                                  std::to_string(i);
        EXPECT_TRUE(same(cell.position, cos * r, y, sin * r)) << where;
        EXPECT_TRUE(same(cell.normal, cos * twice, y, sin * twice)) << where;
        EXPECT_EQ(cell.index, int32_t(k)) << where;
        EXPECT_TRUE(same(positions[k], cos * r, y, sin * r)) << where;
        EXPECT_TRUE(same(normals[k], cos * twice, y, sin * twice)) << where;
      }
    }
  }
}

TEST(MeshDataJson, WritesTheFourMembersInOrderWithShortFloats) {
  MeshData data(3, 2, 0.1f);
  (*data.Radius())[1] = 0.25f;
  // The whole text is compared, which fixes member order and spacing as well. 0.1f is written as
  // 0.1, not as the longer decimal it really holds, and vertices are left out because they can be
  // rebuilt.
  EXPECT_EQ(plat::json::Write(data), R"({"_radius":[1.0,0.25],"_height":0.1,"_heightSegments":2,"_faces":3})");
}

TEST(MeshDataJson, RoundTripKeepsTheProfileAndRebuildsTheGrid) {
  MeshData data(12, 6, 0.137f);
  for (int i = 0; i < 6; ++i) (*data.Radius())[size_t(i)] = 0.11f + 0.1234567f * float(i);
  data.UpdateVertices();
  std::string error;
  const auto back = plat::json::Read<MeshData>(plat::json::Write(data), error);
  ASSERT_TRUE(back) << error;
  // Exact equality is intended: the short decimal text must still parse to the same float.
  EXPECT_EQ(*back->Radius(), *data.Radius());
  EXPECT_EQ(back->Height(), data.Height());
  EXPECT_EQ(back->Faces(), 12);
  EXPECT_EQ(back->HeightSegments(), 6);
  // The copy is never updated here, so reading a document must itself rebuild the grid.
  EXPECT_EQ(back->VerticesToPositionArray(), data.VerticesToPositionArray());
}

TEST(MeshDataJson, DamagedDocumentsFailNamingTheMember) {
  struct Case {
    const char* text;
    const char* mentions;
  };
  // Each row breaks one thing and gives a fragment the error must contain, so the wording around
  // it may change. 1e300 is a valid JSON number that no float can hold, and the last row is valid
  // JSON of the wrong kind.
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
    // A refused document yields no value, and the reason comes back through error.
    EXPECT_FALSE(plat::json::Read<MeshData>(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " gave: " << error;
  }
}

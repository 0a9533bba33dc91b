#include "exports/PrintSolid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

#include "tests/exports/ExportShapes.h"

using namespace Cobalune::Pottery;
using namespace Cobalune::Pottery::Exports;

namespace {

struct ShapeCase {
  const char* name;
  MeshData profile;
  PrintSize size;
};

std::vector<ShapeCase> Shapes() {
  return {
      {"starting cylinder", ExportShapes::StartingCylinder(), {}},
      {"belly and neck", ExportShapes::ShapedPot(), {}},
      {"neck thinner than two walls", ExportShapes::NarrowNeckPot(), {120, ExportShapes::kNarrowNeckWallMm}},
      {"sharp belly, thick wall",
       ExportShapes::Shaped(40, 30, [](float t) { return std::abs(t - 0.5f) < 0.02f ? 1.0f : 0.3f; }),
       {120, 12}},
      {"jagged", ExportShapes::Shaped(48, 60, [](float t) { return 0.5f + 0.3f * float(int(t * 59) % 2); }), {90, 4}},
      {"rim thinner than two walls", ExportShapes::Shaped(36, 10, [](float t) { return 0.6f - 0.55f * t; }), {120, 5}},
      {"wall thicker than the pot is tall", ExportShapes::StartingCylinder(), {10, 10}},
  };
}

bool Crossing(const ProfilePoint& a0, const ProfilePoint& a1, const ProfilePoint& b0, const ProfilePoint& b1) {
  const auto side = [](const ProfilePoint& p, const ProfilePoint& q, const ProfilePoint& x) {
    return (q.r - p.r) * (x.y - p.y) - (q.y - p.y) * (x.r - p.r);
  };
  return side(a0, a1, b0) * side(a0, a1, b1) < 0 && side(b0, b1, a0) * side(b0, b1, a1) < 0;
}

// The closed outline the section makes with the axis crosses itself nowhere.
void ExpectSimple(const std::vector<ProfilePoint>& section) {
  std::vector<ProfilePoint> loop = section;
  loop.push_back(section.front());  // back down the axis
  const size_t edges = loop.size() - 1;
  for (size_t a = 0; a < edges; ++a) {
    for (size_t b = a + 2; b < edges; ++b) {
      if (a == 0 && b == edges - 1) continue;  // neighbours across the closing edge
      ASSERT_FALSE(Crossing(loop[a], loop[a + 1], loop[b], loop[b + 1])) << "edges " << a << " and " << b << " cross";
    }
  }
}

// Every edge is met by exactly two triangles, once in each direction (a closed surface, wound
// the same way throughout), no triangle has two corners in one place and no two vertices share
// a position: what a slicer or admesh asks of a solid.
void ExpectClosedAndConsistent(const Solid& solid) {
  std::set<std::array<float, 3>> places(solid.vertices.begin(), solid.vertices.end());
  EXPECT_EQ(places.size(), solid.vertices.size()) << "two vertices in one place";
  std::map<std::pair<uint32_t, uint32_t>, int> directed;
  for (const std::array<uint32_t, 3>& t : solid.triangles) {
    ASSERT_TRUE(t[0] != t[1] && t[1] != t[2] && t[0] != t[2]) << "a degenerate triangle";
    for (int k = 0; k < 3; ++k) ++directed[{t[size_t(k)], t[size_t((k + 1) % 3)]}];
  }
  for (const auto& [edge, count] : directed) {
    ASSERT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " is used twice the same way";
    ASSERT_EQ(directed.count({edge.second, edge.first}), 1u) << "edge " << edge.first << "-" << edge.second << " is open";
  }
}

}  // namespace

TEST(PrintSolid, EveryShapeMakesOneClosedOutwardSolidOfTheSectionsVolume) {
  for (const ShapeCase& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const std::vector<ProfilePoint> outer = ProfileCurve(shape.profile, ScaleToHeight(shape.profile, shape.size.heightMm));
    const std::vector<ProfilePoint> section = CrossSection(outer, shape.size.wallMm);
    ASSERT_GE(section.size(), 4u);
    EXPECT_EQ(section.front().r, 0);
    EXPECT_EQ(section.back().r, 0);
    for (size_t k = 1; k + 1 < section.size(); ++k) EXPECT_GT(section[k].r, 0) << "point " << k;
    for (const ProfilePoint& p : section) {
      ASSERT_TRUE(p.y >= 0 && p.y <= shape.size.heightMm) << "the solid stands as tall as asked, not taller: " << p.y;
    }
    ExpectSimple(section);

    const Solid solid = PrintableSolid(shape.profile, shape.size);
    ExpectClosedAndConsistent(solid);
    // A polygon of n sides has n sin(2π/n) / 2π of its circle's area, so the mesh holds that
    // much of the turned section, exactly; positive, as the triangles face out.
    const int n = SidesOf(shape.profile);
    const double polygon = n * std::sin(2 * std::numbers::pi / n) / (2 * std::numbers::pi);
    EXPECT_NEAR(EnclosedVolume(solid) / (RevolvedVolume(section) * polygon), 1.0, 1e-5);
  }
}

TEST(PrintSolid, ACylindersSolidIsItsWallsAndFloor) {
  const MeshData cylinder = ExportShapes::StartingCylinder();  // radius 0.1, 1.9 tall
  const double radius = 0.1 * 120 / 1.9, height = 120, wall = 3;
  const std::vector<ProfilePoint> section = CrossSection(ProfileCurve(cylinder, ScaleToHeight(cylinder, height)), wall);
  const double expected = std::numbers::pi * (radius * radius * height - (radius - wall) * (radius - wall) * (height - wall));
  EXPECT_NEAR(RevolvedVolume(section) / expected, 1.0, 1e-6);
  // The foot's centre, 20 rings up the outer wall, 19 down the inner one (the 20th lies below
  // the floor), where the inner wall meets the floor, and the floor's centre.
  ASSERT_EQ(section.size(), 1 + 20 + 19 + 2u);
  const ProfilePoint& rimInside = section[21];
  EXPECT_NEAR(rimInside.r, radius - wall, 1e-9);
  EXPECT_NEAR(rimInside.y, height, 1e-9);
  const ProfilePoint& floorEdge = section[section.size() - 2];
  EXPECT_NEAR(floorEdge.r, radius - wall, 1e-9);
  EXPECT_NEAR(floorEdge.y, wall, 1e-9) << "the floor is as thick as the wall";
  EXPECT_NEAR(section.back().y, wall, 1e-9);
}

TEST(PrintSolid, WhereTheClayIsThinnerThanTwoWallsItIsSolidFromThereDown) {
  const MeshData pot = ExportShapes::NarrowNeckPot();
  const double scale = ScaleToHeight(pot, 120);
  const std::vector<ProfilePoint> outer = ProfileCurve(pot, scale);
  const std::vector<ProfilePoint> section = CrossSection(outer, ExportShapes::kNarrowNeckWallMm);
  // The hollow of the mouth ends on the axis at the neck, which lies at 0.65 to 0.79 of the
  // height; no floor and no hollow in the belly below it.
  EXPECT_EQ(section.back().r, 0);
  EXPECT_GT(section.back().y, 0.6 * 120);
  EXPECT_LT(section.back().y, 0.85 * 120);
  for (size_t k = outer.size() + 1; k < section.size(); ++k) EXPECT_GT(section[k].y, 0.6 * 120) << "point " << k;

  // A rim thinner than two walls closes the top: a solid block.
  const MeshData narrowRim = ExportShapes::Shaped(36, 10, [](float) { return 0.02f; });
  const std::vector<ProfilePoint> closed = CrossSection(ProfileCurve(narrowRim, ScaleToHeight(narrowRim, 120)), 3);
  ASSERT_EQ(closed.size(), size_t(narrowRim.HeightSegments()) + 2);
  EXPECT_NEAR(closed.back().y, 120, 1e-9);
}

TEST(PrintSolid, RefusesProfilesAndSizesNoSolidCanBeMadeOf) {
  struct Case {
    const char* name;
    MeshData profile;
    const char* mentions;
  };
  const auto with = [](MeshData profile, const std::function<void(MeshData&)>& change) {
    change(profile);
    return profile;
  };
  const Case cases[] = {
      {"three columns", MeshData(3, 5, 0.1f), "at least 4"},
      {"no spacing", with(MeshData(8, 5, 0.1f), [](MeshData& p) { p.SetHeight(0); }), "spacing"},
      {"spacing NaN", with(MeshData(8, 5, 0.1f), [](MeshData& p) { p.SetHeight(std::nanf("")); }), "spacing"},
      {"negative radius", with(MeshData(8, 5, 0.1f), [](MeshData& p) { (*p.Radius())[2] = -1; }), "ring 2"},
      {"zero radius", with(MeshData(8, 5, 0.1f), [](MeshData& p) { (*p.Radius())[4] = 0; }), "ring 4"},
      {"infinite radius", with(MeshData(8, 5, 0.1f), [](MeshData& p) { (*p.Radius())[0] = std::numeric_limits<float>::infinity(); }),
       "ring 0"},
      {"radii missing", with(MeshData(8, 5, 0.1f), [](MeshData& p) { p.Radius()->pop_back(); }), "4 radii"},
      {"no radius list", with(MeshData(8, 5, 0.1f), [](MeshData& p) { p.SetRadius(nullptr); }), "0 radii"},
      {"grid too large", with(MeshData(8, 5, 0.1f), [](MeshData& p) { p.SetFaces(4'000'000); }), "larger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> problem = ProfileProblem(c.profile);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.mentions), std::string::npos) << *problem;
  }
  EXPECT_FALSE(ProfileProblem(ExportShapes::StartingCylinder()).has_value());

  const PrintSize refused[] = {{0, 3},   {-120, 3}, {5000, 3},  {std::nanf(""), 3},
                               {120, 0}, {120, -3}, {120, 200}, {120, std::nanf("")}};
  for (const PrintSize& size : refused) EXPECT_TRUE(PrintSizeProblem(size).has_value()) << size.heightMm << " " << size.wallMm;
  EXPECT_FALSE(PrintSizeProblem(PrintSize{}).has_value());
}

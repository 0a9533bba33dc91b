/*
 * Writes pots out as STL and checks both the file on success and what is left behind on failure.
 * Each test works in its own TempDataFolder, hands WriteStl a PotToExport and a PrintSize, and
 * looks at the returned bool, the error text and the folder's contents. The good file is read back
 * by ExportChecks and compared with the solid that PrintableSolid builds from the same profile and
 * size. The failing writes must name their reason and add no entry to the folder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "exports/PotExport.h"
#include "exports/PrintSolid.h"
#include "tests/FullDisk.h"
#include "tests/TempDataFolder.h"
#include "tests/exports/ExportChecks.h"
#include "tests/exports/ExportShapes.h"

using namespace Cobalune::Pottery;
using namespace Cobalune::Pottery::Exports;

namespace {
// Counts whatever lies in the folder, under whatever name, so a stray temporary file shows up as
// well as a wrongly written pot.stl.
size_t EntriesIn(const std::filesystem::path& folder) {
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  return entries;
}
}  // namespace

TEST(StlWriter, WritesTheSolidAsBinaryFacetsInMillimetresFacingOut) {
  const TempDataFolder folder;
  const PotToExport pot{ExportShapes::PlainRecord("pot_print"), ExportShapes::ShapedPot()};
  const PrintSize size{80, 2};
  std::string error;
  ASSERT_TRUE(WriteStl(pot, size, folder / "pot.stl", &error)) << error;
  const std::optional<ExportChecks::Stl> stl = ExportChecks::ReadStl(folder / "pot.stl");
  ASSERT_TRUE(stl.has_value()) << "a binary STL whose size matches its facet count";
  EXPECT_NE(stl->header.rfind("solid", 0), 0u) << "a header starting with \"solid\" reads as the text form";
  EXPECT_NE(stl->header.find("pot_print"), std::string::npos) << stl->header;

  // Built again from the same profile and size, this solid is the measure for the file's facet
  // count and volume.
  const Solid solid = PrintableSolid(pot.profile, size);
  ASSERT_EQ(stl->facets.size(), solid.triangles.size());
  float lowest = 1e9f, highest = -1e9f;
  for (const ExportChecks::Facet& facet : stl->facets) {
    const auto& [a, b, c] = facet.corners;
    // The two edges from the first corner, whose cross product is n. Corners (0,0,0), (1,0,0),
    // (0,1,0) give n = (0,0,1): counter-clockwise corners point the normal at the viewer. The
    // differences are taken in double, so small facets lose less precision.
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    // The length of the cross product is twice the facet's area. Dividing by it turns dot into a
    // cosine; a facet with no area would give NaN, which fails the check below.
    const double area2 = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double dot = (n[0] * facet.normal[0] + n[1] * facet.normal[1] + n[2] * facet.normal[2]) / area2;
    ASSERT_NEAR(std::hypot(facet.normal[0], facet.normal[1], facet.normal[2]), 1.0, 1e-6) << "a unit normal";
    ASSERT_GT(dot, 0.99999) << "the normal is the one the corners' winding gives";
    for (const auto& corner : facet.corners) lowest = std::min(lowest, corner[1]), highest = std::max(highest, corner[1]);
  }
  // Corner index 1 is the height, so the pot must rest exactly on zero.
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_NEAR(highest, 80.0f, 1e-4f) << "the pot stands as tall as asked, in millimetres";
  // The volume is signed by the winding, so a solid turned inside out would come out negative.
  EXPECT_GT(ExportChecks::VolumeOf(*stl), 0) << "wound to face out";
  EXPECT_NEAR(ExportChecks::VolumeOf(*stl) / EnclosedVolume(solid), 1.0, 1e-9);
}

TEST(StlWriter, RefusesWithTheReasonAndWritesNothing) {
  const TempDataFolder folder;
  struct Case {
    const char* name;
    PotToExport pot;
    PrintSize size;
    const char* mentions;
  };
  // A cylinder that is sound but for one ring, so the message must point at that very ring.
  PotToExport bent{ExportShapes::PlainRecord("pot_bent"), ExportShapes::StartingCylinder()};
  (*bent.profile.Radius())[3] = -0.5f;
  const Case cases[] = {
      {"a negative radius", bent, {}, "ring 3"},
      {"no height", {ExportShapes::PlainRecord("pot_flat"), ExportShapes::StartingCylinder()}, {0, 3}, "height"},
      {"no wall", {ExportShapes::PlainRecord("pot_thin"), ExportShapes::StartingCylinder()}, {120, 0}, "wall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WriteStl(c.pot, c.size, folder / "pot.stl", &error));
    EXPECT_NE(error.find(c.pot.record.potName), std::string::npos) << error;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  // The cases share one folder and one path, so a single count after the loop covers them all.
  EXPECT_EQ(EntriesIn(folder.path), 0u);
}

// A full disk or a path that cannot be made leaves nothing half-written under the name: an
// earlier file there stays whole, and no temporary file stays behind.
TEST(StlWriter, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const TempDataFolder folder;
  const PotToExport pot{ExportShapes::PlainRecord("pot_full"), ExportShapes::ShapedPot()};
  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / "pot.stl", "earlier"));
  std::string error;
  {
    // The disk is full only inside this block; the second failure further down must come from its
    // path alone.
    const FullDisk full;
    EXPECT_FALSE(WriteStl(pot, PrintSize{}, folder / "pot.stl", &error));
  }
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(plat::Files::ReadText(folder / "pot.stl").value_or(""), "earlier");
  EXPECT_EQ(EntriesIn(folder.path), 1u);

  // Here pot.stl would have to serve as a folder, so the write fails at an earlier step and gives
  // a different message.
  EXPECT_FALSE(WriteStl(pot, PrintSize{}, folder / "pot.stl" / "inside.stl", &error)) << "a file is no folder";
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_EQ(EntriesIn(folder.path), 1u);
}

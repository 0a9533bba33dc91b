// The exports as programs nobody here wrote read them: admesh for the prints, the Khronos glTF
// validator for the models. Each test skips, saying why, where its program is not installed
// (scripts/install-deps installs both).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "exports/PotExport.h"
#include "exports/PotSurface.h"
#include "exports/PrintSolid.h"
#include "platform/render/Assets.h"
#include "tests/TempDataFolder.h"
#include "tests/exports/ExportChecks.h"
#include "tests/exports/ExportShapes.h"

using namespace Cobalune::Pottery;
using namespace Cobalune::Pottery::Exports;
using ExportChecks::NumberAfter;

namespace {

struct Shape {
  const char* name;
  MeshData profile;
  PrintSize size;
};

std::vector<Shape> Shapes() {
  return {{"starting cylinder", ExportShapes::StartingCylinder(), {}},
          {"belly and neck", ExportShapes::ShapedPot(), {}},
          {"neck thinner than two walls", ExportShapes::NarrowNeckPot(), {120, ExportShapes::kNarrowNeckWallMm}}};
}

std::optional<std::string> MissingAdmesh() {
  if (std::string(POTTERY_ADMESH).empty()) return "admesh was not found when the build was set up: run scripts/install-deps";
  return std::nullopt;
}

std::optional<std::string> MissingValidator() {
  if (!std::string(POTTERY_GLTF_VALIDATOR_MISSING).empty()) return POTTERY_GLTF_VALIDATOR_MISSING;
  const std::filesystem::path module = std::filesystem::path(POTTERY_GLTF_VALIDATOR).parent_path() / "node_modules" / "gltf-validator";
  if (!std::filesystem::exists(module)) return "the glTF validator is not installed in " + module.string() + " (npm ci did not run)";
  return std::nullopt;
}

double AnalyticVolume(const MeshData& profile, const PrintSize& size) {
  return RevolvedVolume(CrossSection(ProfileCurve(profile, ScaleToHeight(profile, size.heightMm)), size.wallMm));
}

// admesh's report on the file: one part, closed, nothing it had to mend, and `facets` facets.
// Its volume, which it sums in single precision, is given back for the caller to judge.
double ExpectAdmeshFindsNothingToMend(const std::filesystem::path& file, size_t facets) {
  const ExportChecks::Run run = ExportChecks::RunProgram(std::string(POTTERY_ADMESH) + " " + ExportChecks::Quoted(file));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Binary STL file"), std::string::npos) << run.output;
  EXPECT_EQ(NumberAfter(run.output, "Number of facets"), double(facets)) << run.output;
  EXPECT_EQ(NumberAfter(run.output, "Number of parts"), 1.0) << run.output;
  for (const char* count : {"Degenerate facets", "Edges fixed", "Facets removed", "Facets added", "Facets reversed", "Backwards edges",
                            "Normals fixed", "Total disconnected facets"}) {
    EXPECT_EQ(NumberAfter(run.output, count), 0.0) << count << "\n" << run.output;
  }
  return NumberAfter(run.output, "Volume").value_or(0);
}

struct Validation {
  int errors = -1, warnings = -1;
  std::string report;
};
Validation Validate(const std::filesystem::path& file) {
  const ExportChecks::Run run = ExportChecks::RunProgram(
      std::string(POTTERY_NODE) + " " + ExportChecks::Quoted(POTTERY_GLTF_VALIDATOR) + " " + ExportChecks::Quoted(file));
  Validation v;
  v.report = run.output;
  std::istringstream lines(run.output);
  std::string name;
  int value = 0;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    if (!(words >> name >> value)) continue;
    if (name == "errors") v.errors = value;
    if (name == "warnings") v.warnings = value;
  }
  return v;
}

void ExpectValid(const std::filesystem::path& file) {
  const Validation v = Validate(file);
  EXPECT_EQ(v.errors, 0) << v.report;
  EXPECT_EQ(v.warnings, 0) << v.report;
}

// The model read back with the glTF library: as many vertices as the grid makes, standing 12 cm
// tall from the ground.
void ExpectReadsBack(const std::filesystem::path& file, const MeshData& profile) {
  std::string error;
  const std::optional<tinygltf::Model> model = ExportChecks::ReadGlb(file, &error);
  ASSERT_TRUE(model.has_value()) << error;
  ASSERT_EQ(model->meshes.size(), 1u);
  const tinygltf::Accessor& positions = model->accessors[size_t(model->meshes[0].primitives[0].attributes.at("POSITION"))];
  EXPECT_EQ(positions.count, SurfaceVertexCount(profile.Faces(), profile.HeightSegments()));
  ASSERT_EQ(positions.maxValues.size(), 3u);
  EXPECT_NEAR(positions.minValues[1], 0, 1e-7);
  EXPECT_NEAR(positions.maxValues[1], 0.12, 1e-6);
  const std::vector<float>& radii = *profile.Radius();
  EXPECT_NEAR(positions.maxValues[0], *std::max_element(radii.begin(), radii.end()) * 0.12 / 1.9, 1e-5);
}

}  // namespace

TEST(CheckedByOutsideTools, AdmeshReadsEveryPrintAsOneClosedSolidOfTheProfilesVolume) {
  if (const auto missing = MissingAdmesh()) GTEST_SKIP() << *missing;
  const TempDataFolder folder;
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    const PotToExport pot{ExportShapes::PlainRecord("pot_print"), shape.profile};
    std::string error;
    ASSERT_TRUE(WriteStl(pot, shape.size, folder / "pot.stl", &error)) << error;
    const double volume = ExpectAdmeshFindsNothingToMend(folder / "pot.stl",
                                                         PrintableSolid(shape.profile, shape.size).triangles.size());
    EXPECT_NEAR(volume / AnalyticVolume(shape.profile, shape.size), 1.0, 0.005);
  }
}

TEST(CheckedByOutsideTools, TheValidatorFindsNothingWrongInAnyModel) {
  if (const auto missing = MissingValidator()) GTEST_SKIP() << *missing;
  const TempDataFolder folder;
  plat::Assets::SetDirectory(POTTERY_ASSETS);
  for (const Shape& shape : Shapes()) {
    SCOPED_TRACE(shape.name);
    PotSpecs record = ExportShapes::PlainRecord("pot_model");
    // The first marble design with its normal map; the plain record has no pictures.
    const bool decorated = shape.profile.Faces() == 50;
    if (decorated) {
      record.potTexture = plat::Assets::Texture("design_marble_1");
      record.potNomalTexture = plat::Assets::Texture("design_marble_1_normal");
      record.isNormalActive = true;
      ASSERT_NE(record.potTexture, nullptr) << "the generated art is missing from " << POTTERY_ASSETS;
    }
    std::string error;
    ASSERT_TRUE(WriteGlb({record, shape.profile}, folder / "pot.glb", &error)) << error;
    ExpectValid(folder / "pot.glb");
    ExpectReadsBack(folder / "pot.glb", shape.profile);
  }
}

// Four million vertices: both files, and both programs on them. admesh sums the volume in single
// precision, which over 16 million facets of a few thousandths of a cubic millimetre each is
// off by a tenth; the volume is summed here in double precision from the file instead.
TEST(CheckedByOutsideTools, ThePotAtTheLargestGridPassesBoth) {
  const auto noAdmesh = MissingAdmesh(), noValidator = MissingValidator();
  if (noAdmesh && noValidator) GTEST_SKIP() << *noAdmesh << "; " << *noValidator;
  const TempDataFolder folder;
  const PotToExport pot{ExportShapes::PlainRecord("pot_largest"), ExportShapes::LargestPot()};
  std::string error;
  if (!noAdmesh) {
    ASSERT_TRUE(WriteStl(pot, PrintSize{}, folder / "pot.stl", &error)) << error;
    const std::optional<ExportChecks::Measured> stl = ExportChecks::MeasureStl(folder / "pot.stl");
    ASSERT_TRUE(stl.has_value());
    ExpectAdmeshFindsNothingToMend(folder / "pot.stl", stl->facets);
    EXPECT_NEAR(stl->volume / AnalyticVolume(pot.profile, PrintSize{}), 1.0, 0.005);
    std::filesystem::remove(folder / "pot.stl");
  }
  if (!noValidator) {
    ASSERT_TRUE(WriteGlb(pot, folder / "pot.glb", &error)) << error;
    ExpectValid(folder / "pot.glb");
    ExpectReadsBack(folder / "pot.glb", pot.profile);
  }
}

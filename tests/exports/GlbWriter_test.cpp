#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "collection/PotSpecs.h"
#include "exports/PotExport.h"
#include "exports/PotSurface.h"
#include "platform/render/Assets.h"
#include "platform/storage/Json.h"
#include "tests/TempDataFolder.h"
#include "tests/exports/ExportChecks.h"
#include "tests/exports/ExportShapes.h"

using namespace Cobalune::Pottery;
using namespace Cobalune::Pottery::Exports;

namespace {

// 2 × 2: the top row red and green, the bottom row blue and white, as a picture reads.
std::shared_ptr<plat::Texture2D> Swatch(const std::string& name) {
  auto texture = std::make_shared<plat::Texture2D>(2, 2);
  const uint8_t topDown[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  texture->LoadTopDown(topDown, 2, 2);
  texture->SetName(name);
  return texture;
}

PotToExport Decorated(bool polished, bool normalMap) {
  PotSpecs record = ExportShapes::PlainRecord("pot_model");
  record.potTexture = Swatch("swatch");
  record.potNomalTexture = Swatch("swatch_normal");
  record.isNormalActive = normalMap;
  record.glow = polished;
  record.potXTiles = 3;
  record.potYTiles = 2;
  record.color = "FF8000";
  return {record, ExportShapes::ShapedPot()};
}

tinygltf::Model WrittenAndRead(const PotToExport& pot, const TempDataFolder& folder) {
  std::string error;
  EXPECT_TRUE(WriteGlb(pot, folder / "pot.glb", &error)) << error;
  std::optional<tinygltf::Model> model = ExportChecks::ReadGlb(folder / "pot.glb", &error);
  EXPECT_TRUE(model.has_value()) << error;
  return model.value_or(tinygltf::Model{});
}

}  // namespace

// One mesh of the wall and floor, standing 12 cm tall on the ground, with unit normals square to
// the profile, and texture coordinates repeating the design as the record tiles it.
TEST(GlbWriter, OneMeshOfThePotWithTrueNormalsAndTheDesignsTiling) {
  const TempDataFolder folder;
  const PotToExport pot = Decorated(true, true);
  const tinygltf::Model model = WrittenAndRead(pot, folder);
  ASSERT_EQ(model.meshes.size(), 1u);
  ASSERT_EQ(model.meshes[0].primitives.size(), 1u);
  const tinygltf::Primitive& primitive = model.meshes[0].primitives[0];
  const int positions = primitive.attributes.at("POSITION"), normals = primitive.attributes.at("NORMAL"),
            uvs = primitive.attributes.at("TEXCOORD_0");
  const size_t vertices = SurfaceVertexCount(50, 20);
  EXPECT_EQ(model.accessors[size_t(positions)].count, vertices);
  EXPECT_EQ(model.accessors[size_t(normals)].count, vertices);
  EXPECT_EQ(model.accessors[size_t(uvs)].count, vertices);

  // Bounds: the widest ring (the belly, radius 0.9 of a pot 1.9 tall) around the axis.
  const std::vector<float>& radii = *pot.profile.Radius();
  const double widest = *std::max_element(radii.begin(), radii.end()) * 0.12 / 1.9;
  const tinygltf::Accessor& box = model.accessors[size_t(positions)];
  ASSERT_EQ(box.minValues.size(), 3u);
  EXPECT_NEAR(box.minValues[1], 0, 1e-7);
  EXPECT_NEAR(box.maxValues[1], 0.12, 1e-6);
  EXPECT_NEAR(box.maxValues[0], widest, 1e-6);
  EXPECT_NEAR(box.minValues[0], -widest * std::cos(std::numbers::pi / 49), 1e-6) << "49 sides: no column on -x";

  // Ring 5, column 0 (on +x): the normal lies in the xy plane, square to the profile there.
  const double rise = 2 * 0.12 / 19, run = (radii[6] - radii[4]) * 0.12 / 1.9;
  const std::array<float, 3> n = ExportChecks::Item<3>(model, normals, 5 * 50);
  EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-6);
  EXPECT_NEAR(n[0], rise / std::hypot(rise, run), 1e-5);
  EXPECT_NEAR(n[1], -run / std::hypot(rise, run), 1e-5);
  EXPECT_NEAR(n[2], 0, 1e-6);
  // Tangents for the normal map: unit, square to the normal, and with their sign pointing the
  // picture's up towards the rim on the wall.
  const int tangents = primitive.attributes.at("TANGENT");
  for (size_t k = 0; k < vertices; k += 37) {
    const std::array<float, 3> any = ExportChecks::Item<3>(model, normals, k);
    const std::array<float, 4> t = ExportChecks::Item<4>(model, tangents, k);
    ASSERT_NEAR(std::hypot(any[0], any[1], any[2]), 1.0, 1e-5) << "vertex " << k;
    ASSERT_NEAR(std::hypot(t[0], t[1], t[2]), 1.0, 1e-5) << "vertex " << k;
    ASSERT_NEAR(any[0] * t[0] + any[1] * t[1] + any[2] * t[2], 0.0, 1e-5) << "vertex " << k;
    ASSERT_EQ(t[3], -1.0f);
    const float upThePicture = t[3] * (any[2] * t[0] - any[0] * t[2]);  // w (n × t).y
    if (k < 50 * 20) {
      ASSERT_GT(upThePicture, 0) << "vertex " << k;
    }
  }
  // Around: 0 at column 0 to 3 at the seam column; up: 2 at the foot to 0 at the rim.
  EXPECT_EQ((ExportChecks::Item<2>(model, uvs, 0)), (std::array<float, 2>{0, 2}));
  EXPECT_EQ((ExportChecks::Item<2>(model, uvs, 19 * 50 + 49)), (std::array<float, 2>{3, 0}));
}

TEST(GlbWriter, TheRecordsColourFinishAndPicturesMakeTheMaterial) {
  const TempDataFolder folder;
  struct Case {
    bool polished, normalMap;
    double roughness;
  };
  for (const Case c : {Case{true, true, 0.22}, Case{false, false, 1.0}}) {
    SCOPED_TRACE(c.polished ? "polished, with its normal map" : "plain clay, no normal map");
    const tinygltf::Model model = WrittenAndRead(Decorated(c.polished, c.normalMap), folder);
    ASSERT_EQ(model.materials.size(), 1u);
    const tinygltf::Material& m = model.materials[0];
    // FF8000 in sRGB is (1, 0.216, 0) in linear light.
    ASSERT_EQ(m.pbrMetallicRoughness.baseColorFactor.size(), 4u);
    EXPECT_NEAR(m.pbrMetallicRoughness.baseColorFactor[0], 1.0, 1e-6);
    EXPECT_NEAR(m.pbrMetallicRoughness.baseColorFactor[1], 0.2158605, 1e-5);
    EXPECT_NEAR(m.pbrMetallicRoughness.baseColorFactor[2], 0.0, 1e-6);
    EXPECT_NEAR(m.pbrMetallicRoughness.roughnessFactor, c.roughness, 1e-9);
    EXPECT_EQ(m.pbrMetallicRoughness.metallicFactor, 0);
    EXPECT_EQ(m.normalTexture.index >= 0, c.normalMap);
    EXPECT_EQ(model.images.size(), c.normalMap ? 2u : 1u) << "each picture embedded once";

    // The design's picture, embedded as a PNG the game reads back, upright: red at its top left.
    const int texture = m.pbrMetallicRoughness.baseColorTexture.index;
    ASSERT_GE(texture, 0);
    const tinygltf::Image& picture = model.images[size_t(model.textures[size_t(texture)].source)];
    EXPECT_EQ(picture.mimeType, "image/png");
    EXPECT_GE(picture.bufferView, 0) << "inside the file, not beside it";
    ASSERT_EQ(picture.width, 2);
    ASSERT_EQ(picture.height, 2);
    EXPECT_EQ(std::vector<unsigned char>(picture.image.begin(), picture.image.begin() + 4),
              (std::vector<unsigned char>{255, 0, 0, 255}));
    const tinygltf::Sampler& sampler = model.samplers[size_t(model.textures[size_t(texture)].sampler)];
    EXPECT_EQ(sampler.wrapS, TINYGLTF_TEXTURE_WRAP_REPEAT);
    EXPECT_EQ(sampler.wrapT, TINYGLTF_TEXTURE_WRAP_REPEAT);
  }
}

// A record read from the collection file names its pictures by asset name: they resolve
// through the game's assets and go into the model; a name no asset has leaves the colour alone.
TEST(GlbWriter, ARecordsPicturesResolveByAssetName) {
  const TempDataFolder folder;
  plat::Assets::SetDirectory(POTTERY_ASSETS);
  std::string error;
  const std::string stored = R"({"potName":"pot_read","Id":0,"potTexture":{"name":"design_marble_1"},"potXTiles":2,)"
                             R"("potYTiles":1,"color":"FFFFFF","category":0,"glow":true,"isNormalActive":true,)"
                             R"("potNomalTexture":{"name":"no_such_picture"}})";
  const std::optional<PotSpecs> record = plat::json::Read<PotSpecs>(stored, error);
  ASSERT_TRUE(record.has_value()) << error;
  ASSERT_NE(record->potTexture, nullptr) << "the generated art is missing from " << POTTERY_ASSETS;
  const tinygltf::Model model = WrittenAndRead({*record, ExportShapes::StartingCylinder()}, folder);
  ASSERT_EQ(model.images.size(), 1u);
  EXPECT_EQ(model.images[0].name, "design_marble_1");
  EXPECT_EQ(model.images[0].width, record->potTexture->width());
  EXPECT_EQ(model.materials[0].normalTexture.index, -1);
}

TEST(GlbWriter, RefusesWithTheReasonAndLeavesNothingHalfWritten) {
  const TempDataFolder folder;
  PotToExport broken = Decorated(true, false);
  broken.profile.SetHeight(-0.1f);
  std::string error;
  EXPECT_FALSE(WriteGlb(broken, folder / "pot.glb", &error));
  EXPECT_NE(error.find("pot_model"), std::string::npos) << error;
  EXPECT_NE(error.find("spacing"), std::string::npos) << error;

  ASSERT_TRUE(plat::Files::WriteTextAtomic(folder / "taken", "a file"));
  EXPECT_FALSE(WriteGlb(Decorated(true, false), folder / "taken" / "pot.glb", &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
  EXPECT_FALSE(plat::Files::MayExist(folder / "pot.glb"));
}

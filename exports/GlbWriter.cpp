#include <cmath>
#include <cstring>
#include <map>
#include <ostream>
#include <streambuf>

#include "exports/PotExport.h"
#include "exports/PotProfile.h"
#include "exports/PotSurface.h"
#include "exports/TinyGltf.h"
#include "platform/math/Math.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"

namespace Cobalune::Pottery::Exports {

namespace {
// A model opened in a viewer or an AR app stands as tall as a print of the default size
// (glTF counts in metres).
constexpr double kModelHeightMetres = PrintSize{}.heightMm / 1000;
// The finish as the wheel's renderer shows it: a polished glaze has a glossiness of 0.78, plain
// clay none; glTF's roughness is the other way round.
constexpr double kPolishedRoughness = 1 - 0.78, kPlainClayRoughness = 1;
// How strongly the wheel's renderer bends the light by the normal map.
constexpr double kNormalMapStrength = 0.3;

// An output stream into an atomic file writer.
class WriterBuffer : public std::streambuf {
 public:
  explicit WriterBuffer(plat::Files::AtomicWriter& file) : file_(file) {}

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    return file_.Write(data, size_t(size)) ? size : 0;
  }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return file_.Write(&byte, 1) ? c : traits_type::eof();
  }

 private:
  plat::Files::AtomicWriter& file_;
};

// Appends bytes to the model's one buffer, each piece starting on a four-byte boundary as
// accessors need; the index of the buffer view that covers them.
int AddView(tinygltf::Model& model, const void* data, size_t size, int target) {
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  buffer.resize((buffer.size() + 3) & ~size_t(3));
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = size;
  view.target = target;
  const auto* bytes = static_cast<const unsigned char*>(data);
  buffer.insert(buffer.end(), bytes, bytes + size);
  model.bufferViews.push_back(view);
  return int(model.bufferViews.size() - 1);
}

template <class T>
int AddAccessor(tinygltf::Model& model, const std::vector<T>& items, int type, int componentType, int target) {
  tinygltf::Accessor accessor;
  accessor.bufferView = AddView(model, items.data(), items.size() * sizeof(T), target);
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = items.size();
  model.accessors.push_back(accessor);
  return int(model.accessors.size() - 1);
}

// The box the positions fill, which glTF asks of every position accessor.
void SetBounds(tinygltf::Accessor& accessor, const std::vector<std::array<float, 3>>& positions) {
  std::array<float, 3> low = positions.front(), high = positions.front();
  for (const std::array<float, 3>& p : positions) {
    for (int k = 0; k < 3; ++k) {
      low[size_t(k)] = std::min(low[size_t(k)], p[size_t(k)]);
      high[size_t(k)] = std::max(high[size_t(k)], p[size_t(k)]);
    }
  }
  accessor.minValues.assign(low.begin(), low.end());
  accessor.maxValues.assign(high.begin(), high.end());
}

void AddMesh(tinygltf::Model& model, const SurfaceMesh& surface, const std::string& name) {
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  primitive.material = 0;
  primitive.attributes["POSITION"] = AddAccessor(model, surface.positions, TINYGLTF_TYPE_VEC3,
                                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
  SetBounds(model.accessors.back(), surface.positions);
  primitive.attributes["NORMAL"] = AddAccessor(model, surface.normals, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                               TINYGLTF_TARGET_ARRAY_BUFFER);
  primitive.attributes["TEXCOORD_0"] = AddAccessor(model, surface.texCoords, TINYGLTF_TYPE_VEC2,
                                                   TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
  primitive.indices = AddAccessor(model, surface.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                  TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  tinygltf::Mesh mesh;
  mesh.name = name;
  mesh.primitives.push_back(std::move(primitive));
  model.meshes.push_back(std::move(mesh));
}

// The texture's pixels as a PNG (rows top first), or nothing for a texture without pixels.
std::vector<uint8_t> PngOf(const plat::Texture2D& texture) {
  const std::vector<uint8_t>& bottomUp = texture.rgba();
  const size_t row = size_t(texture.width()) * 4;
  if (texture.width() <= 0 || texture.height() <= 0 || bottomUp.size() != row * size_t(texture.height())) return {};
  plat::Image image{texture.width(), texture.height(), 4, std::vector<uint8_t>(bottomUp.size())};
  for (size_t y = 0; y < size_t(texture.height()); ++y) {
    std::memcpy(&image.pixels[y * row], &bottomUp[(size_t(texture.height()) - 1 - y) * row], row);
  }
  return plat::EncodePng(image);
}

// The texture embedded as a picture of the model, once however often it is used; -1 for none.
class Pictures {
 public:
  explicit Pictures(tinygltf::Model& model) : model_(model) {}

  int TextureOf(const std::shared_ptr<plat::Texture2D>& texture) {
    if (!texture) return -1;
    const auto known = textures_.find(texture.get());
    if (known != textures_.end()) return known->second;
    const std::vector<uint8_t> png = PngOf(*texture);
    if (png.empty()) return textures_[texture.get()] = -1;
    if (model_.samplers.empty()) model_.samplers.push_back(RepeatingSampler());
    tinygltf::Image image;
    image.name = texture->name();
    image.mimeType = "image/png";
    image.bufferView = AddView(model_, png.data(), png.size(), 0);
    model_.images.push_back(std::move(image));
    tinygltf::Texture entry;
    entry.name = texture->name();
    entry.sampler = 0;
    entry.source = int(model_.images.size() - 1);
    model_.textures.push_back(std::move(entry));
    return textures_[texture.get()] = int(model_.textures.size() - 1);
  }

 private:
  static tinygltf::Sampler RepeatingSampler() {
    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
    return sampler;
  }

  tinygltf::Model& model_;
  std::map<const plat::Texture2D*, int> textures_;
};

// The record's colour is written in sRGB; glTF's colour factors are linear.
double Linear(float srgb) {
  return srgb <= 0.04045f ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

void AddMaterial(tinygltf::Model& model, const PotSpecs& record) {
  Pictures pictures(model);
  tinygltf::Material material;
  material.name = record.potName;
  material.doubleSided = true;  // the pot is open: its inside shows over the rim
  const plat::Color colour = plat::ParseHtmlColor("#" + record.color).value_or(plat::Color::White());
  material.pbrMetallicRoughness.baseColorFactor = {Linear(colour.r), Linear(colour.g), Linear(colour.b), 1.0};
  material.pbrMetallicRoughness.metallicFactor = 0;  // clay and glaze are no metal
  material.pbrMetallicRoughness.roughnessFactor = record.glow ? kPolishedRoughness : kPlainClayRoughness;
  material.pbrMetallicRoughness.baseColorTexture.index = pictures.TextureOf(record.potTexture);
  if (record.isNormalActive) {
    material.normalTexture.index = pictures.TextureOf(record.potNomalTexture);
    material.normalTexture.scale = kNormalMapStrength;
  }
  model.materials.push_back(std::move(material));
}

tinygltf::Model ModelOf(const PotToExport& pot) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Pottery";
  model.buffers.emplace_back();
  const Tiling tiling{pot.record.potXTiles, pot.record.potYTiles};
  AddMesh(model, PotSurface(pot.profile, tiling, kModelHeightMetres), pot.record.potName);
  AddMaterial(model, pot.record);
  tinygltf::Node node;
  node.name = pot.record.potName;
  node.mesh = 0;
  model.nodes.push_back(std::move(node));
  tinygltf::Scene scene;
  scene.nodes.push_back(0);
  model.scenes.push_back(std::move(scene));
  model.defaultScene = 0;
  return model;
}
}  // namespace

bool WriteGlb(const PotToExport& pot, const std::filesystem::path& out, std::string* error) {
  if (const std::optional<std::string> problem = ProfileProblem(pot.profile)) {
    if (error) *error = "cannot make a model of " + pot.record.potName + ": " + *problem;
    return false;
  }
  const tinygltf::Model model = ModelOf(pot);
  plat::Files::AtomicWriter file(out);
  WriterBuffer buffer(file);
  std::ostream stream(&buffer);
  tinygltf::TinyGLTF gltf;
  if (!gltf.WriteGltfSceneToStream(&model, stream, false, true) && file.ok()) {
    if (error) *error = "cannot write " + out.string() + ": the glTF library refused the model";
    return false;
  }
  return file.Commit(error);
}

}  // namespace Cobalune::Pottery::Exports

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <ostream>
#include <span>
#include <streambuf>

#include "exports/PotExport.h"
#include "exports/PotProfile.h"
#include "exports/PotSurface.h"
#include "exports/TinyGltf.h"
#include "platform/engine/Background.h"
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

size_t Aligned(size_t bytes) { return (bytes + 3) & ~size_t(3); }

// Asks the system to back the storage a vector has reserved, not yet touched, with large pages:
// the model of the largest pot fills some 220 MB, whose first touch then costs a hundred or so
// page faults instead of some 55,000 (a third of the export's time). Only a wish: where the
// system has no large pages to give, it keeps small ones.
void InLargePages(std::vector<unsigned char>& bytes) {
  const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (uintptr_t(bytes.data()) + page - 1) & ~(page - 1);
  const uintptr_t end = (uintptr_t(bytes.data()) + bytes.capacity()) & ~(page - 1);
  if (end > begin + (64u << 20)) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// An output stream into an atomic file writer.
class WriterBuffer : public std::streambuf {
 public:
  explicit WriterBuffer(plat::Files::AtomicWriter& file) : file_(file) {}

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override { return file_.Write(data, size_t(size)) ? size : 0; }
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return file_.Write(&byte, 1) ? c : traits_type::eof();
  }

 private:
  plat::Files::AtomicWriter& file_;
};

// Room for `count` items of T at the end of the model's one buffer, starting on a four-byte
// boundary as accessors need: the index of the buffer view over them, and the items, to be
// filled in place. The buffer must have room reserved for them, so that nothing moves.
template <class T>
std::pair<int, std::span<T>> AddView(tinygltf::Model& model, size_t count, int target) {
  std::vector<unsigned char>& buffer = model.buffers[0].data;
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = Aligned(buffer.size());
  view.byteLength = count * sizeof(T);
  view.target = target;
  buffer.resize(view.byteOffset + view.byteLength);
  model.bufferViews.push_back(view);
  // Floats and integers laid in the buffer's bytes, as the file holds them.
  T* const items = reinterpret_cast<T*>(buffer.data() + view.byteOffset);
  return {int(model.bufferViews.size() - 1), std::span<T>(items, count)};
}

template <class T>
std::span<T> AddAccessor(tinygltf::Model& model, size_t count, int type, int componentType, int target, int* accessor) {
  const auto [view, items] = AddView<T>(model, count, target);
  tinygltf::Accessor entry;
  entry.bufferView = view;
  entry.componentType = componentType;
  entry.type = type;
  entry.count = count;
  model.accessors.push_back(entry);
  *accessor = int(model.accessors.size() - 1);
  return items;
}

// The box the positions fill, which glTF asks of every position accessor.
void SetBounds(tinygltf::Accessor& accessor, std::span<const std::array<float, 3>> positions) {
  std::array<float, 3> low = positions.front(), high = positions.front();
  for (const std::array<float, 3>& p : positions) {
    for (size_t k = 0; k < 3; ++k) {
      low[k] = std::min(low[k], p[k]);
      high[k] = std::max(high[k], p[k]);
    }
  }
  accessor.minValues.assign(low.begin(), low.end());
  accessor.maxValues.assign(high.begin(), high.end());
}

size_t MeshBytes(const MeshData& profile) {
  const size_t vertices = SurfaceVertexCount(profile.Faces(), profile.HeightSegments());
  return vertices * (12 + 12 + 16 + 8) + SurfaceIndexCount(profile.Faces(), profile.HeightSegments()) * 4;
}

// The pot's surface, written straight into the model's buffer.
void AddMesh(tinygltf::Model& model, const PotToExport& pot) {
  const MeshData& profile = pot.profile;
  const size_t vertices = SurfaceVertexCount(profile.Faces(), profile.HeightSegments());
  const size_t indices = SurfaceIndexCount(profile.Faces(), profile.HeightSegments());
  tinygltf::Primitive primitive;
  primitive.mode = TINYGLTF_MODE_TRIANGLES;
  primitive.material = 0;
  constexpr int kFloat = TINYGLTF_COMPONENT_TYPE_FLOAT, kVertices = TINYGLTF_TARGET_ARRAY_BUFFER;
  SurfaceSpans spans;
  spans.positions = AddAccessor<std::array<float, 3>>(model, vertices, TINYGLTF_TYPE_VEC3, kFloat, kVertices,
                                                      &primitive.attributes["POSITION"]);
  spans.normals = AddAccessor<std::array<float, 3>>(model, vertices, TINYGLTF_TYPE_VEC3, kFloat, kVertices,
                                                    &primitive.attributes["NORMAL"]);
  spans.tangents = AddAccessor<std::array<float, 4>>(model, vertices, TINYGLTF_TYPE_VEC4, kFloat, kVertices,
                                                     &primitive.attributes["TANGENT"]);
  spans.texCoords = AddAccessor<std::array<float, 2>>(model, vertices, TINYGLTF_TYPE_VEC2, kFloat, kVertices,
                                                      &primitive.attributes["TEXCOORD_0"]);
  spans.indices = AddAccessor<uint32_t>(model, indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                        TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER, &primitive.indices);
  FillSurface(profile, {pot.record.potXTiles, pot.record.potYTiles}, kModelHeightMetres, spans);
  SetBounds(model.accessors[size_t(primitive.attributes["POSITION"])], spans.positions);
  tinygltf::Mesh mesh;
  mesh.name = pot.record.potName;
  mesh.primitives.push_back(std::move(primitive));
  model.meshes.push_back(std::move(mesh));
}

// The texture's pixels with rows top first, as a PNG holds them; nothing for a texture without
// pixels.
std::optional<plat::Image> TopDown(const plat::Texture2D& texture) {
  const std::vector<uint8_t>& bottomUp = texture.rgba();
  const size_t row = size_t(texture.width()) * 4;
  if (texture.width() <= 0 || texture.height() <= 0 || bottomUp.size() != row * size_t(texture.height())) return {};
  plat::Image image{texture.width(), texture.height(), 4, std::vector<uint8_t>(bottomUp.size())};
  for (size_t y = 0; y < size_t(texture.height()); ++y) {
    std::memcpy(&image.pixels[y * row], &bottomUp[(size_t(texture.height()) - 1 - y) * row], row);
  }
  return image;
}

// The record's pictures, each once however often the material uses it, encoded as PNGs on
// another thread while the mesh is made.
class Pictures {
 public:
  explicit Pictures(const PotSpecs& record) {
    std::vector<plat::Image> images;
    Take(record.potTexture, images);
    if (record.isNormalActive) Take(record.potNomalTexture, images);
    for (const plat::Image& image : images) mostBytes_ += Aligned(2 * image.pixels.size() + 4096);
    if (images.empty()) return;
    encoding_ = plat::Background::Run([images = std::move(images)] {
      std::vector<std::vector<uint8_t>> pngs;
      for (const plat::Image& image : images) pngs.push_back(plat::EncodePng(image));
      return pngs;
    });
  }
  // Far more than the PNGs take: room to keep for them.
  size_t MostBytes() const { return mostBytes_; }

  // The model's texture of this picture, embedded at its first use; -1 for none.
  int TextureOf(tinygltf::Model& model, const std::shared_ptr<plat::Texture2D>& texture) {
    if (encoding_.valid()) pngs_ = encoding_.get();
    const auto found = std::find(textures_.begin(), textures_.end(), texture.get());
    if (!texture || found == textures_.end()) return -1;
    const size_t at = size_t(found - textures_.begin());
    if (pngs_[at].empty()) return -1;
    if (indices_[at] >= 0) return indices_[at];
    if (model.samplers.empty()) model.samplers.push_back(RepeatingSampler());
    const auto [view, bytes] = AddView<uint8_t>(model, pngs_[at].size(), 0);
    std::copy(pngs_[at].begin(), pngs_[at].end(), bytes.begin());
    tinygltf::Image image;
    image.name = texture->name();
    image.mimeType = "image/png";
    image.bufferView = view;
    model.images.push_back(std::move(image));
    tinygltf::Texture entry;
    entry.name = texture->name();
    entry.sampler = 0;
    entry.source = int(model.images.size() - 1);
    model.textures.push_back(std::move(entry));
    return indices_[at] = int(model.textures.size() - 1);
  }

 private:
  // The pixels are read here, on the calling thread: a texture still decoding is waited for.
  void Take(const std::shared_ptr<plat::Texture2D>& texture, std::vector<plat::Image>& images) {
    if (!texture || std::find(textures_.begin(), textures_.end(), texture.get()) != textures_.end()) return;
    std::optional<plat::Image> image = TopDown(*texture);
    if (!image) return;
    textures_.push_back(texture.get());
    indices_.push_back(-1);
    images.push_back(std::move(*image));
  }
  static tinygltf::Sampler RepeatingSampler() {
    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
    sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
    return sampler;
  }

  std::vector<const plat::Texture2D*> textures_;
  std::vector<int> indices_;
  std::vector<std::vector<uint8_t>> pngs_;
  std::future<std::vector<std::vector<uint8_t>>> encoding_;
  size_t mostBytes_ = 0;
};

// The record's colour is written in sRGB; glTF's colour factors are linear.
double Linear(float srgb) { return srgb <= 0.04045f ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4); }

void AddMaterial(tinygltf::Model& model, const PotSpecs& record, Pictures& pictures) {
  tinygltf::Material material;
  material.name = record.potName;
  material.doubleSided = true;  // the pot is open: its inside shows over the rim
  const plat::Color colour = plat::ParseHtmlColor("#" + record.color).value_or(plat::Color::White());
  material.pbrMetallicRoughness.baseColorFactor = {Linear(colour.r), Linear(colour.g), Linear(colour.b), 1.0};
  material.pbrMetallicRoughness.metallicFactor = 0;  // clay and glaze are no metal
  material.pbrMetallicRoughness.roughnessFactor = record.glow ? kPolishedRoughness : kPlainClayRoughness;
  material.pbrMetallicRoughness.baseColorTexture.index = pictures.TextureOf(model, record.potTexture);
  if (record.isNormalActive) {
    material.normalTexture.index = pictures.TextureOf(model, record.potNomalTexture);
    material.normalTexture.scale = kNormalMapStrength;
  }
  model.materials.push_back(std::move(material));
}

tinygltf::Model ModelOf(const PotToExport& pot) {
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Pottery";
  Pictures pictures(pot.record);
  model.buffers.emplace_back();
  // All the buffer will hold, so that nothing in it moves while it is filled; the pages kept
  // for the pictures and not used are never touched.
  model.buffers[0].data.reserve(Aligned(MeshBytes(pot.profile)) + pictures.MostBytes());
  InLargePages(model.buffers[0].data);
  AddMesh(model, pot);
  AddMaterial(model, pot.record, pictures);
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

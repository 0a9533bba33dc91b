#pragma once
// The OpenGL 3.3 core backend: draws the world's cameras, meshes and lights.
//
//   GlRenderer renderer;                 // with a current GL 3.3 core context
//   renderer.Render(width, height);      // once a frame, every camera and its image effects
//   auto pixels = renderer.ReadPixels(width, height);
//
// Meshes, textures and render targets are uploaded on first use and kept in caches keyed by the
// object's instance id; an entry is re-uploaded when its object's version changes and freed once
// the object is gone. A frame with nothing new to upload allocates nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlImageEffects.h"
#include "platform/render/gl/GlShaders.h"

namespace plat {

class Camera;
class DrawList;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;

class GlRenderer {
 public:
  GlRenderer();   // needs a current OpenGL 3.3 core context; shaders compile on first use
  ~GlRenderer();  // frees every GL object it made
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws every active, enabled Camera (Tracked<Camera>::All(), increasing depth) into the
  // default framebuffer of width x height pixels (or into camera->targetTexture when set: keep a
  // GL framebuffer per RenderTexture, keyed by its instanceId()), each through its enabled image
  // effects; then the cameras asked for with Readback::RenderCamera.
  void Render(int width, int height);
  // Draws the 2D overlay (positions in pixels, origin at the bottom left) over the frame.
  void RenderOverlay(const DrawList& list, int width, int height);
  // Reads the default framebuffer's pixels, top row first, RGBA8.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  // Reads a block of the default framebuffer, bottom row first, RGBA8; pixels off the
  // width x height frame read as transparent black. `out` keeps its capacity.
  void ReadBlock(int x, int y, int blockWidth, int blockHeight, int width, int height, std::vector<uint8_t>& out) const;
  // Reads a render target's pixels, top row first, RGBA8 (empty if it was never drawn).
  std::vector<uint8_t> ReadPixels(const RenderTexture& target) const;
  // The same into a texture of the target's size, bottom row first (its own order). False, with
  // `into` unchanged, if the target was never drawn.
  bool ReadPixels(const RenderTexture& target, Texture2D& into) const;

  // Whether a GL_RENDERER name is a rasteriser that runs on the CPU.
  static bool IsSoftwareRasterizer(std::string_view renderer);
  // The GL_RENDERER name of the current context ("" when it has none).
  static std::string CurrentRendererName();
  // Samples per pixel a window asks for, and what the named renderer should draw a window with:
  // a software rasteriser draws single-sampled, since it pays for every sample on the CPU.
  static constexpr int kWindowSamples = 4;
  static int WindowSamplesFor(std::string_view renderer);
  // The anisotropy 3D draws filter their mipmapped textures with (1: none).
  float maxAnisotropy() const { return maxAnisotropy_; }
  // Whether a shrunken texture blends its two nearest mip levels (trilinear). A software
  // rasteriser reads the nearest level only, half the texel reads, where a level change may
  // show as a faint seam across a surface seen at a slant.
  bool blendsMipLevels() const { return blendsMipLevels_; }

 private:
  static constexpr int kMaxLights = 4;
  static constexpr int kProgramCount = 5;  // Unlit, Standard, VertexLit, Pottery, Overlay

  struct GpuMesh {
    std::shared_ptr<const Lifeline> life;
    unsigned vao = 0, vbo = 0, ebo = 0;
    uint64_t version = 0;
    size_t vertexBytes = 0, indexBytes = 0;
    int indexCount = 0;
    bool colored = false;   // the buffer holds vertex colours
    bool drawable = false;  // false with no whole triangle, or an index past the vertices
    bool reported = false;  // a bad index list is logged once, not on every rebuild
  };
  struct GpuTexture {
    std::shared_ptr<const Lifeline> life;
    unsigned id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;
    bool mipmaps = true;  // the texture's wish, as last set
    bool hasMipmaps = false;
  };
  struct GpuTarget {
    std::shared_ptr<const Lifeline> life;
    unsigned framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;
  };
  // Uniform locations, looked up once when the program is linked (-1: the program has none).
  struct GpuProgram {
    unsigned id = 0;
    bool linked = false;  // tried, whether or not it linked (a failure is logged once)
    const char* colorProperty = "_Color";
    bool strengthFromGlossiness = false;  // Standard: the highlight's strength follows the glossiness
    int model = -1, viewProjection = -1, normalMatrix = -1;
    int cameraPosition = -1, ambient = -1, lightVector = -1, lightColor = -1;
    int color = -1, mainTexST = -1, bumpMapST = -1;
    int normalIntensity = -1, specularStrength = -1, specularExponent = -1, highlightScale = -1;
    int screenSize = -1;
  };
  // The overlay's streaming buffers, grown as needed and kept, and its two samplers.
  struct OverlayBuffers {
    unsigned vao = 0, vbo = 0, ebo = 0;
    size_t vertexBytes = 0, indexBytes = 0;
    unsigned smoothSampler = 0, pointSampler = 0;
  };
  struct DrawItem {
    const Material* material;
    const GpuMesh* mesh;
    const GpuProgram* program;
    Matrix4 model;
    float viewDepth;
    int queue;
    uint32_t order;  // keeps the sort stable without std::stable_sort's buffer
  };
  struct FrameLights {
    int count = 0;
    int directional = 0;  // the first ones
    std::array<Vector4, kMaxLights> vectors{};
    std::array<Vector4, kMaxLights> colors{};
  };

  static float AnisotropyFor(std::string_view renderer);
  void MakeFallbackTextures();
  void MakeOverlayBuffers();
  void ReleaseDeadEntries();
  void GatherCameras();
  void GatherLights();

  void RenderRequestedCameras(int width, int height);
  void RenderCamera(const Camera& camera, int width, int height);
  void DrawScene(const Camera& camera);
  GlDrawTarget BindTarget(const Camera& camera, int width, int height);
  static void ClearTarget(const Camera& camera);
  void CollectDraws(const Camera& camera);
  void SetCameraUniforms(const Camera& camera) const;
  void DrawItems(const std::vector<DrawItem>& items);
  void Draw(const DrawItem& item);
  void SetMaterialUniforms(const GpuProgram& program, const Material& material);
  static void SetSpecular(const GpuProgram& program, const Material& material);

  // Links it on first use; a lit program has one variant for each number of lights.
  const GpuProgram& ProgramOf(gl::Program which, gl::LightSet lights = {});
  static void Link(GpuProgram& p, gl::Program which, gl::LightSet lights);
  const GpuProgram* ProgramFor(const Material& material);
  const GpuMesh* SyncMesh(const Mesh& mesh);
  // Uploads when needed; `mipmapped` asks for mip levels (3D draws), the overlay does without.
  unsigned SyncTexture(const Texture2D* texture, unsigned fallback, bool mipmapped = true);
  GpuTarget& TargetFor(const RenderTexture& target);

  // By program, then by the number of lights it adds up (unlit programs: the first only).
  // Each program's variants, one for every set of lights: count c with d of them directional sits at
  // c (c + 1) / 2 + d.
  static constexpr int kLightSets = (kMaxLights + 1) * (kMaxLights + 2) / 2;
  std::array<std::array<GpuProgram, kLightSets>, kProgramCount> programs_{};
  OverlayBuffers overlay_;
  unsigned whiteTexture_ = 0;
  unsigned flatNormalTexture_ = 0;
  float maxAnisotropy_ = 1;
  bool blendsMipLevels_ = true;

  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unordered_map<uint64_t, GpuTarget> targets_;

  // Per-frame lists, cleared and refilled; they keep their capacity.
  std::vector<const Camera*> cameras_;
  std::vector<Ref<Camera>> requested_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> blended_;
  std::vector<float> staging_;
  FrameLights lights_;
  const GpuProgram* boundProgram_ = nullptr;
  GlImageEffects effects_;
};

}  // namespace plat

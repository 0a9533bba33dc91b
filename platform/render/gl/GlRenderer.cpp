#include "platform/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <utility>

#include "platform/engine/Component.h"  // before GameObject.h, which needs it complete
#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/storage/ImageResize.h"

namespace plat {

namespace {

static_assert(sizeof(GLuint) == sizeof(unsigned));

constexpr int kFloatsPerVertex = 8;  // position, normal, uv
// A mesh with vertex colours has one more 4-byte slot: the colour's four bytes.
constexpr int kSlotsPerColoredVertex = kFloatsPerVertex + 1;
constexpr GLsizei StrideOf(bool colored) { return GLsizei((colored ? kSlotsPerColoredVertex : kFloatsPerVertex) * sizeof(float)); }
constexpr float kMaxAnisotropy = 8;
// A pot rebuilt every frame is streamed; everything else is uploaded once.
GLenum UsageOf(const Mesh& mesh) { return mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }

// Colours are authored display-encoded; lighting adds them up in linear light.
Vector3 ToLinear(const Color& c) {
  return {std::pow(std::max(c.r, 0.0f), 2.2f), std::pow(std::max(c.g, 0.0f), 2.2f), std::pow(std::max(c.b, 0.0f), 2.2f)};
}

// Every smaller level of the bound texture down to 1 x 1, each the one above averaged (colours
// weighted by opacity, so clear pixels lend no colour to an edge; an odd side's last row or
// column joins the pixel before). Made here rather than by glGenerateMipmap: a software
// rasteriser makes levels by drawing into them, and Mesa's then goes on treating the texture as
// a target of the frame being drawn, so in a window every frame that samples it is split in two
// and its first half waited for.
void UploadMipLevels(const uint8_t* rgba, int width, int height) {
  Image level;
  const uint8_t* above = rgba;
  for (int index = 1; width > 1 || height > 1; ++index) {
    const PictureSize size{std::max(width / 2, 1), std::max(height / 2, 1)};
    level = Shrink(above, width, height, size);
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.pixels.data());
    above = level.pixels.data();
    width = size.width;
    height = size.height;
  }
}

GLuint MakeTexture1x1(const uint8_t (&rgba)[4]) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

// Replaces a buffer's contents in place when the size is unchanged, else reallocates it. A
// streamed buffer only grows: particles change their count every frame.
void UploadBuffer(GLenum target, const void* data, size_t bytes, size_t& currentBytes, GLenum usage) {
  if (bytes == currentBytes || (usage == GL_DYNAMIC_DRAW && bytes < currentBytes)) {
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
  } else {
    glBufferData(target, GLsizeiptr(bytes), data, usage);
    currentBytes = bytes;
  }
}

// Position, normal and uv of each vertex side by side, and its colour when the mesh has them.
// Short or missing normal, uv and colour lists read as "up", zero and white, so a partly filled
// mesh still draws without reading past a list.
void Interleave(const Mesh& mesh, bool colored, std::vector<float>& out) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uvs = mesh.uv();
  const auto& colors = mesh.colors();
  const size_t slots = colored ? kSlotsPerColoredVertex : kFloatsPerVertex;
  out.resize(positions.size() * slots);
  float* v = out.data();
  for (size_t i = 0; i < positions.size(); ++i, v += slots) {
    const Vector3 n = i < normals.size() ? normals[i] : Vector3{0, 1, 0};
    const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2{0, 0};
    v[0] = positions[i].x;
    v[1] = positions[i].y;
    v[2] = positions[i].z;
    v[3] = n.x;
    v[4] = n.y;
    v[5] = n.z;
    v[6] = uv.x;
    v[7] = uv.y;
    if (colored) {
      const Color32 c = i < colors.size() ? colors[i] : Color32{255, 255, 255, 255};
      std::memcpy(&v[8], &c, sizeof c);
    }
  }
}

// Where the vertex array finds each attribute in the interleaved buffer bound to GL_ARRAY_BUFFER.
void SetVertexLayout(bool colored) {
  const GLsizei stride = StrideOf(colored);
  glVertexAttribPointer(gl::kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glVertexAttribPointer(gl::kAttribNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glVertexAttribPointer(gl::kAttribUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  if (colored) {
    glEnableVertexAttribArray(gl::kAttribColor);
    glVertexAttribPointer(gl::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
  } else {
    glDisableVertexAttribArray(gl::kAttribColor);
  }
}

bool IndicesInRange(const std::vector<int32_t>& indices, size_t count, size_t vertexCount) {
  for (size_t i = 0; i < count; ++i) {
    if (indices[i] < 0 || size_t(indices[i]) >= vertexCount) return false;
  }
  return true;
}

// GL reads the bottom row first; callers want the top row first.
void FlipRows(std::vector<uint8_t>& pixels, int width, int height) {
  const size_t row = size_t(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + ptrdiff_t(size_t(top) * row), pixels.begin() + ptrdiff_t(size_t(top + 1) * row),
                     pixels.begin() + ptrdiff_t(size_t(bottom) * row));
  }
}

std::vector<uint8_t> ReadBound(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  FlipRows(pixels, width, height);
  return pixels;
}

void SetBlend(BlendMode mode) {
  // The destination keeps its alpha, so a screenshot of the screen stays opaque.
  if (mode == BlendMode::Additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void SetTiling(GLint location, const Material& material, std::string_view property) {
  if (location < 0) return;
  const Vector2 scale = material.GetTextureScale(property);
  const Vector2 offset = material.GetTextureOffset(property);
  glUniform4f(location, scale.x, scale.y, offset.x, offset.y);
}

template <class Cache, class Free>
void EraseDead(Cache& cache, Free free) {
  std::erase_if(cache, [&](auto& entry) {
    if (entry.second.life && entry.second.life->alive) return false;
    free(entry.second);
    return true;
  });
}

// Whether the log already said that a software rasteriser filters without anisotropy.
struct SoftwareFilterSaid {
  bool said = false;
};

}  // namespace

GlRenderer::GlRenderer() {
  static_assert(kMaxLights == gl::kMaxLights);
  static_assert(kProgramCount == int(gl::Program::Count));
  MakeFallbackTextures();
  const std::string renderer = CurrentRendererName();
  maxAnisotropy_ = AnisotropyFor(renderer);
  blendsMipLevels_ = !IsSoftwareRasterizer(renderer);
}

std::string GlRenderer::CurrentRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

bool GlRenderer::IsSoftwareRasterizer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // Mesa's llvmpipe (also lavapipe under zink), softpipe and swrast ("Software Rasterizer"),
  // Google's SwiftShader and Microsoft's WARP ("Basic Render Driver").
  for (const std::string_view word : {"llvmpipe", "softpipe", "software", "swiftshader", "basic render driver"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// llvmpipe tests depth, writes colour and depth for each of the samples of a pixel and resolves
// them all at every swap: at 540 x 960 a multisampled window drew the making scene at less
// than half the frame rate of the same frames offscreen. Edges step instead of blending there.
int GlRenderer::WindowSamplesFor(std::string_view renderer) { return IsSoftwareRasterizer(renderer) ? 0 : kWindowSamples; }

// A software rasteriser's anisotropic filter costs in proportion to a pixel's footprint in the
// texture, which has no bound where a surface is seen edge-on: the silhouette of the turning
// pot, met far more often in a multisampled window, whose samples lie off the pixel centres.
// There one frame of the making scene took 8 to 23 seconds, the window frozen in the pot's draw.
// Those renderers filter trilinearly; a GPU's anisotropic filter takes a bounded number of taps.
float GlRenderer::AnisotropyFor(std::string_view renderer) {
  const bool supported = epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                         epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  if (!supported) return 1;
  if (IsSoftwareRasterizer(renderer)) {
    bool& said = EngineContext::Current().Slot<SoftwareFilterSaid>().said;  // once a context, not for every renderer
    if (!std::exchange(said, true)) {
      Debug::Log("GlRenderer: '" + std::string(renderer) + "' rasterises in software; textures are filtered without anisotropy");
    }
    return 1;
  }
  float most = 1;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  return std::clamp(most, 1.0f, kMaxAnisotropy);
}

GlRenderer::~GlRenderer() {
  for (const auto& variants : programs_) {
    for (const GpuProgram& p : variants) glDeleteProgram(p.id);
  }
  glDeleteTextures(1, &whiteTexture_);
  glDeleteTextures(1, &flatNormalTexture_);
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteVertexArrays(1, &overlay_.vao);
  glDeleteBuffers(1, &overlay_.vbo);
  glDeleteBuffers(1, &overlay_.ebo);
  glDeleteSamplers(1, &overlay_.smoothSampler);
  glDeleteSamplers(1, &overlay_.pointSampler);
  for (auto& [id, t] : targets_) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  }
}

// Each program is linked when a draw first needs it: the splash draws only the overlay, and
// compiling all of them would be most of the time to its first frame.
const GlRenderer::GpuProgram& GlRenderer::ProgramOf(gl::Program which, gl::LightSet lights) {
  if (!gl::IsLit(which)) lights = {};
  lights.count = std::clamp(lights.count, 0, kMaxLights);
  lights.directional = std::clamp(lights.directional, 0, lights.count);
  const size_t count = size_t(lights.count), variant = count * (count + 1) / 2 + size_t(lights.directional);
  GpuProgram& p = programs_[size_t(which)][variant];
  if (!p.linked) Link(p, which, lights);
  return p;
}

void GlRenderer::Link(GpuProgram& p, gl::Program which, gl::LightSet lights) {
  p.linked = true;
  p.id = gl::LinkProgram(gl::SourceOf(which), lights);
  if (!p.id) return;
  const GLuint id = p.id;
  p.colorProperty = which == gl::Program::Pottery ? "_Diffusecolor" : "_Color";
  p.strengthFromGlossiness = which == gl::Program::Standard || which == gl::Program::VertexLit;
  p.model = glGetUniformLocation(id, "uModel");
  p.viewProjection = glGetUniformLocation(id, "uViewProjection");
  p.normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
  p.cameraPosition = glGetUniformLocation(id, "uCameraPosition");
  p.screenSize = glGetUniformLocation(id, "uScreenSize");
  p.ambient = glGetUniformLocation(id, "uAmbient");
  p.lightVector = glGetUniformLocation(id, "uLightVector");
  p.lightColor = glGetUniformLocation(id, "uLightColor");
  p.color = glGetUniformLocation(id, which == gl::Program::Pottery ? "uDiffuseColor" : "uColor");
  p.mainTexST = glGetUniformLocation(id, "uMainTexST");
  p.bumpMapST = glGetUniformLocation(id, "uBumpMapST");
  p.normalIntensity = glGetUniformLocation(id, "uNormalIntensity");
  p.specularStrength = glGetUniformLocation(id, "uSpecularStrength");
  p.specularExponent = glGetUniformLocation(id, "uSpecularExponent");
  p.highlightScale = glGetUniformLocation(id, "uHighlightScale");
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "uMainTex"), gl::kUnitMainTex);
  glUniform1i(glGetUniformLocation(id, "uBumpMap"), gl::kUnitBumpMap);
  glUseProgram(0);
}

void GlRenderer::MakeFallbackTextures() {
  whiteTexture_ = MakeTexture1x1({255, 255, 255, 255});
  flatNormalTexture_ = MakeTexture1x1({128, 128, 255, 255});
  glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- frame ------------------------------------------------------------------------------

void GlRenderer::Render(int width, int height) {
  ReleaseDeadEntries();
  GatherCameras();
  GatherLights();

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  boundProgram_ = nullptr;

  bool screenDrawn = false;
  for (const Camera* camera : cameras_) {
    RenderCamera(*camera, width, height);
    screenDrawn = screenDrawn || !camera->targetTexture;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!screenDrawn) {
    // No camera draws the screen: show black rather than whatever the last frame left.
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  RenderRequestedCameras(width, height);
  effects_.EndFrame();
  glBindVertexArray(0);
  glUseProgram(0);
  boundProgram_ = nullptr;
}

// Cameras asked for with Readback::RenderCamera, enabled or not, after the frame's own: a
// capture camera's picture is then ready for code at the end of this frame.
void GlRenderer::RenderRequestedCameras(int width, int height) {
  Readback::TakeCameraRequests(requested_);
  for (const Ref<Camera>& camera : requested_) {
    if (camera && !camera->IsDestroyPending()) RenderCamera(*camera, width, height);
  }
  requested_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ---- overlay ----------------------------------------------------------------------------

// Overlay pictures are drawn about 1:1, so their samplers leave out mip levels, anisotropy and
// wrapping whatever the 3D draws set on the same textures. With one sampler for every smooth
// picture the software rasteriser also builds one shader variant for the overlay, not one per
// combination of texture settings, which is most of the first frame's cost.
void GlRenderer::MakeOverlayBuffers() {
  glGenVertexArrays(1, &overlay_.vao);
  glGenBuffers(1, &overlay_.vbo);
  glGenBuffers(1, &overlay_.ebo);
  glBindVertexArray(overlay_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, overlay_.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlay_.ebo);
  constexpr GLsizei stride = sizeof(DrawVertex);
  glEnableVertexAttribArray(gl::kAttribPosition);
  glEnableVertexAttribArray(gl::kAttribUV);
  glEnableVertexAttribArray(gl::kAttribColor);
  glVertexAttribPointer(gl::kAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
  glVertexAttribPointer(gl::kAttribUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
  glVertexAttribPointer(gl::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
  glGenSamplers(1, &overlay_.smoothSampler);
  glGenSamplers(1, &overlay_.pointSampler);
  for (const unsigned sampler : {overlay_.smoothSampler, overlay_.pointSampler}) {
    const GLint filter = sampler == overlay_.smoothSampler ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

void GlRenderer::RenderOverlay(const DrawList& list, int width, int height) {
  const GpuProgram& program = ProgramOf(gl::Program::Overlay);
  if (list.empty() || !program.id) return;
  if (!overlay_.vao) MakeOverlayBuffers();
  glBindVertexArray(overlay_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, overlay_.vbo);
  const size_t vertexBytes = list.vertices().size() * sizeof(DrawVertex);
  const size_t indexBytes = list.indices().size() * sizeof(uint32_t);
  // Grow the buffers only when the list outgrows them; otherwise overwrite in place.
  if (vertexBytes > overlay_.vertexBytes) {
    overlay_.vertexBytes = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlay_.vertexBytes), nullptr, GL_STREAM_DRAW);
  }
  if (indexBytes > overlay_.indexBytes) {
    overlay_.indexBytes = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(overlay_.indexBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), list.vertices().data());
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), list.indices().data());

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program.id);
  glUniform2f(program.screenSize, float(std::max(width, 1)), float(std::max(height, 1)));
  glActiveTexture(GL_TEXTURE0 + gl::kUnitMainTex);
  unsigned sampler = 0;
  for (const DrawCommand& command : list.commands()) {
    if (command.indexCount == 0 || command.textureGone()) continue;  // its picture went with its scene
    const Rect clip = Intersect(command.clip, {0, 0, float(width), float(height)});
    if (clip.width <= 0 || clip.height <= 0) continue;
    glScissor(GLint(std::floor(clip.x)), GLint(std::floor(clip.y)), GLsizei(std::ceil(clip.width)), GLsizei(std::ceil(clip.height)));
    glBindTexture(GL_TEXTURE_2D, SyncTexture(command.texture, whiteTexture_, false));
    const bool point = command.texture && command.texture->filterMode == TextureFilter::Point;
    const unsigned wanted = point ? overlay_.pointSampler : overlay_.smoothSampler;
    if (wanted != sampler) glBindSampler(gl::kUnitMainTex, sampler = wanted);
    glDrawElements(GL_TRIANGLES, GLsizei(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(command.firstIndex) * sizeof(uint32_t)));
  }
  glBindSampler(gl::kUnitMainTex, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
  boundProgram_ = nullptr;
}

void GlRenderer::ReleaseDeadEntries() {
  EraseDead(meshes_, [](const GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  });
  EraseDead(textures_, [](const GpuTexture& t) { glDeleteTextures(1, &t.id); });
  EraseDead(targets_, [](const GpuTarget& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
  });
}

void GlRenderer::GatherCameras() {
  cameras_.clear();
  for (const Camera* camera : Camera::allCameras()) {
    if (!camera->isActiveAndEnabled() || camera->IsDestroyPending()) continue;
    // Insertion after every camera of the same depth keeps creation order among equals.
    const auto at = std::upper_bound(cameras_.begin(), cameras_.end(), camera->depth,
                                     [](float depth, const Camera* other) { return depth < other->depth; });
    cameras_.insert(at, camera);
  }
}

// The first kMaxLights lights that shine, the directional ones first (the lit programs are
// built for how many of each kind there are).
void GlRenderer::GatherLights() {
  std::array<const Light*, kMaxLights> shining{}, points{};
  int count = 0, directional = 0;
  for (const Light* light : Light::all()) {
    if (count == kMaxLights) break;
    if (!light->isActiveAndEnabled() || light->IsDestroyPending()) continue;
    // Each kind in the order made; std::stable_partition would allocate every frame.
    if (light->type == LightType::Directional) {
      shining[size_t(directional++)] = light;
    } else {
      points[size_t(count - directional)] = light;
    }
    ++count;
  }
  std::copy(points.begin(), points.begin() + (count - directional), shining.begin() + directional);
  lights_.count = count;
  lights_.directional = directional;
  for (size_t i = 0; i < size_t(count); ++i) {
    const Light& light = *shining[i];
    const Transform& t = light.transform();
    const bool towards = int(i) < lights_.directional;
    lights_.vectors[i] = towards ? Vector4(-glm::normalize(t.forward()), 0) : Vector4(t.position(), 1);  // towards / at the light
    lights_.colors[i] = Vector4(ToLinear(light.color) * std::max(light.intensity, 0.0f), light.range);
  }
}

void GlRenderer::RenderCamera(const Camera& camera, int width, int height) {
  const GlDrawTarget destination = BindTarget(camera, width, height);
  // Only a camera with an enabled effect pays for the offscreen picture and the passes.
  const bool effects = GlImageEffects::Wants(camera);
  if (effects) effects_.Begin(camera, destination);
  ClearTarget(camera);
  DrawScene(camera);
  if (effects) effects_.Finish(camera, destination, CurrentTime().time);
}

void GlRenderer::DrawScene(const Camera& camera) {
  CollectDraws(camera);
  if (opaque_.empty() && blended_.empty()) return;
  SetCameraUniforms(camera);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  DrawItems(opaque_);

  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);  // see-through surfaces hide nothing behind them
  DrawItems(blended_);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

GlDrawTarget GlRenderer::BindTarget(const Camera& camera, int width, int height) {
  if (camera.targetTexture) {
    GpuTarget& target = TargetFor(*camera.targetTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    target.drawn = true;
    return {target.framebuffer, target.width, target.height};
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  return {0, width, height};
}

void GlRenderer::ClearTarget(const Camera& camera) {
  glDepthMask(GL_TRUE);  // a clear of depth obeys the depth mask
  switch (camera.clearFlags) {
    case CameraClear::SolidColor: {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }
}

void GlRenderer::CollectDraws(const Camera& camera) {
  opaque_.clear();
  blended_.clear();
  const Matrix4 view = camera.worldToCameraMatrix();
  uint32_t order = 0;
  for (const MeshRenderer* renderer : MeshRenderer::all()) {
    if (!renderer->isActiveAndEnabled() || renderer->IsDestroyPending()) continue;
    const int layer = renderer->gameObject().layer();
    if (layer < 0 || layer > 31 || !(uint32_t(camera.cullingMask) & (1u << layer))) continue;
    const Material* material = renderer->sharedMaterial.get();
    if (!material) continue;
    const MeshFilter* filter = renderer->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh || mesh->vertices().empty() || mesh->triangles().empty()) continue;
    const GpuProgram* program = ProgramFor(*material);
    const GpuMesh* gpu = SyncMesh(*mesh);
    if (!program || !gpu->drawable) continue;
    const Matrix4 model = renderer->transform().localToWorldMatrix();
    const DrawItem item{material, gpu, program, model, (view * model[3]).z, material->renderQueue, order++};
    (material->blend == BlendMode::Opaque ? opaque_ : blended_).push_back(item);
  }
  // Opaque draws near to far, so the depth test turns away what they hide before it is shaded
  // (the backdrop behind the wheel; a software rasteriser shades every pixel it is given), then
  // by program, to change programs less often.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
    return a.program != b.program ? a.program < b.program : a.order < b.order;
  });
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;  // far to near
    return a.order < b.order;
  });
}

void GlRenderer::SetCameraUniforms(const Camera& camera) const {
  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vector3 eye = camera.transform().position();
  const Vector3 ambient = ToLinear(RenderSettings::ambientLight());
  for (const auto& variants : programs_) {
    for (const GpuProgram& p : variants) {
      if (!p.id) continue;  // not needed yet: the draws' programs were linked while collecting
      glUseProgram(p.id);
      glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3fv(p.cameraPosition, 1, glm::value_ptr(eye));
      glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
      if (lights_.count > 0) {
        glUniform4fv(p.lightVector, lights_.count, glm::value_ptr(lights_.vectors[0]));
        glUniform4fv(p.lightColor, lights_.count, glm::value_ptr(lights_.colors[0]));
      }
    }
  }
  glUseProgram(0);
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items) {
  boundProgram_ = nullptr;
  for (const DrawItem& item : items) Draw(item);
}

void GlRenderer::Draw(const DrawItem& item) {
  const Material& material = *item.material;
  const GpuProgram& program = *item.program;
  if (&program != boundProgram_) {
    glUseProgram(program.id);
    boundProgram_ = &program;
  }
  const glm::mat3 linear(item.model);
  const float determinant = glm::determinant(linear);
  // A degenerate scale has no inverse; its normals are meaningless anyway.
  const glm::mat3 normalMatrix = std::abs(determinant) > 1e-12f ? glm::inverseTranspose(linear) : linear;
  glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  SetMaterialUniforms(program, material);

  if (material.cullBack) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  // A mirroring scale turns the corners' order around on screen.
  glFrontFace(determinant < 0 ? GL_CCW : GL_CW);
  if (material.blend != BlendMode::Opaque) SetBlend(material.blend);

  // Without a colour array the shader reads the current value, which a draw with one may leave
  // undefined.
  if (!item.mesh->colored) glVertexAttrib4f(gl::kAttribColor, 1, 1, 1, 1);
  glBindVertexArray(item.mesh->vao);
  glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::SetMaterialUniforms(const GpuProgram& program, const Material& material) {
  const Color c = material.GetColor(program.colorProperty);
  glUniform4f(program.color, c.r, c.g, c.b, c.a);

  const std::shared_ptr<Texture2D> mainTex = material.GetTexture("_MainTex");
  glActiveTexture(GL_TEXTURE0 + gl::kUnitMainTex);
  glBindTexture(GL_TEXTURE_2D, SyncTexture(mainTex.get(), whiteTexture_));
  SetTiling(program.mainTexST, material, "_MainTex");

  if (program.bumpMapST >= 0) {
    const std::shared_ptr<Texture2D> bumpMap = material.GetTexture("_BumpMap");
    glActiveTexture(GL_TEXTURE0 + gl::kUnitBumpMap);
    glBindTexture(GL_TEXTURE_2D, SyncTexture(bumpMap.get(), flatNormalTexture_));
    SetTiling(program.bumpMapST, material, "_BumpMap");
    glUniform1f(program.normalIntensity, bumpMap ? material.GetFloat("_NormalIntensity") : 0.0f);
  }
  if (program.specularExponent >= 0) SetSpecular(program, material);
}

// The highlight's terms depend on the material alone, so they are worked out once per draw
// rather than for every pixel.
void GlRenderer::SetSpecular(const GpuProgram& program, const Material& material) {
  const float glossiness = Mathf::Clamp01(material.GetFloat("_Glossiness"));
  // Pottery gives its strength outright; Standard derives it from the glossiness.
  const float strength = program.strengthFromGlossiness ? 0.1f + 0.4f * glossiness : material.GetFloat("_SpecIntensity");
  const float exponent = std::exp2(10.0f * glossiness + 1.0f);
  // Keeps a broad highlight from outshining a tight one of the same strength.
  const float normalisation = (exponent + 8.0f) / 64.0f;
  glUniform1f(program.specularStrength, strength);
  glUniform1f(program.specularExponent, exponent);
  glUniform1f(program.highlightScale, strength * normalisation);
}

const GlRenderer::GpuProgram* GlRenderer::ProgramFor(const Material& material) {
  const std::string& shader = material.shader();
  const gl::Program wanted = shader == "Pottery"     ? gl::Program::Pottery
                             : shader == "Standard"  ? gl::Program::Standard
                             : shader == "VertexLit" ? gl::Program::VertexLit
                                                     : gl::Program::Unlit;
  const GpuProgram* chosen = &ProgramOf(wanted, {lights_.count, lights_.directional});
  if (!chosen->id) chosen = &ProgramOf(gl::Program::Unlit);  // its compile error is logged
  return chosen->id ? chosen : nullptr;
}

// ---- caches -----------------------------------------------------------------------------

const GlRenderer::GpuMesh* GlRenderer::SyncMesh(const Mesh& mesh) {
  const auto [it, fresh] = meshes_.try_emplace(mesh.instanceId());
  GpuMesh& gpu = it->second;
  if (fresh) {
    gpu.life = mesh.lifeline();
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);  // remembered by the vertex array
    glEnableVertexAttribArray(gl::kAttribPosition);
    glEnableVertexAttribArray(gl::kAttribNormal);
    glEnableVertexAttribArray(gl::kAttribUV);
    SetVertexLayout(false);
  }
  if (gpu.version == mesh.version()) return &gpu;
  gpu.version = mesh.version();

  const std::vector<int32_t>& triangles = mesh.triangles();
  const size_t indexCount = triangles.size() / 3 * 3;  // a trailing partial triangle is ignored
  gpu.drawable = indexCount > 0 && IndicesInRange(triangles, indexCount, mesh.vertexCount());
  if (!gpu.drawable) {
    if (indexCount > 0 && !gpu.reported) {
      Debug::LogError("GlRenderer: mesh '" + mesh.name() + "' has a triangle index outside its " + std::to_string(mesh.vertexCount()) +
                      " vertices; it is not drawn");
      gpu.reported = true;
    }
    return &gpu;
  }
  const bool colored = !mesh.colors().empty();
  Interleave(mesh, colored, staging_);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  if (colored != gpu.colored) {
    SetVertexLayout(colored);
    gpu.colored = colored;
  }
  UploadBuffer(GL_ARRAY_BUFFER, staging_.data(), staging_.size() * sizeof(float), gpu.vertexBytes, UsageOf(mesh));
  UploadBuffer(GL_ELEMENT_ARRAY_BUFFER, triangles.data(), indexCount * sizeof(int32_t), gpu.indexBytes, UsageOf(mesh));
  gpu.indexCount = GLsizei(indexCount);
  return &gpu;
}

unsigned GlRenderer::SyncTexture(const Texture2D* texture, unsigned fallback, bool mipmapped) {
  if (!texture) return fallback;
  const std::vector<uint8_t>& rgba = texture->rgba();  // first: pixels still on their way arrive here
  const int width = texture->width();
  const int height = texture->height();
  const auto [it, fresh] = textures_.try_emplace(texture->instanceId());
  GpuTexture& gpu = it->second;
  if (fresh) {
    gpu.life = texture->lifeline();
    glGenTextures(1, &gpu.id);
  }
  mipmapped = mipmapped && texture->mipmaps;
  const bool pixelsChanged = gpu.version != texture->version();
  const bool samplingChanged = gpu.wrap != texture->wrapMode || gpu.filter != texture->filterMode || gpu.mipmaps != texture->mipmaps;
  // Mip levels are made when a draw that shrinks the texture first needs them: the overlay draws
  // about 1:1 and does without, which spares start-up the first (costly) mipmap generation.
  const bool needsMips = mipmapped && texture->filterMode == TextureFilter::Bilinear && !gpu.hasMipmaps;
  if (!pixelsChanged && !samplingChanged && !needsMips) return gpu.id;

  glBindTexture(GL_TEXTURE_2D, gpu.id);
  if (pixelsChanged) {
    if (rgba.size() < size_t(width) * size_t(height) * 4) {
      // Pixels resized behind the texture's back: keep what was uploaded before.
      return gpu.width > 0 ? gpu.id : fallback;
    }
    if (width == gpu.width && height == gpu.height) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
      gpu.width = width;
      gpu.height = height;
    }
    gpu.version = texture->version();
    gpu.hasMipmaps = false;
  }
  gpu.wrap = texture->wrapMode;
  gpu.filter = texture->filterMode;
  gpu.mipmaps = texture->mipmaps;
  const GLint wrap = gpu.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (gpu.filter == TextureFilter::Bilinear) {
    if (mipmapped && !gpu.hasMipmaps) {
      UploadMipLevels(rgba.data(), width, height);
      gpu.hasMipmaps = true;
    }
    const GLint mipFilter = blendsMipLevels_ ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gpu.hasMipmaps && gpu.mipmaps ? mipFilter : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  if (maxAnisotropy_ > 1) {
    const float anisotropy = gpu.filter == TextureFilter::Bilinear ? maxAnisotropy_ : 1.0f;
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
  }
  return gpu.id;
}

GlRenderer::GpuTarget& GlRenderer::TargetFor(const RenderTexture& texture) {
  const auto [it, fresh] = targets_.try_emplace(texture.instanceId());
  GpuTarget& target = it->second;
  if (!fresh) return target;
  target.life = texture.lifeline();
  target.width = std::max(texture.width(), 1);
  target.height = std::max(texture.height(), 1);

  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.width, target.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError("GlRenderer: the render target '" + texture.name() + "' cannot be drawn into");
  }
  // A camera that clears nothing starts from transparent black, not from stale memory.
  glClearColor(0, 0, 0, 0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return target;
}

// ---- read back --------------------------------------------------------------------------

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return ReadBound(width, height);
}

void GlRenderer::ReadBlock(int x, int y, int bw, int bh, int width, int height, std::vector<uint8_t>& out) const {
  out.assign(size_t(bw) * size_t(bh) * 4, 0);
  // Only the part inside the frame is read, row by row into its place in the block.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + bw, width), y1 = std::min(y + bh, height);
  if (x0 >= x1 || y0 >= y1) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, bw);
  uint8_t* first = out.data() + (size_t(y0 - y) * size_t(bw) + size_t(x0 - x)) * 4;
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, first);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
}

bool GlRenderer::ReadPixels(const RenderTexture& target, Texture2D& into) const {
  const auto it = targets_.find(target.instanceId());
  if (it == targets_.end() || !it->second.drawn) return false;
  const GpuTarget& gpu = it->second;
  into.Reinitialize(gpu.width, gpu.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // GL's bottom row first is the texture's own order: no flip.
  glReadPixels(0, 0, gpu.width, gpu.height, GL_RGBA, GL_UNSIGNED_BYTE, into.mutableRgba().data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  into.Apply();
  return true;
}

std::vector<uint8_t> GlRenderer::ReadPixels(const RenderTexture& target) const {
  const auto it = targets_.find(target.instanceId());
  if (it == targets_.end() || !it->second.drawn) return {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.framebuffer);
  std::vector<uint8_t> pixels = ReadBound(it->second.width, it->second.height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

}  // namespace plat

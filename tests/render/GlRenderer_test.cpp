// Real pixels from the GL backend, drawn offscreen through Mesa's software rasteriser.
#include "platform/render/gl/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "pottery/PotteryGenerator.h"
#include "tests/render/OffscreenGl.h"

namespace plat {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
// Exactly representable in 8 bits, so the cleared pixels read back unchanged.
const Color kBackground = ToColor(Color32{51, 102, 153, 255});

Color32 PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int yFromTop) {
  const uint8_t* p = &rgba[(size_t(yFromTop) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void ExpectBackground(const Color32& pixel) {
  const Color32 expected = ToColor32(kBackground);
  EXPECT_NEAR(int(pixel.r), int(expected.r), 1);
  EXPECT_NEAR(int(pixel.g), int(expected.g), 1);
  EXPECT_NEAR(int(pixel.b), int(expected.b), 1);
}

// #FFDA9B clay in white light from the front: bright, and red over green over blue in about
// the proportions of the clay colour itself.
void ExpectLitClay(const Color32& pixel, int brightest = 200) {
  EXPECT_GT(int(pixel.r), brightest);
  EXPECT_GT(int(pixel.r), int(pixel.g));
  EXPECT_GT(int(pixel.g), int(pixel.b));
  EXPECT_NEAR(float(pixel.g) / float(pixel.r), 218.0f / 255.0f, 0.08f);
  EXPECT_NEAR(float(pixel.b) / float(pixel.r), 155.0f / 255.0f, 0.12f);
}

class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const OffscreenGl& gl = OffscreenGl::Get();
    if (!gl.context) GTEST_SKIP() << gl.error;

    world_ = std::make_unique<World>();
    Input::State().screen.width = kWidth;  // after the World, which resets the input state
    Input::State().screen.height = kHeight;
    renderer_ = std::make_unique<GlRenderer>();
    BuildScene();
  }

  void TearDown() override {
    renderer_.reset();
    world_.reset();
  }

  // A camera three units in front of a clay sphere, and a light shining the way the camera looks.
  void BuildScene() {
    GameObject& eye = world_->CreateGameObject("Camera");
    eye.transform().SetPosition({0, 0, -3});
    camera_ = &eye.AddComponent<Camera>([](Camera& c) { c.backgroundColor = kBackground; });

    world_->CreateGameObject("Light").AddComponent<Light>();

    sphere_ = Shapes::Sphere(32);
    auto clay = std::make_shared<Material>("Pottery");
    clay->SetColor("_Diffusecolor", *ParseHtmlColor("#FFDA9B"));
    clay->SetFloat("_SpecIntensity", 0.2f);
    clay->SetFloat("_Glossiness", 0.4f);
    material_ = clay;
    GameObject& pot = world_->CreateGameObject("Pot");
    pot.AddComponent<MeshFilter>([&](MeshFilter& f) { f.sharedMesh = sphere_; });
    pot.AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.sharedMaterial = clay; });
  }

  // The pot's mesh becomes a quad facing the camera and the light, filling the view: u grows
  // along +x, v along +y.
  void ShowAQuadFillingTheView() {
    const std::shared_ptr<Mesh> quad = Shapes::Quad();
    std::vector<Vector3> big = quad->vertices();
    for (Vector3& v : big) v *= 3.0f;
    sphere_->Clear();
    sphere_->SetVertices(big);
    sphere_->SetNormals(quad->normals());
    sphere_->SetUVs(quad->uv());
    sphere_->SetTriangles(quad->triangles());
  }

  // A frame drawn to the screen, read at its centre.
  Color32 CentrePixel() {
    renderer_->Render(kWidth, kHeight);
    return PixelAt(renderer_->ReadPixels(kWidth, kHeight), kWidth, kWidth / 2, kHeight / 2);
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<GlRenderer> renderer_;
  Camera* camera_ = nullptr;
  std::shared_ptr<Mesh> sphere_;
  std::shared_ptr<Material> material_;
};

TEST_F(GlRendererTest, DrawsLitClayOverTheBackgroundOnScreenAndIntoATarget) {
  RenderTexture target(48, 40);
  EXPECT_TRUE(renderer_->ReadPixels(target).empty()) << "never drawn";

  struct Case {
    const char* name;
    RenderTexture* into;
    int width, height;
  };
  for (const Case& c : {Case{"screen", nullptr, kWidth, kHeight}, Case{"render texture", &target, 48, 40}}) {
    SCOPED_TRACE(c.name);
    camera_->targetTexture = c.into;
    renderer_->Render(kWidth, kHeight);
    const std::vector<uint8_t> pixels = c.into ? renderer_->ReadPixels(*c.into) : renderer_->ReadPixels(kWidth, kHeight);
    ASSERT_EQ(pixels.size(), size_t(c.width) * size_t(c.height) * 4);
    ExpectLitClay(PixelAt(pixels, c.width, c.width / 2, c.height / 2));
    ExpectBackground(PixelAt(pixels, c.width, 0, 0));
    ExpectBackground(PixelAt(pixels, c.width, c.width - 1, c.height - 1));
  }
}

TEST_F(GlRendererTest, ReuploadsAMeshWhoseVersionChanged) {
  const std::shared_ptr<Mesh> small = Shapes::Sphere(8);
  std::vector<Vector3> moved = sphere_->vertices();
  for (Vector3& v : moved) v.x += 5;  // out of view

  struct Step {
    const char* name;
    std::function<void()> edit;
    bool centreIsClay;
  };
  const Step steps[] = {
      {"first upload", [] {}, true},
      {"same size, moved away", [&] { sphere_->SetVertices(moved); }, false},
      {"other size",
       [&] {
         sphere_->Clear();
         sphere_->SetVertices(small->vertices());
         sphere_->SetNormals(small->normals());
         sphere_->SetUVs(small->uv());
         sphere_->SetTriangles(small->triangles());
       },
       true},
      // Vertices past the end of the normal list read as facing up, away from the light.
      {"bigger mesh whose normals and uvs stop short",
       [&] {
         const std::shared_ptr<Mesh> big = Shapes::Sphere(48);
         sphere_->SetVertices(big->vertices());
         sphere_->SetTriangles(big->triangles());
       },
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit();
    const Color32 centre = CentrePixel();
    if (step.centreIsClay) {
      ExpectLitClay(centre);
    } else {
      EXPECT_LT(int(centre.r), 200) << "the centre is still lit clay";
    }
  }
}

// A normal map whose normals lean along +u, −u, +v or −v turns the surface towards or away from a
// light on that side; a wrong tangent frame (a flipped axis, swapped axes) turns it the wrong way.
TEST_F(GlRendererTest, NormalMapLeansTheSurfaceAlongTheTextureAxes) {
  ShowAQuadFillingTheView();
  material_->SetFloat("_SpecIntensity", 0);
  material_->SetFloat("_NormalIntensity", 1);
  Light& light = *Light::all().front();

  const auto centreRed = [&](std::shared_ptr<Texture2D> bumpMap) {
    material_->SetTexture("_BumpMap", std::move(bumpMap));
    return int(CentrePixel().r);
  };
  const auto leaning = [](Color32 encoded) {
    auto map = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) map->SetPixel(x, y, ToColor(encoded));
    return map;
  };

  struct Case {
    const char* name;
    Quaternion light;
    Color32 normal;
    bool brighter;
  };
  const Quaternion fromRight = AngleAxis(-60, {0, 1, 0});  // shines from the front and +x
  const Quaternion fromAbove = AngleAxis(60, {1, 0, 0});   // shines from the front and +y
  const Case cases[] = {
      {"+u, light on the +u side", fromRight, {218, 128, 218, 255}, true},
      {"-u, light on the +u side", fromRight, {38, 128, 218, 255}, false},
      {"+v, light on the +v side", fromAbove, {128, 218, 218, 255}, true},
      {"-v, light on the +v side", fromAbove, {128, 38, 218, 255}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    light.transform().SetRotation(c.light);
    const int flat = centreRed(nullptr);
    const int bumped = centreRed(leaning(c.normal));
    if (c.brighter) {
      EXPECT_GT(bumped, flat + 10);
    } else {
      EXPECT_LT(bumped, flat - 10);
    }
  }
}

// Colours are lit in linear light, from and back to the display's curve (2.2): a surface facing a
// white light of intensity k shows k^(1/2.2) of its level, within one level from dark to bright.
TEST_F(GlRendererTest, LightingFollowsTheDisplaysCurveToALevel) {
  ShowAQuadFillingTheView();
  material_->SetFloat("_SpecIntensity", 0);  // no highlight, no sheen: the colour times the light
  const Color ambient = std::exchange(RenderSettings::ambientLight(), Color{0, 0, 0, 1});
  Light& light = *Light::all().front();

  for (const float intensity : {1.0f, 0.5f}) {
    light.intensity = intensity;
    for (const int level : {8, 24, 48, 80, 128, 176, 224}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", intensity " + std::to_string(intensity));
      const float encoded = float(level) / 255;
      material_->SetColor("_Diffusecolor", {encoded, encoded, encoded, 1});
      const Color32 centre = CentrePixel();
      const float expected = 255 * std::pow(std::pow(encoded, 2.2f) * intensity, 1 / 2.2f);
      EXPECT_NEAR(float(centre.r), expected, 1.0f);
      EXPECT_EQ(centre.r, centre.b);
    }
  }
  RenderSettings::ambientLight() = ambient;
}

// The lit programs are built for the number of lights in the frame: each light up to the most
// adds to the surface, one past it is left out, and going back to fewer lights draws as before.
TEST_F(GlRendererTest, ALitSurfaceAddsUpEveryLightUpToTheMost) {
  const auto standard = std::make_shared<Material>("Standard");
  standard->SetColor("_Color", *ParseHtmlColor("#FFDA9B"));
  const std::shared_ptr<Material> clay = material_;
  MeshRenderer& pot = *world_->Find("Pot")->GetComponent<MeshRenderer>();
  Light::all().front()->intensity = 0.15f;
  std::vector<Light*> added;
  for (int i = 0; i < 4; ++i) {  // point lights at the camera and directional ones, in turn
    GameObject& lamp = world_->CreateGameObject("Lamp " + std::to_string(i));
    Light& light = lamp.AddComponent<Light>();
    light.intensity = 0.15f;
    if (i % 2 == 0) {
      light.type = LightType::Point;
      lamp.transform().SetPosition({0, 0, -3});
    }
    added.push_back(&light);
  }
  const auto centreRed = [&](int lights) {
    for (size_t i = 0; i < added.size(); ++i) added[i]->SetEnabled(int(i) + 1 < lights);
    return int(CentrePixel().r);
  };
  for (const std::shared_ptr<Material>& material : {clay, standard}) {
    SCOPED_TRACE(material->shader());
    pot.sharedMaterial = material;
    std::vector<int> red;
    for (int lights = 1; lights <= 5; ++lights) red.push_back(centreRed(lights));
    for (size_t i = 1; i < 4; ++i) EXPECT_GT(red[i], red[i - 1]) << i + 1 << " lights against " << i;
    EXPECT_EQ(red[4], red[3]) << "a fifth light was added up";
    EXPECT_EQ(centreRed(1), red[0]) << "back to one light";
  }
}

// Opaque draws go near to far, whatever their programs: a full-screen backdrop behind the clay
// is shaded only where the clay leaves it showing, so each pixel of the frame is shaded once.
TEST_F(GlRendererTest, AnOpaqueBackdropBehindThePotIsShadedOnlyWhereItShows) {
  auto flat = std::make_shared<Material>("Unlit");  // a program that sorts before the clay's
  flat->cullBack = false;
  GameObject& backdrop = world_->CreateGameObject("Backdrop");
  backdrop.transform().SetPosition({0, 0, 4});
  backdrop.transform().SetLocalScale({40, 40, 1});
  backdrop.AddComponent<MeshFilter>([](MeshFilter& f) { f.sharedMesh = Shapes::Quad(); });
  backdrop.AddComponent<MeshRenderer>([&](MeshRenderer& r) { r.sharedMaterial = flat; });
  renderer_->Render(kWidth, kHeight);  // programs linked, meshes uploaded

  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  renderer_->Render(kWidth, kHeight);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint shaded = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &shaded);
  glDeleteQueries(1, &query);
  EXPECT_EQ(shaded, GLuint(kWidth * kHeight)) << "pixels shaded more than once: the backdrop was drawn first";
  const std::vector<uint8_t> pixels = renderer_->ReadPixels(kWidth, kHeight);
  ExpectLitClay(PixelAt(pixels, kWidth, kWidth / 2, kHeight / 2));
}

// A software rasteriser's anisotropic filter has no bound on its cost where a surface is seen
// edge-on: the window froze for seconds at a time after firing. Only a GPU filters that way.
// Nor does it multisample a window: it would pay for every sample on the CPU.
TEST(GlRendererNames, OnlyAGpuCountsAsHardware) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"Google SwiftShader", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},  // LLVM, yet a GPU
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlRenderer::IsSoftwareRasterizer(c.renderer), c.software) << c.renderer;
    EXPECT_EQ(GlRenderer::WindowSamplesFor(c.renderer), c.software ? 0 : GlRenderer::kWindowSamples) << c.renderer;
  }
}

// What a textured draw leaves in the GL: on the software rasteriser these tests run on, the
// texture is mip-mapped, read from its nearest level only and filtered without anisotropy.
TEST_F(GlRendererTest, ATexturedDrawOnASoftwareRasteriserFiltersWithoutAnisotropy) {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name || !GlRenderer::IsSoftwareRasterizer(name)) GTEST_SKIP() << "drawn by a GPU: " << (name ? name : "?");
  EXPECT_EQ(renderer_->maxAnisotropy(), 1.0f);
  EXPECT_FALSE(renderer_->blendsMipLevels());
  auto texture = std::make_shared<Texture2D>(64, 64);
  material_->SetTexture("_MainTex", texture);
  renderer_->Render(kWidth, kHeight);

  glActiveTexture(GL_TEXTURE0);  // the main texture's unit
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  ASSERT_NE(bound, 0);
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat anisotropy = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    EXPECT_EQ(anisotropy, 1.0f);
  }
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST_F(GlRendererTest, TheDefaultPotStandsLitInTheMiddleOfTheFrame) {
  world_->Find("Pot")->SetActive(false);
  GameObject& pot = world_->CreateGameObject("Default pot");
  pot.transform().SetPosition({0, -0.95f, 0});  // rings from 0 to 1.9 units: its middle at the origin
  pot.AddComponent<MeshFilter>();
  pot.AddComponent<MeshRenderer>().sharedMaterial = material_;
  pot.AddComponent<Cobalune::Pottery::PotteryGenerator>();
  camera_->transform().SetPosition({0, 0, -1});
  world_->StepFrame(0.02f);  // the generator builds the mesh

  renderer_->Render(kWidth, kHeight);
  const std::vector<uint8_t> pixels = renderer_->ReadPixels(kWidth, kHeight);
  // The pot's normals lean up with the ring's height, away from this frontal light: lit, but less.
  ExpectLitClay(PixelAt(pixels, kWidth, kWidth / 2, kHeight / 2), 150);
  ExpectBackground(PixelAt(pixels, kWidth, 0, 0));
}

TEST_F(GlRendererTest, TheOverlayBlendsOverTheFrameInsideItsClip) {
  renderer_->Render(kWidth, kHeight);
  DrawList overlay;
  overlay.AddRect({0, 0, 20, 20}, {255, 0, 0, 255});       // bottom left, opaque
  overlay.AddRect({40, 0, 20, 20}, {255, 255, 255, 128});  // half over the background
  overlay.PushClip({70, 0, 10, 64});
  overlay.AddRect({70, 0, 26, 64}, {0, 255, 0, 255});  // only x 70..80 survives the clip
  overlay.PopClip();
  renderer_->RenderOverlay(overlay, kWidth, kHeight);
  const std::vector<uint8_t> pixels = renderer_->ReadPixels(kWidth, kHeight);
  const auto bottomRow = [&](int x) { return PixelAt(pixels, kWidth, x, kHeight - 1); };
  EXPECT_EQ(bottomRow(5), (Color32{255, 0, 0, 255}));
  const Color32 half = bottomRow(45), background = ToColor32(kBackground);
  EXPECT_NEAR(int(half.r), (255 + background.r) / 2.0, 2);
  EXPECT_NEAR(int(half.b), (255 + background.b) / 2.0, 2);
  EXPECT_EQ(bottomRow(75).g, 255);
  ExpectBackground(bottomRow(85));

  // A block straddling the bottom edge: its lower half is off the frame and reads as nothing.
  std::vector<uint8_t> block;
  renderer_->ReadBlock(15, -4, 8, 8, kWidth, kHeight, block);
  ASSERT_EQ(block.size(), 8u * 8u * 4u);
  const auto blockPixel = [&](int x, int y) {
    const uint8_t* p = &block[(size_t(y) * 8 + size_t(x)) * 4];
    return Color32{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(blockPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(blockPixel(0, 4), (Color32{255, 0, 0, 255}));   // frame x 15: inside the red square
  EXPECT_EQ(blockPixel(7, 4).r, ToColor32(kBackground).r);  // frame x 22: past it
}

// The overlay is recorded during the frame and drawn after it, when a scene load at its end may
// have freed a picture it shows: that picture is left out, and the rest is drawn.
TEST_F(GlRendererTest, TheOverlayLeavesOutAPictureFreedSinceItWasRecorded) {
  renderer_->Render(kWidth, kHeight);
  DrawList overlay;
  auto picture = Texture2D::Solid(Color{1, 1, 0, 1}, "slot picture");
  overlay.AddImage({0, 0, 20, 20}, picture.get(), {0, 0, 1, 1}, {255, 255, 255, 255});
  overlay.AddRect({40, 0, 20, 20}, {255, 0, 0, 255});
  picture.reset();
  renderer_->RenderOverlay(overlay, kWidth, kHeight);
  const std::vector<uint8_t> pixels = renderer_->ReadPixels(kWidth, kHeight);
  ExpectBackground(PixelAt(pixels, kWidth, 5, kHeight - 1));
  EXPECT_EQ(PixelAt(pixels, kWidth, 45, kHeight - 1), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Particles colour their quads per vertex; a mesh without colours beside them stays untinted.
TEST_F(GlRendererTest, VertexColoursTintUnlitMeshesAndOnlyTheMeshesThatHaveThem) {
  world_->Find("Pot")->SetActive(false);
  const auto quad = [&](const char* name, float x) -> std::shared_ptr<Mesh> {
    auto mesh = Shapes::Quad();
    GameObject& o = world_->CreateGameObject(name);
    o.transform().SetPosition({x, 0, 0});
    o.transform().SetLocalScale({2, 3, 1});
    o.AddComponent<MeshFilter>().sharedMesh = mesh;
    o.AddComponent<MeshRenderer>().sharedMaterial = std::make_shared<Material>("Unlit");
    return mesh;
  };
  const std::shared_ptr<Mesh> tinted = quad("Tinted", -1);  // drawn first: left half
  quad("Plain", 1);
  const Color32 white{255, 255, 255, 255}, green{0, 255, 0, 255};

  struct Step {
    const char* name;
    std::vector<Color32> colors;
    Color32 left;
  };
  const Step steps[] = {
      {"coloured", std::vector<Color32>(4, green), green},
      {"colours taken away", {}, white},
      {"coloured again", std::vector<Color32>(4, green), green},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    tinted->SetColors(step.colors);
    renderer_->Render(kWidth, kHeight);
    const std::vector<uint8_t> pixels = renderer_->ReadPixels(kWidth, kHeight);
    EXPECT_EQ(PixelAt(pixels, kWidth, kWidth / 4, kHeight / 2), step.left);
    EXPECT_EQ(PixelAt(pixels, kWidth, kWidth * 3 / 4, kHeight / 2), white);
  }
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// The main texture's minifying filter, as the last draw left it bound.
GLint BoundMainTextureMinFilter() {
  glActiveTexture(GL_TEXTURE0);
  GLint minFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  return minFilter;
}

TEST_F(GlRendererTest, ATextureWithoutMipmapsIsFilteredFromItsOwnPixelsUntilItAsksForThemAgain) {
  auto texture = std::make_shared<Texture2D>(64, 64);
  texture->mipmaps = false;
  material_->SetTexture("_MainTex", texture);
  renderer_->Render(kWidth, kHeight);
  EXPECT_EQ(BoundMainTextureMinFilter(), GL_LINEAR);

  texture->mipmaps = true;
  renderer_->Render(kWidth, kHeight);
  const GLint mipmapped = renderer_->blendsMipLevels() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  EXPECT_EQ(BoundMainTextureMinFilter(), mipmapped);

  texture->mipmaps = false;  // levels already made are left unread
  renderer_->Render(kWidth, kHeight);
  EXPECT_EQ(BoundMainTextureMinFilter(), GL_LINEAR);
}

// Each smaller level averages the pixels it covers, down to one pixel, and is made again when
// the pixels change.
TEST_F(GlRendererTest, AMipmappedTexturesSmallerLevelsAverageThePixelsTheyCover) {
  auto texture = std::make_shared<Texture2D>(5, 4);  // an odd side: its last column joins the one before
  const auto paint = [&](const Color& left, const Color& right) {
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x) texture->SetPixel(x, y, x < 2 ? left : right);
    }
    texture->Apply();
  };
  const auto level = [](int index, int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    glActiveTexture(GL_TEXTURE0);
    glGetTexImage(GL_TEXTURE_2D, index, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
  };
  material_->SetTexture("_MainTex", texture);
  paint({200 / 255.0f, 0, 0, 1}, {0, 100 / 255.0f, 0, 1});
  renderer_->Render(kWidth, kHeight);
  EXPECT_EQ(level(1, 2, 2), (std::vector<uint8_t>{200, 0, 0, 255, 0, 100, 0, 255, 200, 0, 0, 255, 0, 100, 0, 255}));
  EXPECT_EQ(level(2, 1, 1), (std::vector<uint8_t>{100, 50, 0, 255}));

  paint({0, 0, 40 / 255.0f, 1}, {0, 0, 40 / 255.0f, 1});
  renderer_->Render(kWidth, kHeight);
  EXPECT_EQ(level(2, 1, 1), (std::vector<uint8_t>{0, 0, 40, 255}));
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// The lit programs take the directional lights first; the picture must not depend on the order
// the lights were made in, each light keeping its own colour and kind.
TEST_F(GlRendererTest, LightsOfBothKindsLightAlikeInWhateverOrderTheyWereMade) {
  Light& key = *Light::all().front();
  key.SetEnabled(false);
  const auto addLamp = [&](const std::string& name, LightType type, const Color& color) {
    GameObject& lamp = world_->CreateGameObject(name);
    lamp.transform().SetPosition({1, 1, -3});
    Light& light = lamp.AddComponent<Light>();
    light.type = type;
    light.color = color;
    light.intensity = 0.6f;
    return &light;
  };
  const auto centre = [&] {
    renderer_->Render(kWidth, kHeight);
    return PixelAt(renderer_->ReadPixels(kWidth, kHeight), kWidth, kWidth / 2, kHeight / 2);
  };
  Light* warmPoint = addLamp("Warm point", LightType::Point, {1, 0.5f, 0.2f, 1});
  Light* coolSun = addLamp("Cool sun", LightType::Directional, {0.2f, 0.5f, 1, 1});
  const Color32 pointFirst = centre();
  warmPoint->type = LightType::Directional;  // the same two lights, the other way round
  warmPoint->color = {0.2f, 0.5f, 1, 1};
  coolSun->type = LightType::Point;
  coolSun->color = {1, 0.5f, 0.2f, 1};
  const Color32 directionalFirst = centre();
  EXPECT_NEAR(int(pointFirst.r), int(directionalFirst.r), 1);
  EXPECT_NEAR(int(pointFirst.g), int(directionalFirst.g), 1);
  EXPECT_NEAR(int(pointFirst.b), int(directionalFirst.b), 1);
  EXPECT_GT(int(pointFirst.r), int(pointFirst.b)) << "the warm point light, near the clay, outshines the cool sun";

  coolSun->transform().SetPosition({0, 0, -3 - 2 * coolSun->range});  // the point light, out of its range
  const Color32 pointOutOfRange = centre();
  coolSun->SetEnabled(false);
  const Color32 sunAlone = centre();
  EXPECT_EQ(pointOutOfRange.r, sunAlone.r);
  EXPECT_EQ(pointOutOfRange.b, sunAlone.b);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// Lit at the corners, a flat surface in a distant light looks as it does lit at every pixel; and
// it is lit, the light's angle and colour showing.
TEST_F(GlRendererTest, AVertexLitSurfaceLooksLikeOneLitAtEveryPixel) {
  ShowAQuadFillingTheView();
  Light& light = *Light::all().front();
  light.color = {1, 0.8f, 0.6f, 1};
  const auto centreWith = [&](const char* shader, const Quaternion& angle) {
    auto wood = std::make_shared<Material>(shader);
    wood->SetColor("_Color", {0.8f, 0.6f, 0.4f, 1});
    wood->SetFloat("_Glossiness", 0.2f);
    world_->Find("Pot")->GetComponent<MeshRenderer>()->sharedMaterial = wood;
    light.transform().SetRotation(angle);
    return CentrePixel();
  };
  const Quaternion head = AngleAxis(0, {0, 1, 0}), slanting = AngleAxis(-60, {0, 1, 0});
  for (const Quaternion& angle : {head, slanting}) {
    const Color32 everyPixel = centreWith("Standard", angle), corners = centreWith("VertexLit", angle);
    EXPECT_NEAR(int(corners.r), int(everyPixel.r), 2);
    EXPECT_NEAR(int(corners.g), int(everyPixel.g), 2);
    EXPECT_NEAR(int(corners.b), int(everyPixel.b), 2);
  }
  const Color32 facing = centreWith("VertexLit", head), aslant = centreWith("VertexLit", slanting);
  EXPECT_GT(int(facing.r), int(aslant.r) + 20);
  EXPECT_GT(int(facing.r) - int(facing.b), 60) << "a warm light on warm wood";
}

}  // namespace
}  // namespace plat

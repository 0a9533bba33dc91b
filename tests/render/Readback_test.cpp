// Pixels back for game code: a render target a camera drew, a camera drawn on demand, and the
// finished frame kept for the next one.
#include "platform/render/Readback.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/gl/GlRenderer.h"
#include "tests/render/OffscreenGl.h"

namespace plat {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr Color32 kTeal{20, 180, 170, 255};
constexpr Color32 kPlum{130, 30, 90, 255};

// One pixel stands for the whole picture, since the cameras here draw nothing but their background
// colour.
Color32 Centre(const Texture2D& texture) { return ToColor32(texture.GetPixel(texture.width() / 2, texture.height() / 2)); }

// The texture as the test made it: 3 x 2, untouched by a read that fails.
void ExpectUntouched(const Texture2D& texture, uint64_t version) {
  EXPECT_EQ(texture.width(), 3);
  EXPECT_EQ(texture.height(), 2);
  // An unchanged version means the texture is not marked for another upload.
  EXPECT_EQ(texture.version(), version);
}

TEST(ReadbackWithoutGl, EveryReadAnswersFalseAndChangesNothing) {
  World world;
  // Readback is reached through static functions, so whatever was installed outlives a test; this
  // one has to start from nothing.
  Readback::Uninstall();  // what the null backend leaves: nothing installed
  Texture2D into(3, 2);
  const uint64_t version = into.version();
  RenderTexture target(16, 16);
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  camera.targetTexture = &target;
  camera.Render();
  std::vector<Ref<Camera>> requested;
  // Render was called above with a target set, yet the list must come back empty: a request kept
  // with no renderer to take it would pile up.
  Readback::TakeCameraRequests(requested);
  EXPECT_TRUE(requested.empty()) << "no renderer would ever draw it";

  EXPECT_FALSE(Readback::ReadRenderTexture(target, into));
  EXPECT_FALSE(Readback::ReadScreen(into));
  // With a renderer, a failed ReadScreen followed by a finished frame makes the next read succeed.
  // Here the same order must go on failing.
  Readback::FinishFrame();
  EXPECT_FALSE(Readback::ReadScreen(into)) << "asked a frame ago, but there is no screen";
  ExpectUntouched(into, version);
}

class ReadbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const OffscreenGl& gl = OffscreenGl::Get();
    if (!gl.context) GTEST_SKIP() << gl.error;
    world_ = std::make_unique<World>();
    Input::State().screen.width = kWidth;
    Input::State().screen.height = kHeight;
    renderer_ = std::make_unique<GlRenderer>();
    // As the window backend installs it.
    Readback::Install({
        [this](const RenderTexture& target, Texture2D& into) { return renderer_->ReadPixels(target, into); },
        [this](std::vector<uint8_t>& rgba, int& width, int& height) {
          // The size goes out through the references before the read uses it. The block starts at
          // the bottom-left corner, where the frame was drawn.
          width = kWidth;
          height = kHeight;
          renderer_->ReadBlock(0, 0, width, height, width, height, rgba);
          return true;
        },
    });
    camera_ = &world_->CreateGameObject("Camera").AddComponent<Camera>([](Camera& c) { c.backgroundColor = ToColor(kTeal); });
  }

  void TearDown() override {
    // First, because the installed functions hold this fixture and use its renderer, which the
    // next line destroys.
    Readback::Uninstall();
    renderer_.reset();
    world_.reset();
  }

  // The frame loop's order: cameras, overlay, then what the frame keeps.
  void Frame(const DrawList& overlay = DrawList()) {
    // The overlay goes over the cameras' picture, and FinishFrame must come last or the kept frame
    // would lack it.
    renderer_->Render(kWidth, kHeight);
    renderer_->RenderOverlay(overlay, kWidth, kHeight);
    Readback::FinishFrame();
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<GlRenderer> renderer_;
  Camera* camera_ = nullptr;
};

TEST_F(ReadbackTest, AReadRenderTextureHasTheColourTheCameraDrew) {
  // Neither side matches the 3 by 2 texture it is read into, so a successful read has to resize
  // that texture.
  RenderTexture target(48, 40);
  Texture2D into(3, 2);
  const uint64_t version = into.version();
  EXPECT_FALSE(Readback::ReadRenderTexture(target, into)) << "never drawn";
  ExpectUntouched(into, version);

  camera_->targetTexture = &target;
  Frame();
  ASSERT_TRUE(Readback::ReadRenderTexture(target, into));
  EXPECT_EQ(into.width(), 48);
  EXPECT_EQ(into.height(), 40);
  EXPECT_GT(into.version(), version) << "marked for upload";
  EXPECT_EQ(Centre(into), kTeal);
  // A corner as well as the centre, so a read that filled only part of the texture would be
  // caught.
  EXPECT_EQ(ToColor32(into.GetPixel(0, 0)), kTeal);
}

TEST_F(ReadbackTest, ADisabledCameraDrawsOnlyWhenAskedAndOnce) {
  RenderTexture picture(32, 32);
  camera_->targetTexture = &picture;
  camera_->SetEnabled(false);
  Texture2D into(3, 2);
  // With the camera disabled and no request made, this frame must leave the target undrawn, and
  // reading it fails as for a new one.
  Frame();
  EXPECT_FALSE(Readback::ReadRenderTexture(picture, into)) << "a disabled camera draws nothing by itself";

  camera_->Render();
  camera_->Render();  // the same request
  Frame();
  ASSERT_TRUE(Readback::ReadRenderTexture(picture, into));
  EXPECT_EQ(Centre(into), kTeal);

  // The new colour is the witness: had the second Render call counted as a request of its own, or
  // had the first stayed pending, the next frame would turn the picture plum.
  camera_->backgroundColor = ToColor(kPlum);
  Frame();
  ASSERT_TRUE(Readback::ReadRenderTexture(picture, into));
  EXPECT_EQ(Centre(into), kTeal) << "not drawn again without a request";
  camera_->Render();
  Frame();
  ASSERT_TRUE(Readback::ReadRenderTexture(picture, into));
  EXPECT_EQ(Centre(into), kPlum);
}

TEST_F(ReadbackTest, TheFinishedFrameIsKeptForTheNextFrameOnlyWhenAskedFor) {
  DrawList overlay;
  // Ten pixels square in the corner, so (2, 2) shows the overlay while the centre still shows the
  // camera. Finding plum there also proves that row 0 is the bottom one.
  overlay.AddRect({0, 0, 10, 10}, kPlum);  // bottom left, over the camera's teal
  Texture2D shot(3, 2);
  const uint64_t version = shot.version();

  EXPECT_FALSE(Readback::ReadScreen(shot)) << "nothing asked for yet; this asks";
  ExpectUntouched(shot, version);
  Frame(overlay);
  ASSERT_TRUE(Readback::ReadScreen(shot)) << "the frame that asked";
  EXPECT_EQ(shot.width(), kWidth);
  EXPECT_EQ(shot.height(), kHeight);
  EXPECT_EQ(ToColor32(shot.GetPixel(2, 2)), kPlum) << "with its overlay, bottom row first";
  EXPECT_EQ(Centre(shot), kTeal);

  // Reading asked again, so the next frame is kept too; a frame that does not ask is not.
  camera_->backgroundColor = ToColor(kPlum);
  // Kept because the successful read before it asked again. The changed background tells this
  // frame from the one already read.
  Frame(overlay);
  ASSERT_TRUE(Readback::ReadScreen(shot));
  EXPECT_EQ(Centre(shot), kPlum) << "the latest frame, not the first";
  Frame(overlay);  // asked by the read above
  // Nobody read after the frame before, so this one is not kept, and it also drops the one that
  // was. The read below must not hand out that older picture.
  Frame(overlay);  // asked by nobody
  EXPECT_FALSE(Readback::ReadScreen(shot));

  // Asks without reading; the next finished frame is then kept and can be read.
  Readback::RequestScreen();
  Frame(overlay);
  EXPECT_TRUE(Readback::ReadScreen(shot));
}

}  // namespace
}  // namespace plat

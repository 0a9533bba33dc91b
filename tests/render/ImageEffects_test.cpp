// Camera image effects through the GL backend, drawn offscreen: a hard red edge down the middle
// of the picture, blurred, wobbled and restored.
#include "platform/render/ImageEffects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/gl/GlRenderer.h"
#include "tests/render/OffscreenGl.h"

namespace plat {
namespace {

// The camera shows two units of height over 64 rows, so one unit is 32 pixels, the view is three
// units wide, and x = 0 falls between columns 47 and 48.
constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBackground{20, 40, 160, 255};

struct Picture {
  std::vector<uint8_t> rgba;  // top row first
  int width = 0, height = 0;
  // Four bytes a pixel with no padding between rows: in a picture 96 wide, (2, 1) starts at byte
  // (96 + 2) * 4 = 392. The caller keeps x and yFromTop inside the picture.
  Color32 At(int x, int yFromTop) const {
    const uint8_t* p = &rgba[(size_t(yFromTop) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels of the middle row, left to right, whose red is between the two sides' by a margin.
  int SoftPixels() const {
    int soft = 0;
    for (int x = 0; x < width; ++x) {
      const int r = At(x, height / 2).r;
      // Counts red from 41 to 234. The margin of 20 keeps small rounding on either plain side from
      // passing for blur.
      soft += r > kBackground.r + 20 && r < kRed.r - 20;
    }
    return soft;
  }
  // Where the red half ends in a row: the first pixel more blue than red.
  int EdgeOfRow(int yFromTop) const {
    for (int x = 0; x < width; ++x) {
      // Red is {255, 0, 0} and the background has 20 red against 160 blue, so the comparison flips
      // once the background outweighs the red. A row that stays red to its end gives the width.
      if (At(x, yFromTop).r < At(x, yFromTop).b) return x;
    }
    return width;
  }
};

// Alpha is not compared here; a test that cares about it checks it on its own.
void ExpectNear(const Color32& actual, const Color32& expected, int tolerance) {
  EXPECT_NEAR(int(actual.r), int(expected.r), tolerance);
  EXPECT_NEAR(int(actual.g), int(expected.g), tolerance);
  EXPECT_NEAR(int(actual.b), int(expected.b), tolerance);
}

class ImageEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const OffscreenGl& gl = OffscreenGl::Get();
    // A skip ends SetUp here and the test body does not run. TearDown still does, on pointers that
    // are null, which reset accepts.
    if (!gl.context) GTEST_SKIP() << gl.error;
    world_ = std::make_unique<World>();
    Input::State().screen.width = kWidth;  // after the World, which resets the input state
    Input::State().screen.height = kHeight;
    renderer_ = std::make_unique<GlRenderer>();

    // An orthographic camera two units high; the quad covers everything left of x = 0.
    eye_ = &world_->CreateGameObject("Camera");
    eye_->transform().SetPosition({0, 0, -5});
    camera_ = &eye_->AddComponent<Camera>([](Camera& c) {
      c.orthographic = true;
      c.orthographicSize = 1;
      c.backgroundColor = ToColor(kBackground);
    });
    auto red = std::make_shared<Material>("Unlit");
    red->SetColor(ToColor(kRed));
    GameObject& quad = world_->CreateGameObject("Red half");
    quad.AddComponent<MeshFilter>().sharedMesh = Shapes::Quad();
    quad.AddComponent<MeshRenderer>().sharedMaterial = red;
    // Three units wide around x = -1.5, the quad spans -3 to 0. The view starts at -1.5, so the
    // red runs past the left border and its only visible edge is the one in the middle.
    quad.transform().SetPosition({-1.5f, 0, 0});
    quad.transform().SetLocalScale({3, 3, 1});
  }

  void TearDown() override {
    // The reverse of the order in SetUp: the renderer goes while the world it drew still exists.
    renderer_.reset();
    world_.reset();
  }

  Picture Draw(RenderTexture* target = nullptr) {
    // Set on each call, so a plain Draw() puts the camera back on the screen after a case that
    // used a texture.
    camera_->targetTexture = target;
    renderer_->Render(kWidth, kHeight);
    Picture picture;
    picture.width = target ? target->width() : kWidth;
    picture.height = target ? target->height() : kHeight;
    picture.rgba = target ? renderer_->ReadPixels(*target) : renderer_->ReadPixels(kWidth, kHeight);
    // At indexes the bytes by width and height, so a read of the wrong size has to show here. It
    // is EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(picture.rgba.size(), size_t(picture.width) * size_t(picture.height) * 4);
    return picture;
  }

  std::unique_ptr<World> world_;
  std::unique_ptr<GlRenderer> renderer_;
  GameObject* eye_ = nullptr;
  Camera* camera_ = nullptr;
};

TEST_F(ImageEffectsTest, BlurSoftensTheEdgeAndKeepsTheFarColoursWhereverTheCameraDraws) {
  // 40 by 30 differs from the screen in size and in shape (4:3 against 3:2), so an effect working
  // at the screen's size would show. The edge stays in the middle because the camera is centred on
  // x = 0.
  RenderTexture smaller(40, 30);
  struct Case {
    const char* name;
    RenderTexture* target;
    bool secondCamera;  // the blur on a later camera that clears only depth and draws nothing
  };
  const Case cases[] = {
      {"screen", nullptr, false},
      {"render texture of another size", &smaller, false},
      {"a later camera over the picture already there", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the blur is added, to prove that the softness found later comes from the effect
    // and not from the drawing or from the case before.
    const Picture sharp = Draw(c.target);
    const int middle = sharp.width / 2;
    ASSERT_EQ(sharp.SoftPixels(), 0) << "a hard step to start with";
    ExpectNear(sharp.At(middle - 1, sharp.height / 2), kRed, 1);

    GameObject& host = c.secondCamera ? world_->CreateGameObject("Over") : *eye_;
    if (c.secondCamera) {
      host.AddComponent<Camera>([](Camera& over) {
        // Drawn after the first camera, whose depth is left alone. With colour not cleared and no
        // layer in the mask, the blur has only the first camera's picture to work on.
        over.depth = 1;
        over.clearFlags = CameraClear::Depth;
        over.cullingMask = 0;
        over.orthographic = true;
      });
    }
    BlurEffect& blur = host.AddComponent<BlurEffect>();
    const Picture soft = Draw(c.target);
    EXPECT_GE(soft.SoftPixels(), 2) << "values between red and the background at the edge";
    // Two pixels in from the left and right borders, far enough from the edge that the blur must
    // leave the colours as they were. It also catches dark or wrapped samples at the border.
    ExpectNear(soft.At(2, soft.height / 2), kRed, 2);
    ExpectNear(soft.At(soft.width - 3, soft.height / 2), kBackground, 2);
    EXPECT_EQ(soft.At(middle, 2).a, 255) << "the picture stays opaque";

    if (c.secondCamera) {
      world_->Destroy(host);
    } else {
      world_->Destroy(blur);
    }
    // A step of zero seconds after the removal, so that the next case starts from a world without
    // the blur and its first picture is sharp again.
    world_->StepFrame(0);
  }
}

// Each blur widens the soft band only if it reads the result of the one before. If all of them
// read the camera's own picture, the counts would stay equal.
TEST_F(ImageEffectsTest, EffectsRunOneAfterAnother) {
  BlurEffect& first = eye_->AddComponent<BlurEffect>();
  const int once = Draw().SoftPixels();
  BlurEffect& second = eye_->AddComponent<BlurEffect>();
  const int twice = Draw().SoftPixels();
  EXPECT_GT(twice, once) << "the second blur works on the first one's picture";
  eye_->AddComponent<BlurEffect>();
  EXPECT_GT(Draw().SoftPixels(), twice) << "and a third on the second's, through the ping-pong pair";
  first.SetEnabled(false);
  second.SetEnabled(false);
  // Only the third blur is still on, so the band must be exactly as wide as with a single one,
  // whichever place in the chain it has.
  EXPECT_EQ(Draw().SoftPixels(), once);
}

TEST_F(ImageEffectsTest, WobbleMovesAVerticalEdgeByABoundedAmountAndMovesWithTime) {
  WobbleEffect& wobble = eye_->AddComponent<WobbleEffect>([](WobbleEffect& w) {
    w.amplitude = 0.04f;  // 3.84 pixels of 96
    w.frequency = 2;
  });
  const auto edges = [&] {
    const Picture picture = Draw();
    std::vector<int> shifts;
    shifts.reserve(size_t(kHeight));
    // Shifts are in pixels from column 48, negative to the left, one for each row from the top.
    for (int y = 0; y < kHeight; ++y) shifts.push_back(picture.EdgeOfRow(y) - kWidth / 2);
    return shifts;
  };
  const std::vector<int> now = edges();
  int largest = 0;
  for (const int shift : now) largest = std::max(largest, std::abs(shift));
  EXPECT_GE(largest, 2) << "the edge waves";
  // The amplitude is a share of the width: 0.04 * 96 = 3.84, rounded up to 4, plus one pixel for
  // where the edge lands.
  EXPECT_LE(largest, 5) << "by no more than the amplitude, give or take a pixel";

  world_->StepFrame(0.5f);  // game time moves the waves
  EXPECT_NE(edges(), now);
  wobble.speed = 0;
  world_->StepFrame(0.5f);
  // Taken afresh rather than compared with the earlier rows, since setting the speed to zero may
  // itself move the waves. Both pictures compared here are drawn at speed zero, half a second
  // apart.
  const std::vector<int> still = edges();
  world_->StepFrame(0.5f);
  EXPECT_EQ(edges(), still) << "no speed, no movement";
}

TEST_F(ImageEffectsTest, EffectsThatAreOffLeaveTheExactPicture) {
  const Picture plain = Draw();
  BlurEffect& blur = eye_->AddComponent<BlurEffect>();
  WobbleEffect& wobble = eye_->AddComponent<WobbleEffect>();
  const Picture effected = Draw();
  // Without a visible difference here, the equal pictures below would prove nothing. The
  // comparisons are byte for byte, which works because the world is not stepped in this test and
  // the wobble's time stands still.
  ASSERT_NE(effected.rgba, plain.rgba);

  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing; the effects come in as
    // arguments.
    void (*turnOff)(BlurEffect&, WobbleEffect&);
    void (*turnOn)(BlurEffect&, WobbleEffect&);
  };
  const Case cases[] = {
      {"disabled",
       [](BlurEffect& b, WobbleEffect& w) {
         b.SetEnabled(false);
         w.SetEnabled(false);
       },
       [](BlurEffect& b, WobbleEffect& w) {
         b.SetEnabled(true);
         w.SetEnabled(true);
       }},
      {"set to change nothing",
       [](BlurEffect& b, WobbleEffect& w) {
         b.radius = 0;
         w.amplitude = 0;
       },
       [](BlurEffect& b, WobbleEffect& w) {
         // These must be the values both components start with: the last check compares against
         // the picture drawn before any setting was touched.
         b.radius = 4;
         w.amplitude = 0.006f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.turnOff(blur, wobble);
    EXPECT_EQ(Draw().rgba, plain.rgba);
    c.turnOn(blur, wobble);
    EXPECT_NE(Draw().rgba, plain.rgba);
  }
  // A frame without the camera frees its effect pictures; the next one makes them again.
  eye_->SetActive(false);
  renderer_->Render(kWidth, kHeight);
  eye_->SetActive(true);
  EXPECT_EQ(Draw().rgba, effected.rgba);
}

}  // namespace
}  // namespace plat

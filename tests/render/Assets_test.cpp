#include "platform/render/Assets.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "tests/TempDataFolder.h"

using namespace plat;

namespace {

struct AssetsTest : testing::Test {
  TempDataFolder folder;
  void SetUp() override {
    Assets::Reset();
    Assets::SetDirectory(folder.path);
    // 2 x 1: red on the left, blue on the right, written top-down as PNGs are.
    const Image picture{2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255}};
    ASSERT_TRUE(Files::WriteBytesAtomic(folder / "swatch.png", EncodePng(picture)));
  }
  void TearDown() override {
    Assets::Reset();
    Assets::SetDirectory(POTTERY_ASSETS);
  }
};

// Read ahead or on first use, a name gives the same picture, once; a preloaded name that has
// no file still comes out as nothing, and a hostile name is refused before any thread starts.
TEST_F(AssetsTest, PreloadedTexturesMatchTheOnesReadOnFirstUse) {
  for (const char* name : {"swatch", "missing", "../swatch", "swatch"}) Assets::Preload(name);
  const std::shared_ptr<Texture2D> preloaded = Assets::Texture("swatch");
  ASSERT_NE(preloaded, nullptr);
  EXPECT_EQ(Assets::Texture("swatch"), preloaded);
  EXPECT_EQ(Assets::Texture("missing"), nullptr);
  EXPECT_EQ(Assets::Texture("../swatch"), nullptr);

  Assets::Reset();
  const std::shared_ptr<Texture2D> direct = Assets::Texture("swatch");
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->rgba(), preloaded->rgba());
  EXPECT_EQ(preloaded->GetPixel(0, 0).r, 1.0f);
  EXPECT_EQ(preloaded->GetPixel(1, 0).b, 1.0f);
}

// A preloaded picture comes at once with its declared size; its pixels arrive at the first look.
// One damaged past its header stays clear at its size then, with a log line.
TEST_F(AssetsTest, APreloadedPictureHasItsSizeAtOnceAndItsPixelsWhenFirstLookedAt) {
  std::vector<uint8_t> damaged = EncodePng(Image{3, 2, 4, std::vector<uint8_t>(3 * 2 * 4, 200)});
  damaged.resize(40);  // the header survives, the picture does not
  ASSERT_TRUE(Files::WriteBytesAtomic(folder / "torn.png", damaged));
  std::string log;
  const int listener = Debug::AddLogListener([&](LogType, std::string_view m) { log += std::string(m) + "\n"; });
  Debug::SetEcho(false);
  for (const char* name : {"swatch", "torn"}) Assets::Preload(name);
  const std::shared_ptr<Texture2D> swatch = Assets::Texture("swatch");
  const std::shared_ptr<Texture2D> torn = Assets::Texture("torn");
  ASSERT_NE(swatch, nullptr);
  ASSERT_NE(torn, nullptr);
  EXPECT_EQ(swatch->width(), 2);
  EXPECT_EQ(torn->width(), 3);
  EXPECT_EQ(swatch->GetPixel(1, 0).b, 1.0f);
  EXPECT_EQ(log, "");
  torn->SetPixel(2, 1, Color{1, 1, 1, 1});  // the far corner of the declared size
  EXPECT_EQ(torn->width(), 3);
  EXPECT_EQ(torn->height(), 2);
  std::vector<uint8_t> clear(3 * 2 * 4, 0);
  std::fill(clear.end() - 4, clear.end(), uint8_t(255));
  EXPECT_EQ(torn->rgba(), clear);
  EXPECT_NE(log.find("Texture 'torn' cannot be loaded"), std::string::npos) << log;
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
}

}  // namespace

// Pot pictures read back onto the collection's buttons: on another thread, at the size drawn.
#include "collection/ScreenCaptureAndLoad.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Background.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/ui/Builders.h"
#include "platform/ui/RectTransform.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using Cobalune::Pottery::ScreenCaptureAndLoad;

namespace {

// The world owns the loader and the slot, so the raw pointers are good for as long as the fixture.
// The folder is declared before the world and therefore outlives it.
struct PotPictureTest : ::testing::Test {
  TempDataFolder folder;
  World world;
  ScreenCaptureAndLoad* loader = nullptr;
  ui::Image* slot = nullptr;
  std::string log;
  int listener = 0;

  void SetUp() override {
    Debug::SetEcho(false);
    listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Input::State().screen = {540, 960};
    loader = &world.CreateGameObject("Screen Capture").AddComponent<ScreenCaptureAndLoad>();
    GameObject& canvas = ui::CreateCanvas(world, "Canvas");
    slot = &ui::CreateImage(canvas, "Slot", Color::White());
    slot->GetComponent<ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {210, 210});
    world.StepFrame(0.02f);
  }
  // Waits first, so that no read is still running when the world and the folder are destroyed. The
  // listener must go as well, because it captures this.
  void TearDown() override {
    Background::WaitForAll();
    Debug::RemoveLogListener(listener);
  }
  // A picture of one colour, `side` pixels a side, as the pot `name`.
  void Keep(const std::string& name, int side, uint8_t red) {
    // Three bytes a pixel, all zero at first; the loop sets every third byte, the red one. Tests
    // tell pictures apart by that value alone.
    Image picture{side, side, 3, std::vector<uint8_t>(size_t(side) * size_t(side) * 3, 0)};
    for (size_t i = 0; i < picture.pixels.size(); i += 3) picture.pixels[i] = red;
    std::filesystem::create_directories(folder / ScreenCaptureAndLoad::kFolder);
    ASSERT_TRUE(Files::WriteBytesAtomic(folder.path / ScreenCaptureAndLoad::kFolder / (name + ".png"), EncodePng(picture)));
  }
  // Frames until every picture being read is shown.
  void Settle() {
    // WaitForAll ends the reading, and the frame after it lets the loader show the result. The
    // limit of 100 rounds turns a picture that never arrives into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 100 && loader->PicturesPending() > 0; ++i) {
      Background::WaitForAll();
      world.StepFrame(0.02f);
    }
  }
};

}  // namespace

TEST_F(PotPictureTest, APictureIsReadOnAnotherThreadAtTheSizeOfItsButtonAndKeptWhileItsFileIsUnchanged) {
  Keep("pot_big", 2048, 200);
  loader->LoadImage("pot_big", slot);
  EXPECT_FALSE(slot->sprite) << "read elsewhere: nothing is shown within the call";
  EXPECT_FALSE(slot->enabled()) << "no blank face while it is read";
  EXPECT_EQ(loader->PicturesPending(), 1u);
  Settle();
  ASSERT_TRUE(slot->sprite);
  EXPECT_TRUE(slot->enabled());
  const std::shared_ptr<Texture2D> shown = slot->sprite.texture;
  const Rect drawn = slot->GetComponent<ui::RectTransform>()->ScreenRect();
  // The drawn size can be a fraction of a pixel, so it is rounded up: the texture is never smaller
  // than the area it fills.
  EXPECT_EQ(shown->width(), int(std::ceil(drawn.width))) << "no 2048-pixel texture for a button of that size";
  EXPECT_EQ(shown->height(), int(std::ceil(drawn.height)));
  EXPECT_EQ(ToColor32(shown->GetPixel(shown->width() / 2, shown->height() / 2)).r, 200);
  EXPECT_EQ(slot->sprite.rect.width, float(shown->width())) << "the sprite is the whole texture";

  // Emptied so that the next check can pass only if LoadImage puts the sprite back within the
  // call. The same texture pointer shows that the picture was not read a second time.
  slot->sprite = {};
  loader->LoadImage("pot_big", slot);
  EXPECT_EQ(slot->sprite.texture, shown) << "read before and unchanged: shown at once";
  EXPECT_EQ(loader->PicturesPending(), 0u);

  Keep("pot_big", 64, 90);  // saved again: read again
  loader->LoadImage("pot_big", slot);
  EXPECT_EQ(loader->PicturesPending(), 1u);
  Settle();
  // shown still holds the old texture, so its address cannot be reused and a different pointer
  // really means a new texture.
  EXPECT_NE(slot->sprite.texture, shown);
  EXPECT_EQ(slot->sprite.texture->width(), 64);
  EXPECT_EQ(ToColor32(slot->sprite.texture->GetPixel(5, 5)).r, 90);
}

TEST_F(PotPictureTest, TheLatestAskForAButtonWinsAndADamagedPictureIsNamedAndChangesNothing) {
  Keep("pot_first", 32, 10);
  Keep("pot_second", 32, 20);
  loader->LoadImage("pot_first", slot);
  // Asked for before the first picture could be shown, so two reads compete for one button. Red 10
  // or 20 tells which of them landed.
  loader->LoadImage("pot_second", slot);
  EXPECT_FALSE(slot->enabled()) << "the old picture does not show under the new name";
  Settle();
  ASSERT_TRUE(slot->sprite);
  EXPECT_TRUE(slot->enabled());
  EXPECT_EQ(ToColor32(slot->sprite.texture->GetPixel(1, 1)).r, 20);
  // One more frame gives a late result of the first ask the chance to appear, which it must not
  // take.
  world.StepFrame(0.02f);
  EXPECT_EQ(ToColor32(slot->sprite.texture->GetPixel(1, 1)).r, 20) << "the older read never lands";

  const std::shared_ptr<Texture2D> before = slot->sprite.texture;
  // Starts with the eight signature bytes of a PNG, but what follows is not one, so a look at the
  // first bytes is not enough to find the damage.
  ASSERT_TRUE(Files::WriteTextAtomic(folder.path / ScreenCaptureAndLoad::kFolder / "pot_broken.png", "\x89PNG\r\n\x1a\n not really"));
  loader->LoadImage("pot_broken", slot);
  Settle();
  EXPECT_EQ(slot->sprite.texture, before);
  EXPECT_TRUE(slot->enabled()) << "as it was";
  // Asked for a picture that is missing while another is read: as it was before either.
  loader->LoadImage("pot_first", slot);
  // The missing picture replaces the ask for pot_first, so nothing will arrive later to switch the
  // button back on. It has to be enabled again within this call, with the sprite it had before.
  loader->LoadImage("pot_missing", slot);
  EXPECT_TRUE(slot->enabled());
  EXPECT_EQ(slot->sprite.texture, before);
  EXPECT_NE(log.find("pot_broken.png cannot be shown: it is not a PNG; the pot is listed without it"), std::string::npos) << log;

  // A button gone before its picture arrives is no trouble.
  ui::Image& other = ui::CreateImage(*world.Find("Canvas"), "Other", Color::White());
  loader->LoadImage("pot_first", &other);
  // Destroyed while its picture is still pending. The result must be dropped without touching the
  // button, and the count must still fall to 0, or Settle would use up all its rounds.
  world.Destroy(other.gameObject());
  world.StepFrame(0.02f);
  Settle();
  EXPECT_EQ(loader->PicturesPending(), 0u);
}

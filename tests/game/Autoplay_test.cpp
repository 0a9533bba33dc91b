// The whole road of one pot through the real frame loop, offscreen: the built-in scenario.
#include <gtest/gtest.h>

#include "collection/SaveData.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "tests/TempDataFolder.h"
#include "tests/game/ForgetAdvertising.h"
#include "tests/render/OffscreenGl.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// A whole run leaves the game's banners and the kits' loads behind: later tests must not meet them.
class Autoplay : public ::testing::Test {
 protected:
  // Runs also when an ASSERT or a skip leaves the test early, and after the test's own locals, the
  // World among them, are gone.
  ~Autoplay() override {
    ForgetAdvertising();
    Debug::SetEcho(true);
  }
};

}  // namespace

TEST_F(Autoplay, ThePotMadeLeavesItsShapeAndPictureAndItsSaleEmptiesTheCollection) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  TempDataFolder folder;
  Assets::SetDirectory(POTTERY_ASSETS);
  Debug::SetEcho(false);
  World world;
  Scenes::RegisterAll(world);
  Scenes::RegisterScenarios();
  const std::string dir = folder.path.string();
  // Longer frames: the same road in game time, in fewer frames.
  const char* argv[] = {"pottery", "--headless", "--autoplay", "--data-dir", dir.c_str(), "--frame-time", "0.05"};
  std::string error;
  // The count must match the entries in argv, seven here; dir has to outlive argv, which only
  // points into its characters.
  const auto options = ParseCommandLine(7, argv, error);
  ASSERT_TRUE(options) << error;
  Application app(*options);
  ASSERT_EQ(app.Run(world, Scenes::kSplash), 0);
  Debug::SetEcho(true);

  // Read back from storage after the run. The first check tells a collection that failed to load
  // from one that loaded and is empty.
  const auto collection = SaveData::LoadPots();
  ASSERT_TRUE(collection);
  EXPECT_TRUE(collection->pots.empty()) << "the one pot made was sold";
  EXPECT_GT(Preferences::GetInt("Coins", 0), 0);
  // Its shape and picture stay on disk after the sale.
  std::string name;
  // The record is gone with the sale, so the pot's name is recovered from its mesh file; the
  // picture carries the same stem.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind("pot_", 0) == 0 && entry.path().extension() == ".json") name = entry.path().stem().string();
  }
  ASSERT_FALSE(name.empty()) << "no mesh file";
  const auto bytes = Files::ReadBytes(folder.path / "Vantorro" / (name + ".png"));
  ASSERT_TRUE(bytes);
  // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and type, 8 of
  // width and height, 1 of bit depth. Type 2 is RGB.
  EXPECT_EQ((*bytes)[25], 2) << "an RGB picture, no alpha";
  const auto picture = DecodePng(*bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 512);
  EXPECT_EQ(picture->height, 512);
  // Sums the three colours, 0 to 765. The decoded picture has four bytes a pixel although the file
  // has no alpha, so (256, 256) starts at (256 * 512 + 256) * 4 = 525312.
  const auto pixel = [&](int x, int y) {
    const uint8_t* p = &picture->pixels[(size_t(y) * 512 + size_t(x)) * 4];
    return int(p[0]) + int(p[1]) + int(p[2]);
  };
  EXPECT_GT(std::abs(pixel(256, 256) - pixel(8, 8)), 30) << "the centre shows the pot, not the background";
}

TEST_F(Autoplay, TwoPotsMadeOneSoldTheOtherStaysWithItsStyle) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  TempDataFolder folder;
  Assets::SetDirectory(POTTERY_ASSETS);
  // One pot from wheel to save. The script plays it twice in a row with no scene line between, so
  // saving must lead back to where "Make Button" can be clicked.
  const std::string makeOne = R"(click "Make Button"
wait 0.3
press 280 600
move 340 600
release
click "Fire Button"
wait 12.5
click "Ancient Family"
click "Plain Button"
click "Families Button"
click "Ancient Family"
click "Save Button"
wait 1.5
)";
  // Slots count from zero: "Slot 1" is the second pot, and selling it must leave "Slot 0" alone in
  // the row.
  const std::string script = "scene MainMenu\nwait 0.2\n" + makeOne + makeOne + R"(click "Collection Button"
wait 0.3
expect-shown "Slot 1"
click "Slot 1"
click "Sell Button"
wait 6
click "Back Button"
wait 0.3
expect-shown "Slot 0"
expect-hidden "Slot 1"
)";
  const auto path = folder / "two.txt";
  ASSERT_TRUE(Files::WriteTextAtomic(path, script));
  Debug::SetEcho(false);
  World world;
  Scenes::RegisterAll(world);
  const std::string dir = folder.path.string(), file = path.string();
  const char* argv[] = {"pottery", "--headless", "--run", file.c_str(), "--data-dir", dir.c_str(), "--frame-time", "0.05"};
  std::string error;
  // Eight arguments this time, as --run takes the script's path.
  const auto options = ParseCommandLine(8, argv, error);
  ASSERT_TRUE(options) << error;
  Application app(*options);
  ASSERT_EQ(app.Run(world, Scenes::kSplash), 0);
  Debug::SetEcho(true);
  const auto collection = SaveData::LoadPots();
  ASSERT_TRUE(collection);
  // Must hold before pots[0] is read. Both pots were made by the same steps, so the style expected
  // below does not depend on which one was sold.
  ASSERT_EQ(collection->pots.size(), 1u);
  const PotSpecs& kept = collection->pots[0];
  EXPECT_EQ(kept.category, 3);
  EXPECT_FALSE(kept.glow) << "plain clay";
  EXPECT_TRUE(kept.isNormalActive) << "the ancient designs have relief";
}

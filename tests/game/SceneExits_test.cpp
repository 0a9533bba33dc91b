// Every scene the game can start in, started first (as `--scene` does) and left by each of its
// buttons, offscreen so the drawing runs: every run ends cleanly, nothing thrown. A scene that
// was not reached through the others owns what it made itself, and leaving it frees that.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "game/Scenes.h"
#include "platform/app/App.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "tests/TempDataFolder.h"
#include "tests/game/GameRun.h"
#include "tests/render/OffscreenGl.h"
#include "workshop/SplashToMenu.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// One pot in the collection, with its shape and picture, so the collection shows it.
void HoldAPot(const TempDataFolder& folder) {
  const std::string name = "pot_0123456789abcdef0123456789abcdef";
  PotSpecs pot;
  pot.potName = name;
  pot.Id = 0;
  pot.potXTiles = 3;
  pot.potYTiles = 2;
  pot.color = "FFDA9B";
  pot.category = int32_t(TextureCategory::Ancient);
  ASSERT_TRUE(SaveData::SaveCharacter(PotContainer{{pot}}));
  ASSERT_TRUE(
      Files::WriteTextAtomic(folder / (name + ".json"), R"({"_radius":[0.5,0.6,0.4],"_height":0.1,"_heightSegments":3,"_faces":8})"));
  const Image picture{64, 64, 4, std::vector<uint8_t>(64 * 64 * 4, 0x90)};
  const std::vector<uint8_t> png = EncodePng(picture);
  ASSERT_TRUE(Files::WriteBytesAtomic(folder.path / ScreenCaptureAndLoad::kFolder / (name + ".png"), png));
}

// The names of the buttons a player can press once the scene has settled, in scene order.
std::vector<std::string> ButtonsOf(const char* scene) {
  TempDataFolder folder;
  HoldAPot(folder);
  std::vector<std::string> names;
  std::string log;
  RunGame(folder, "frames 2\n", log, {"--scene", scene}, [&](World& world) {
    EXPECT_EQ(world.activeScene(), scene) << "the scene moved on by itself";
    for (const auto& object : world.objects()) {
      const auto* button = object->GetComponent<ui::Button>();
      if (!button || !object->activeInHierarchy() || !button->IsInteractable()) continue;
      if (std::find(names.begin(), names.end(), object->name()) == names.end()) names.push_back(object->name());
    }
  });
  return names;
}

// Leaving a scene started first: by each button a player can press, or by itself (the splash).
struct SceneStart {
  const char* scene;
  std::vector<std::string> exits;  // ways (buttons, "waiting") that must lead to another scene
  float leavesByItselfAfter = 0;   // seconds; 0: it stays until a button is pressed
};

void PrintTo(const SceneStart& s, std::ostream* out) { *out << s.scene; }

struct SceneExits : ::testing::TestWithParam<SceneStart> {
  void SetUp() override {
    if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  }
};

}  // namespace

TEST_P(SceneExits, EveryWayOutIsClean) {
  const SceneStart& start = GetParam();
  // The script of each way out: a press of each button, and the wait of a scene that moves on.
  std::vector<std::pair<std::string, std::string>> ways;
  for (const std::string& button : ButtonsOf(start.scene)) ways.emplace_back(button, "click \"" + button + "\"\n");
  if (start.leavesByItselfAfter > 0) ways.emplace_back("waiting", "wait " + std::to_string(start.leavesByItselfAfter) + "\n");
  std::vector<std::string> left;
  for (const auto& [way, steps] : ways) {
    SCOPED_TRACE(way);
    TempDataFolder folder;
    HoldAPot(folder);
    std::string log, reached;
    bool quit = false;
    const int code = RunGame(folder, "frames 2\n" + steps + "frames 4\n", log, {"--scene", start.scene}, [&](World& world) {
      reached = world.activeScene();
      quit = App::QuitRequested();
    });
    EXPECT_TRUE(code == 0 || quit) << log;
    EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
    if (reached != start.scene) left.push_back(way);
  }
  for (const std::string& exit : start.exits) {
    EXPECT_NE(std::find(left.begin(), left.end(), exit), left.end()) << exit << " did not leave the scene";
  }
}

INSTANTIATE_TEST_SUITE_P(EachScene, SceneExits,
                         ::testing::Values(SceneStart{Scenes::kSplash, {"waiting"}, SplashToMenu::kSeconds},
                                           SceneStart{Scenes::kMainMenu, {"Make Button", "Collection Button"}},
                                           SceneStart{Scenes::kMaking, {"Home Button"}},
                                           SceneStart{Scenes::kCollection, {"Home Button", "Create Button"}},
                                           SceneStart{Scenes::kPotEditor, {}}, SceneStart{Scenes::kColorPickerDemo, {}},
                                           SceneStart{Scenes::kAdLab, {}}),
                         [](const auto& tested) { return std::string(tested.param.scene); });

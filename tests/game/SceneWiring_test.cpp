// Each scene's wiring is checked once, when the scene is built: every game scene has all its
// pieces, and one built without a piece names it instead of skipping it each time it is used.
#include <gtest/gtest.h>

#include <string>

#include "collection/GameController.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Wiring.h"
#include "platform/render/Assets.h"
#include "tests/TempDataFolder.h"
#include "workshop/PotteryTextureController.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// Builds the scene on the null backend; every error and exception logged meanwhile.
std::string LoadAndLog(World& world, const char* scene) {
  std::string log;
  const int listener = Debug::AddLogListener([&](LogType type, std::string_view m) {
    if (type == LogType::Error || type == LogType::Exception) log += std::string(m) + "\n";
  });
  Debug::SetEcho(false);
  Assets::SetDirectory(POTTERY_ASSETS);
  EXPECT_TRUE(world.LoadSceneNow(scene));
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
  return log;
}

}  // namespace

TEST(SceneWiring, EveryGameSceneIsBuiltWithAllItsPieces) {
  for (const char* scene : {Scenes::kSplash, Scenes::kMainMenu, Scenes::kMaking, Scenes::kCollection, Scenes::kPotEditor,
                            Scenes::kColorPickerDemo, Scenes::kAdLab}) {
    TempDataFolder folder;
    World world;
    Scenes::RegisterAll(world);
    const std::string log = LoadAndLog(world, scene);
    EXPECT_EQ(log.find("is missing"), std::string::npos) << scene << ":\n" << log;
    EXPECT_EQ(MissingPieces(world), std::vector<std::string>{}) << scene;
  }
}

TEST(SceneWiring, AMakingSceneBuiltWithoutAPieceNamesEachOne) {
  TempDataFolder folder;
  World world;
  Scenes::RegisterAll(world);
  world.RegisterScene("Unwired Making", Scenes::GameScene([](World& w) {
    Scenes::BuildMaking(w);
    w.Find("Game Controller")->GetComponent<GameController>()->priceText = nullptr;
    w.Find("Texture Controller")->GetComponent<PotteryTextureController>()->TexturesPanelPaint = nullptr;
  }));
  const std::string log = LoadAndLog(world, "Unwired Making");
  for (const std::string piece : {"GameController on 'Game Controller': priceText",
                                  "PotteryTextureController on 'Texture Controller': the design panel of family 2"}) {
    EXPECT_NE(log.find("The scene Unwired Making is missing " + piece), std::string::npos) << log;
    EXPECT_NE(log.find("scene build: the scene Unwired Making is built without"), std::string::npos) << log;
  }
}

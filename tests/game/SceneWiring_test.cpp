// Each scene's wiring is checked once, when the scene is built: every game scene has all its
// pieces, and one built without a piece names it instead of skipping it each time it is used.
#include <gtest/gtest.h>

#include <string>

#include "collection/GameController.h"
#include "colorpicker/DemoUI_CS.h"
#include "exports/ExportPanel.h"
#include "game/Scenes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Wiring.h"
#include "platform/render/Assets.h"
#include "pottery/CanvasController.h"
#include "shell/MainMenuButtons_Qel.h"
#include "tests/TempDataFolder.h"
#include "workshop/PotteryTextureController.h"
#include "workshop/ShapingTools.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

// Builds the scene on the null backend; every error and exception logged meanwhile.
std::string LoadAndLog(World& world, const char* scene) {
  std::string log;
  // Writes into the local log by reference, so the listener has to be removed before the return; a
  // later error would otherwise be appended to a string that no longer exists.
  const int listener = Debug::AddLogListener([&](LogType type, std::string_view m) {
    if (type == LogType::Error || type == LogType::Exception) log += std::string(m) + "\n";
  });
  Debug::SetEcho(false);
  Assets::SetDirectory(POTTERY_ASSETS);
  // EXPECT, not ASSERT: a fatal gtest assertion cannot stand in a function that returns a value,
  // and the echo and the listener still have to be put back after a failed load.
  EXPECT_TRUE(world.LoadSceneNow(scene));
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
  return log;
}

// The one live T of the scene.
template <class T>
T& Only(World& world) {
  T* found = nullptr;
  for (const auto& object : world.objects()) {
    if (T* t = object->GetComponent<T>()) {
      // A second T fails the test without ending it; the search goes on and the last one found is
      // returned.
      EXPECT_EQ(found, nullptr) << "more than one";
      found = t;
    }
  }
  // With no T there is nothing for the reference to refer to, so the throw ends the test before a
  // caller can use it.
  if (!found) throw std::logic_error("not in the scene");
  return *found;
}

// "Type on 'object': piece" for the one T of the scene, after the piece is taken away.
template <class T>
std::string TakeAway(World& world, const char* type, const char* piece, void (*take)(T&)) {
  // T cannot be deduced from a lambda, so callers spell it out; their captureless generic lambda
  // then converts to the plain function pointer.
  T& component = Only<T>(world);
  take(component);
  return std::string(type) + " on '" + component.gameObject().name() + "': " + piece;
}

}  // namespace

TEST(SceneWiring, EveryGameSceneIsBuiltWithAllItsPieces) {
  for (const char* scene : {Scenes::kSplash, Scenes::kMainMenu, Scenes::kMaking, Scenes::kCollection, Scenes::kPotEditor,
                            Scenes::kColorPickerDemo, Scenes::kAdLab}) {
    // Declared before the world, so the folder is destroyed after it.
    TempDataFolder folder;
    World world;
    Scenes::RegisterAll(world);
    const std::string log = LoadAndLog(world, scene);
    // Only the words "is missing" fail this check; other logged errors do not, but they are
    // printed along with a failure.
    EXPECT_EQ(log.find("is missing"), std::string::npos) << scene << ":\n" << log;
    EXPECT_EQ(MissingPieces(world), std::vector<std::string>{}) << scene;
  }
}

TEST(SceneWiring, AMakingSceneBuiltWithoutAPieceNamesEachOne) {
  TempDataFolder folder;
  World world;
  Scenes::RegisterAll(world);
  // The pieces are taken away inside the builder, once BuildMaking has created the objects that
  // Find looks up.
  world.RegisterScene("Unwired Making", Scenes::GameScene([](World& w) {
                        Scenes::BuildMaking(w);
                        // Two pieces go in one build, so a check that stopped at the first gap
                        // would fail the loop below.
                        w.Find("Game Controller")->GetComponent<GameController>()->priceText = nullptr;
                        w.Find("Texture Controller")->GetComponent<PotteryTextureController>()->TexturesPanelPaint = nullptr;
                      }));
  const std::string log = LoadAndLog(world, "Unwired Making");
  for (const std::string piece : {"GameController on 'Game Controller': priceText",
                                  "PotteryTextureController on 'Texture Controller': the design panel of family 2"}) {
    EXPECT_NE(log.find("The scene Unwired Making is missing " + piece), std::string::npos) << log;
    // Matched only up to "is built without", which leaves open which of the two pieces follows.
    EXPECT_NE(log.find("scene build: the scene Unwired Making is built without"), std::string::npos) << log;
  }
}

TEST(SceneWiring, EachSceneBuiltWithoutAPieceNamesIt) {
  using Take = std::string (*)(World&);
  struct Case {
    const char* scene;
    void (*build)(World&);
    Take take;
  };
  const Case cases[] = {
      {"menu", Scenes::BuildMainMenu,
       [](World& w) {
         return TakeAway<MainMenuButtons_Qel>(w, "MainMenuButtons_Qel", "GDPRPanel", [](auto& b) { b.GDPRPanel = nullptr; });
       }},
      {"making", Scenes::BuildMaking,
       [](World& w) { return TakeAway<ShapingTools>(w, "ShapingTools", "smoothButton", [](auto& t) { t.smoothButton = nullptr; }); }},
      {"collection", Scenes::BuildCollection,
       [](World& w) { return TakeAway<ExportPanel>(w, "ExportPanel", "status", [](auto& p) { p.status = nullptr; }); }},
      {"editor", Scenes::BuildPotEditor,
       [](World& w) {
         return TakeAway<Demo::CanvasController>(w, "CanvasController", "_canvasElements[2]",
                                                 [](auto& c) { c._canvasElements[2] = nullptr; });
       }},
      {"picker", Scenes::BuildColorPickerDemo,
       [](World& w) { return TakeAway<DemoUI_CS>(w, "DemoUI_CS", "light", [](auto& d) { d.light = nullptr; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    TempDataFolder folder;
    World world;
    Scenes::RegisterAll(world);
    std::string expected;
    world.RegisterScene(c.scene, Scenes::GameScene([&c, &expected](World& w) {
                          c.build(w);
                          // One call both clears the pointer and returns the text the log must
                          // hold, with the object's name read from the scene just built. The
                          // string stays empty until the load runs this builder.
                          expected = c.take(w);
                        }));
    const std::string log = LoadAndLog(world, c.scene);
    // Stricter than the making test: both messages must name the very same piece.
    EXPECT_NE(log.find("The scene " + std::string(c.scene) + " is missing " + expected), std::string::npos) << log;
    EXPECT_NE(log.find("the scene " + std::string(c.scene) + " is built without " + expected), std::string::npos) << log;
  }
}

#pragma once
// Every scene of the game, registered by name.
#include <functional>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "pottery/InputController.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery::Scenes {

inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kMaking = "PotteryMaking_Scene";
inline constexpr const char* kCollection = "Pottery_LoadingAndSeling";
inline constexpr const char* kPotEditor = "PotEditor";
inline constexpr const char* kColorPickerDemo = "ColorPickerDemo";
inline constexpr const char* kAdLab = "AdLab";
inline constexpr const char* kOrderBoard = "OrderBoard";

void RegisterAll(plat::World& world);
// How RegisterAll builds every scene: the player's sound settings, then `build`, then one check
// of the scene's wiring, which throws naming each missing piece (platform/engine/Wiring.h).
plat::SceneBuilder GameScene(const plat::SceneBuilder& build);
// The built-in scenarios (--autoplay).
void RegisterScenarios();

// The workshop wheel: camera, lights, backdrop, wheel, the pot and its shaping.
struct Wheel {
  plat::Camera* camera;
  PotteryGenerator* pot;
  plat::MeshRenderer* renderer;
  plat::GameObject* backdrop = nullptr;  // the workshop behind the wheel
  plat::GameObject* keyLight = nullptr;
  plat::GameObject* head = nullptr;  // the wheel head, turning with the pot
  plat::GameObject* body = nullptr;  // the wheel's stand
  InputController* shaping = nullptr;
};
Wheel BuildWheel(plat::World& world);
// The pot's inside, under the pot object: an inner wall and rim that follow its profile and
// its material.
void AddInnerWall(plat::GameObject& pot);

void BuildSplash(plat::World& world);
void BuildMainMenu(plat::World& world);
void BuildMaking(plat::World& world);
void BuildCollection(plat::World& world);
// The advertising objects, made once per run and kept across scenes.
void AddAdvertising(plat::World& world);
// The player's sound settings and the M key, made once per run and kept across scenes.
void AddSoundSettings(plat::World& world);
// The wheel with the editing window, the shape store and its pop-up.
void BuildPotEditor(plat::World& world);
// The wheel beside the colour picker and its demonstration panel.
void BuildColorPickerDemo(plat::World& world);
// Every advertising flow on one screen.
void BuildAdLab(plat::World& world);
// The customers' orders, a card each (OrderScenes.cpp).
void BuildOrderBoard(plat::World& world);
// What the Orders mode adds to the making scene: the target's ghost, the accuracy meter, the
// Deliver button and the result card.
struct OrderModeParts {
  Wheel wheel;
  plat::GameObject* upper;                           // the top controls' area
  plat::GameObject* shapingUi;                       // shown while the clay is shaped
  plat::GameObject* decorationPanel;                 // shown while the fired pot is decorated
  plat::GameObject* dialogues;                       // the canvas over everything
  std::function<void()> save;                        // keeps the pot in the collection
  std::function<void(plat::GameObject&)> keepClear;  // the camera keeps the pot clear of it
};
// Adds them when an order was chosen for this making scene (OrderSession); else nothing.
void AddOrderMode(plat::World& world, const OrderModeParts& parts);
// The scenario's `order N` step and the order's part of `dump`.
void RegisterOrderSteps();
}  // namespace Cobalune::Pottery::Scenes

namespace Cobalune::Pottery {
class RTColorPicker;
}

namespace Cobalune::Pottery::Scenes {
// The scene object "RTColorPicker", with the game's art and styles; closed.
RTColorPicker& AddColorPicker(plat::World& world);

}  // namespace Cobalune::Pottery::Scenes

#pragma once
// The pieces a scene gives a GameController (and the making scene's step controller), as bare
// objects, for tests that build one by hand: each piece the test has not set itself. Dialogues
// start hidden, as in the scenes.
#include "collection/GameController.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "workshop/GameStepsController.h"

namespace ControllerPieces {

inline plat::GameObject& Hidden(plat::World& world, const std::string& name) {
  plat::GameObject& object = world.CreateGameObject(name);
  object.SetActive(false);
  return object;
}

inline plat::ui::Text& Text(plat::World& world, const std::string& name) {
  return world.CreateGameObject(name).AddComponent<plat::ui::Text>();
}

// Both scenes: the coin balance.
inline void Common(plat::World& world, Cobalune::Pottery::GameController& c) {
  if (!c.textTotalCoins) c.textTotalCoins = &Text(world, "coins");
}

// The making scene's: the balance on the design panel and the two buying dialogues.
inline void Making(plat::World& world, Cobalune::Pottery::GameController& c) {
  Common(world, c);
  if (!c.textTotalCoinsTextures) c.textTotalCoinsTextures = &Text(world, "panel coins");
  if (!c.priceDialogue) c.priceDialogue = &Hidden(world, "price");
  if (!c.priceText) c.priceText = &Text(world, "price text");
  if (!c.coinsInsuficientDialogue) c.coinsInsuficientDialogue = &Hidden(world, "broke");
}

// The collection scene's auction view.
inline void Collection(plat::World& world, Cobalune::Pottery::GameController& c) {
  Common(world, c);
  for (plat::Ref<plat::GameObject>* piece : {&c.BidingTxtObj, &c.SoldTxtObj, &c.BidingPanel, &c.sellSprite, &c.coinsEffect}) {
    if (!*piece) *piece = &Hidden(world, "auction piece");
  }
  for (plat::Ref<plat::GameObject>* piece : {&c.mainPanel, &c.mainSprite}) {
    if (!*piece) *piece = &world.CreateGameObject("list view piece");
  }
}

// The making scene's stages: the lights, backdrops, effects and panels they switch, and the spin.
inline void Steps(plat::World& world, Cobalune::Pottery::GameStepsController& g) {
  for (plat::Ref<plat::GameObject>* piece :
       {&g.potteryBase1, &g.potteryBase2, &g.FiringObj, &g.makingPotteryLight, &g.FiringSprite, &g.makingSceneSprite,
        &g.ShowingSceneSprite, &g.cameraObj, &g.makingSceneUI, &g.ColoringScenePanel, &g.particleDust, &g.particleWhite, &g.btnSave}) {
    if (!*piece) *piece = &world.CreateGameObject("stage piece");
  }
  if (!g.potteryCollider) g.potteryCollider = &world.CreateGameObject("collider").AddComponent<plat::CapsuleCollider>();
  if (!g.rotateAroundPottery)
    g.rotateAroundPottery = &world.CreateGameObject("spin").AddComponent<Cobalune::Pottery::Demo::RotateAround>();
}

}  // namespace ControllerPieces

/*
 * Moves the scene from raw clay to fired pot by switching objects on and off and rewriting the
 * pot's shared material. Start gives the material its raw look. BakePotteryObject sets the firing
 * stage and starts BakingObject, which waits, applies the fired look and starts openTexture, which
 * waits again before it opens the panel. After the bake call the stages advance on timers alone,
 * so the total delay is the sum of both waits.
 */
#include "workshop/GameStepsController.h"

#include "ads/AssignAdIds_Qel.h"
#include "collection/GameController.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery {

void GameStepsController::ListWiring(plat::Wiring& w) const {
  // The object is tested before its component is asked for, so an unset potteryObject is reported
  // as an unmet need and not dereferenced.
  w.Need({{"potteryObject's MeshRenderer", potteryObject && potteryObject->GetComponent<plat::MeshRenderer>()},
          {"rotateAroundPottery", rotateAroundPottery},
          {"potteryCollider", potteryCollider},
          {"potteryBase1", potteryBase1},
          {"potteryBase2", potteryBase2},
          {"FiringObj", FiringObj},
          {"makingPotteryLight", makingPotteryLight},
          {"FiringSprite", FiringSprite},
          {"makingSceneSprite", makingSceneSprite},
          {"ShowingSceneSprite", ShowingSceneSprite},
          {"cameraObj", cameraObj},
          {"makingSceneUI", makingSceneUI},
          {"ColoringScenePanel", ColoringScenePanel},
          {"particleDust", particleDust},
          {"particleWhite", particleWhite},
          {"btnSave", btnSave}});
  w.NeedInScene<GameController>("GameController");
}

void GameStepsController::Show(const plat::Ref<plat::GameObject>& object, bool shown) { object->SetActive(shown); }

// Start and BakingObject change the shared material through this pointer, so another renderer
// using the same material changes too. The pointer can be null and both callers test it, while the
// renderer itself is assumed present, as ListWiring demands.
plat::Material* GameStepsController::PotMaterial() const {
  return potteryObject->GetComponent<plat::MeshRenderer>()->sharedMaterial.get();
}

void GameStepsController::Start() {
  if (plat::Material* m = PotMaterial()) {
    m->SetTexture("_MainTex", defaultText);
    // Undoes the 5 by 5 tiling that BakingObject leaves on the same shared material.
    m->SetTextureScale("_MainTex", {1, 1});
    // The literal must stay a well-formed colour, because the parse result is dereferenced without
    // a test.
    tempColor = *plat::ParseHtmlColor("#FFDA9B");
    m->SetColor("_Diffusecolor", tempColor);
  }
}

// The wobble first, then the blur, both ways, as the camera's effects are ordered.
void GameStepsController::SetEffects(bool on) {
  // Either effect may be absent from the camera object, and is then skipped.
  if (auto* wobble = cameraObj->GetComponent<plat::WobbleEffect>()) wobble->SetEnabled(on);
  if (auto* blur = cameraObj->GetComponent<plat::BlurEffect>()) blur->SetEnabled(on);
}

void GameStepsController::BakePotteryObject() {
  potteryCollider->SetEnabled(false);  // shaping ends: the ray no longer hits the pot
  Show(makingSceneUI, false);
  Show(FiringObj, true);
  Show(makingPotteryLight, false);
  Show(FiringSprite, true);
  Show(makingSceneSprite, false);
  SetEffects(true);
  rotateAroundPottery->_speed = 10;
  StartCoroutine(BakingObject());
}

plat::Routine GameStepsController::BakingObject() {
  Show(particleDust, false);
  // The fired look is held back until this wait ends, 7 seconds after the bake call.
  co_await plat::Seconds{kKilnSeconds};
  if (plat::Material* m = PotMaterial()) {
    m->SetTexture("_MainTex", AfterBakeTexture);
    m->SetTexture("_BumpMap", AfterBakeNormalText);
    m->SetFloat("_NormalIntensity", 0.3f);
    // Colour and normal map take the same tiling, so the relief stays aligned with the picture.
    m->SetTextureScale("_MainTex", {5, 5});
    m->SetTextureScale("_BumpMap", {5, 5});
    tempColor = *plat::ParseHtmlColor("#CBCBCB");
    m->SetColor("_Diffusecolor", tempColor);
  }
  Show(FiringObj, false);
  Show(makingPotteryLight, true);
  Show(FiringSprite, false);
  Show(ShowingSceneSprite, true);
  SetEffects(false);
  rotateAroundPottery->_speed = 30;
  Show(potteryBase1, false);
  Show(potteryBase2, false);
  Show(particleWhite, true);
  // The decoration panel therefore opens about 7 + 5 = 12 seconds after BakePotteryObject.
  StartCoroutine(openTexture());
}

plat::Routine GameStepsController::openTexture() {
  co_await plat::Seconds{kWatchSeconds};
  Show(ColoringScenePanel, true);
  if (AssignAdIds_Qel::instance) AssignAdIds_Qel::instance->CallInterstitialAd();  // kept across scenes; a run may have none
}

void GameStepsController::SavePots() {
  Show(btnSave, false);  // its own press hides it, so a pot is saved once; a failed save shows it again
  GameController::_instance->SavePot(btnSave);
}

}  // namespace Cobalune::Pottery

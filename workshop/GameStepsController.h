#pragma once
// The making scene's stages on one pot: shaping the raw clay, firing it in the kiln (lights,
// backdrops, camera wobble and blur, spin), the fired look, then the decoration panel with an
// interstitial request, and the save.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "workshop/RotateAround.h"

namespace Cobalune::Pottery {

class GameStepsController : public plat::Component, public plat::Wired {
 public:
  plat::Ref<plat::GameObject> potteryObject;
  std::shared_ptr<plat::Texture2D> defaultText, AfterBakeTexture, AfterBakeNormalText;
  plat::Ref<plat::GameObject> potteryBase1, potteryBase2;
  plat::Ref<Demo::RotateAround> rotateAroundPottery;
  plat::Ref<plat::CapsuleCollider> potteryCollider;
  plat::Ref<plat::GameObject> FiringObj, makingPotteryLight, FiringSprite, makingSceneSprite, ShowingSceneSprite;
  plat::Ref<plat::GameObject> cameraObj, makingSceneUI, ColoringScenePanel, particleDust, particleWhite, btnSave;

  static constexpr float kKilnSeconds = 7;
  static constexpr float kWatchSeconds = 5;

  void BakePotteryObject();
  void SavePots();
  void MainMenu() {}

  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Start() override;

 private:
  plat::Routine BakingObject();
  plat::Routine openTexture();
  plat::Material* PotMaterial() const;
  void SetEffects(bool on);
  static void Show(const plat::Ref<plat::GameObject>& object, bool shown);

  plat::Color tempColor;
};

}  // namespace Cobalune::Pottery

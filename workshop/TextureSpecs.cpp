#include "workshop/TextureSpecs.h"

#include <stdexcept>

#include "collection/GameController.h"
#include "platform/ui/Button.h"
#include "workshop/PotteryTextureController.h"

namespace Cobalune::Pottery {

void TextureSpecs::Start() {
  GameController* controller = GameController::_instance.get();
  if (controller && controller->isLocked(int32_t(category), TextureId) && price > 0) {
    if (lockedImg) lockedImg->SetActive(true);
    isLocked = true;
  }
  if (auto* button = GetComponent<plat::ui::Button>()) button->onClick.Add(this, &TextureSpecs::OnTextureClick);
}

void TextureSpecs::OnTextureClick() {
  if (isLocked && price > 0) {
    if (GameController::_instance) GameController::_instance->showPricePopUp(TextureId, int32_t(category), price, this);
    return;
  }
  OpenItem();
}

void TextureSpecs::OpenItem() {
  if (TextureId == -1) return;
  PotteryTextureController* controller = PotteryTextureController::_instance.get();
  if (!controller) throw std::runtime_error("there is no decoration panel controller");
  // The family whose panel is open, not this button's own.
  const int32_t family = int32_t(controller->selectedTexture);
  std::vector<PotSpecs>& designs = controller->potteryData.at(size_t(family)).PotsTexture;
  PotSpecs& entry = designs.at(size_t(TextureId));
  myPot = &entry;
  if (meshRenderer && meshRenderer->sharedMaterial) {
    plat::Material& m = *meshRenderer->sharedMaterial;
    const plat::Vector2 tiles{float(entry.potXTiles), float(entry.potYTiles)};
    m.SetTexture("_MainTex", entry.potTexture);
    m.SetTextureScale("_MainTex", tiles);
    m.SetTextureScale("_BumpMap", tiles);
    m.SetFloat("_SpecIntensity", controller->polished ? 0.23f : 0.0f);
    m.SetFloat("_Glossiness", controller->polished ? 0.78f : 0.0f);
    m.SetTexture("_BumpMap", entry.isNormalActive ? entry.potNomalTexture : nullptr);
    m.SetFloat("_NormalIntensity", entry.isNormalActive ? 0.3f : 0.0f);
  }
  entry.glow = controller->polished;
  entry.category = family;
  if (GameController::_instance) GameController::_instance->pot = &entry;
}

}  // namespace Cobalune::Pottery

#include "workshop/TextureSpecs.h"

#include <stdexcept>

#include "collection/GameController.h"
#include "collection/PotStyle.h"
#include "platform/ui/Button.h"
#include "workshop/PotteryTextureController.h"

namespace Cobalune::Pottery {

void TextureSpecs::ListWiring(plat::Wiring& w) const {
  w.Need("meshRenderer", meshRenderer);
  if (price > 0) w.Need("lockedImg", lockedImg);
  w.Need("a Button on its object", GetComponent<plat::ui::Button>());
  w.NeedInScene<GameController>("GameController");
  w.NeedInScene<PotteryTextureController>("PotteryTextureController");
}

void TextureSpecs::Start() {
  if (GameController::_instance->isLocked(int32_t(category), TextureId) && price > 0) {
    lockedImg->SetActive(true);
    isLocked = true;
  }
  GetComponent<plat::ui::Button>()->onClick.Add(this, &TextureSpecs::OnTextureClick);
}

void TextureSpecs::OnTextureClick() {
  if (isLocked && price > 0) {
    GameController::_instance->showPricePopUp(TextureId, int32_t(category), price, this);
    return;
  }
  OpenItem();
}

void TextureSpecs::OpenItem() {
  if (TextureId == -1) return;
  const PotteryTextureController* controller = PotteryTextureController::_instance.get();
  if (!controller) throw std::runtime_error("there is no decoration panel controller");
  // The family whose panel is open, not this button's own.
  const int32_t family = int32_t(controller->selectedTexture);
  const PotSpecs& entry = controller->potteryData().at(size_t(family)).PotsTexture.at(size_t(TextureId));
  // The record is the entry as picked; the catalogue keeps the entry as it was configured.
  myPot = entry;
  myPot.glow = controller->polished;
  myPot.category = family;
  // A renderer without a material yet has no surface to finish.
  if (plat::Material* material = meshRenderer->sharedMaterial.get()) ApplySurfaceFinish(*material, myPot, myPot);
  GameController::_instance->pot = myPot;
}

}  // namespace Cobalune::Pottery

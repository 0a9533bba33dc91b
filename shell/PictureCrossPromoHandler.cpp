#include "shell/PictureCrossPromoHandler.h"

namespace Cobalune::Pottery {

void PictureCrossPromoHandler::HidePromotion() {
  if (PromoImage) PromoImage->gameObject().SetActive(false);
}

void PictureCrossPromoHandler::ShowPromotion(int index) {
  if (!PromoImage) return;
  plat::Sprite sprite = Flavour().cache->GetSprite(index);
  if (!sprite) return HidePromotion();
  PromoImage->sprite = std::move(sprite);
  PromoImage->gameObject().SetActive(true);
}

}  // namespace Cobalune::Pottery

/*
 * Shows an item's stored picture in the one image, or hides the image when no sprite can be made.
 */
#include "shell/PictureCrossPromoHandler.h"

namespace Cobalune::Pottery {

void PictureCrossPromoHandler::HidePromotion() { PromoImage->gameObject().SetActive(false); }

void PictureCrossPromoHandler::ShowPromotion(int index) {
  plat::Sprite sprite = Flavour().cache->GetSprite(index);
  if (!sprite) return HidePromotion();
  // Set before the object is activated, so the previous app's picture does not reappear.
  PromoImage->sprite = std::move(sprite);
  PromoImage->gameObject().SetActive(true);
}

}  // namespace Cobalune::Pottery

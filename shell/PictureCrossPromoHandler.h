#pragma once
// A cross-promotion handler that shows its apps as still pictures in one image
// (SelfCrossPromotionHandler, NativeAdsHandler): the image is hidden until a stored picture
// loads, and shown with it.
#include "platform/ui/Image.h"
#include "shell/CrossPromoHandler.h"

namespace Cobalune::Pottery {

class PictureCrossPromoHandler : public CrossPromoHandler {
 public:
  plat::Ref<plat::ui::Image> PromoImage;

 protected:
  void HidePromotion() override;
  void ShowPromotion(int index) override;
  void ListShowingPieces(plat::Wiring& w) const override {
    CrossPromoHandler::ListShowingPieces(w);
    w.Need("PromoImage", PromoImage);
  }
};

}  // namespace Cobalune::Pottery

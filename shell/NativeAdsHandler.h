#pragma once
// Promotes the maker's other apps with still pictures that change every 10 seconds, each a
// button to its app's store page. The apps come from the descriptor at `nativeAdsLink` of
// AssignAdIds_Qel, kept with the pictures in the data folder (see CrossPromoHandler). With
// SplashLoadCrossPromotion it only fetches them ahead, showing nothing.
//
//   world.CreateGameObject("Native Ads").AddComponent<NativeAdsHandler>([&](auto& h) {
//     h.PromoImage = &picture;  h.PlayBtn = &pictureButton;
//   });
//
// Put the handler on an object of its own, away from PromoImage, which is hidden and shown.
#include "shell/PictureCrossPromoHandler.h"

namespace Cobalune::Pottery {

class NativeAdsHandler : public PictureCrossPromoHandler {
 public:
  static constexpr float kRotationSeconds = 10;

  // A descriptor download has been started in this run (shared by every instance).
  static bool _updatesChecked;

 protected:
  const CrossPromoFlavour& Flavour() const override;
  bool& UpdatesChecked() const override { return _updatesChecked; }
  std::string DescriptorLink() const override;
};

}  // namespace Cobalune::Pottery

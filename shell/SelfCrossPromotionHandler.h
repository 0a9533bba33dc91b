#pragma once
// Promotes one of the maker's other apps, chosen at random, with its still picture and two
// buttons that open its store page. The apps come from the descriptor at `loadingScreenLink` of
// AssignAdIds_Qel, kept with the pictures in the data folder (see CrossPromoHandler). With
// SplashLoadCrossPromotion it only fetches them ahead, showing nothing.
//
//   world.CreateGameObject("Self Promotion").AddComponent<SelfCrossPromotionHandler>([&](auto& h) {
//     h.PromoImage = &picture;  h.PlayBtn = &play;  h.OkBtn = &ok;
//   });
//
// Put the handler on an object of its own: PromoImage is hidden and shown, and a handler on a
// hidden object would lose its downloads.
#include "shell/PictureCrossPromoHandler.h"

namespace Cobalune::Pottery {

class SelfCrossPromotionHandler : public PictureCrossPromoHandler {
 public:
  plat::Ref<plat::ui::Button> OkBtn;

  // A descriptor download has been started in this run (shared by every instance).
  static bool _updatesChecked;

 protected:
  const CrossPromoFlavour& Flavour() const override;
  bool& UpdatesChecked() const override { return _updatesChecked; }
  std::string DescriptorLink() const override;
  void BindButtons(const std::function<void()>& action) override;
  void ListShowingPieces(plat::Wiring& w) const override {
    PictureCrossPromoHandler::ListShowingPieces(w);
    w.Need("OkBtn", OkBtn);
  }
};

}  // namespace Cobalune::Pottery

#pragma once
// Promotes the maker's other apps with animated GIFs: one app at a time, chosen at random, a
// new one every 30 seconds, with one button to its store page. The apps come from the
// descriptor at `gifAdsDropboxLink` of AssignAdIds_Qel, kept with the GIFs in the data folder
// (see CrossPromoHandler). With SplashLoadCrossPromotion it only fetches them ahead.
//
//   world.CreateGameObject("Gif Promotion").AddComponent<GifCrossPromotionHandler_Qel>([&](auto& h) {
//     h.PromoImage = &promo;  h.gifView = &gif;  h.PlayBtn = &play;
//   });
//
// PromoImage is the promotion's object, hidden until its GIF has loaded (the GIF view decodes on
// another thread, and this handler takes the decoded frames while the view is hidden); its
// parent is the whole promotion, hidden when promotions are off. Put the handler outside both.
#include "platform/ui/GifImage.h"
#include "shell/CrossPromoHandler.h"

namespace Cobalune::Pottery {

class GifCrossPromotionHandler_Qel : public CrossPromoHandler {
 public:
  static constexpr float kRotationSeconds = 30;

  plat::Ref<plat::GameObject> PromoImage;
  plat::Ref<plat::ui::GifImage> gifView;
  // A GIF is being loaded.
  bool m_mutex = false;

  // A descriptor download has been started in this run (shared by every instance).
  static bool _updatesChecked;

  // Plays the GIF at `path` in the GIF view and shows PromoImage once it has loaded.
  void LoadGifImage(const std::string& path);

 protected:
  const CrossPromoFlavour& Flavour() const override;
  bool& UpdatesChecked() const override { return _updatesChecked; }
  std::string DescriptorLink() const override;
  void HidePromotion() override;
  void ShowPromotion(int index) override;
  void OnStartDisabled() override;
  void ListShowingPieces(plat::Wiring& w) const override;
  // The view is hidden while it loads, so its loads are taken from here.
  void Update() override;
};

}  // namespace Cobalune::Pottery

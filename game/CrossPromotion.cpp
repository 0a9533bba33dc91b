#include "game/CrossPromotion.h"

#include "platform/ui/Builders.h"
#include "platform/ui/GifImage.h"
#include "shell/GifCrossPromotionHandler_Qel.h"
#include "shell/NativeAdsHandler.h"
#include "shell/SelfCrossPromotionHandler.h"

namespace Cobalune::Pottery {

using namespace plat;
using namespace plat::ui;
using plat::ui::Image;

namespace {

// The promoted app's picture, fitted into its square; a click on it opens the app's page.
Image& PromoPicture(GameObject& parent, const char* name, bool clickable) {
  Image& picture = CreateImage(parent, name, Color::White());
  picture.preserveAspect = true;
  if (clickable) picture.gameObject().AddComponent<Button>([&](Button& b) { b.targetGraphic = &picture; });
  picture.gameObject().SetActive(false);
  return picture;
}

template <class Handler, class Configure>
Handler& AddHandler(World& world, const char* name, Configure&& configure) {
  // Handlers stay off the promotion's own objects, which are hidden and shown.
  return world.CreateGameObject(name).AddComponent<Handler>([&](Handler& h) {
    h.logOn = true;
    configure(h);
  });
}

void AddPrefetch(World& world) {
  const auto prefetch = [](CrossPromoHandler& h) { h.SplashLoadCrossPromotion = true; };
  AddHandler<SelfCrossPromotionHandler>(world, "Self Cross Promotion Prefetch", prefetch);
  AddHandler<GifCrossPromotionHandler_Qel>(world, "Gif Cross Promotion Prefetch", prefetch);
  AddHandler<NativeAdsHandler>(world, "Native Ads Prefetch", prefetch);
}

// In the menu's free band between the tagline and the buttons: the picture, its two buttons
// beside it (children, so they hide with it).
void AddSelfPromotion(World& world, GameObject& canvas) {
  Image& picture = PromoPicture(canvas, "Self Promo Image", false);
  picture.GetComponent<RectTransform>()->Place({0.5f, 1}, {-220, -570}, {300, 300});
  Button& play = CreateButton(picture.gameObject(), "Self Promo Play Button", "Play");
  play.GetComponent<RectTransform>()->Place({1, 1}, {430, -10}, {400, 130});
  Button& ok = CreateButton(picture.gameObject(), "Self Promo Ok Button", "Get it");
  ok.GetComponent<RectTransform>()->Place({1, 0}, {430, 10}, {400, 110});
  AddHandler<SelfCrossPromotionHandler>(world, "Self Cross Promotion", [&](SelfCrossPromotionHandler& h) {
    h.PromoImage = &picture;
    h.PlayBtn = &play;
    h.OkBtn = &ok;
  });
}

// Top left, under the scene's round buttons.
void AddNativeAds(World& world, GameObject& canvas) {
  Image& picture = PromoPicture(canvas, "Native Ads Image", true);
  picture.GetComponent<RectTransform>()->Place({0, 1}, {30, -180}, {240, 240});
  AddHandler<NativeAdsHandler>(world, "Native Ads", [&](NativeAdsHandler& h) {
    h.PromoImage = &picture;
    h.PlayBtn = picture.GetComponent<Button>();
  });
}

// Top right, under the coin badge. The element around the picture is the whole promotion.
void AddGifPromotion(World& world, GameObject& canvas) {
  RectTransform& promotion = CreateElement(canvas, "Gif Promotion");
  promotion.Place({1, 1}, {-30, -180}, {220, 220});
  Image& picture = PromoPicture(promotion.gameObject(), "Gif Promo Image", true);
  picture.GetComponent<RectTransform>()->Fill();
  GifImage& view = picture.gameObject().AddComponent<GifImage>();
  AddHandler<GifCrossPromotionHandler_Qel>(world, "Gif Cross Promotion", [&](GifCrossPromotionHandler_Qel& h) {
    h.PromoImage = &picture.gameObject();
    h.gifView = &view;
    h.PlayBtn = picture.GetComponent<Button>();
  });
}

}  // namespace

void AddCrossPromotion(World& world, GameObject& canvas, CrossPromoPlace place) {
  switch (place) {
    case CrossPromoPlace::Splash: return AddPrefetch(world);
    case CrossPromoPlace::MainMenu: return AddSelfPromotion(world, canvas);
    case CrossPromoPlace::Making: return AddNativeAds(world, canvas);
    case CrossPromoPlace::Collection: return AddGifPromotion(world, canvas);
  }
}

}  // namespace Cobalune::Pottery

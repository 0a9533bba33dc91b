/*
 * Supplies the GIF side of the cross-promotion: log texts, cache and timing through Flavour, the
 * descriptor address, and the showing of one stored animation. ShowPromotion turns an item index
 * into a path for LoadGifImage, which starts a load in gifView. Update polls the view, and the
 * load's callback then shows or hides PromoImage. m_mutex stays set from the start of a load until
 * its callback, so one handler runs one load at a time.
 */
#include "shell/GifCrossPromotionHandler_Qel.h"

#include "ads/AssignAdIds_Qel.h"
#include "platform/engine/Debug.h"
#include "shell/GifCrossPromotionUtils_Qel.h"

namespace Cobalune::Pottery {

bool GifCrossPromotionHandler_Qel::_updatesChecked = false;

// Built on the first call and shared by all instances, so the returned reference stays valid
// between calls.
const CrossPromoFlavour& GifCrossPromotionHandler_Qel::Flavour() const {
  static const CrossPromoFlavour flavour{
      .name = "GifCrossPromotionHandler_Qel",
      .prefix = "Gif Ads: ",
      .jsonParseError = "Gif Ads: Json parse error",
      .descriptorWwwError = "Gif Ads: WWW error: ",
      .pictureWwwError = "NativeAds: WWW error: ",
      .descriptorDownloaded = "Gif Ads: Descriptor downloaded",
      .parseDownloadedError = "NativeAds: Error parsing downloaded descriptor file",
      .notNew = "NativeAds: Downloaded version is not new.",
      .firstLoad = "NativeAds: First time file load",
      .descriptorNull = "NativeAds: desciptor is NULL",
      .failedImage = "NativeAds: Failded to load image",
      .dataPath = "NativeAds: data path: ",
      .cache = &Norrith::SelfCrossPromo::kGifCrossPromotionCache,
      .picture = CrossPromoPicture::Gif,
      .rotationSeconds = kRotationSeconds,
      .hideBetweenCycles = true,
      .linkReadAtDownload = true,
  };
  return flavour;
}

// Gives an empty address while no AssignAdIds_Qel instance exists.
std::string GifCrossPromotionHandler_Qel::DescriptorLink() const {
  const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get();
  return ids ? ids->gifAdsDropboxLink : std::string();
}

void GifCrossPromotionHandler_Qel::ListShowingPieces(plat::Wiring& w) const {
  CrossPromoHandler::ListShowingPieces(w);
  w.Need({{"PromoImage", PromoImage}, {"gifView", gifView}});
}

void GifCrossPromotionHandler_Qel::HidePromotion() { PromoImage->SetActive(false); }

void GifCrossPromotionHandler_Qel::ShowPromotion(int index) { LoadGifImage(PicturePath(index).string()); }

void GifCrossPromotionHandler_Qel::LoadGifImage(const std::string& path) {
  plat::Debug::Log("Image Path " + path);
  // A request that arrives during a load is dropped, not queued; its path has already been logged
  // by then.
  if (m_mutex || path.empty()) return;
  m_mutex = true;
  // The view decodes on another thread and reports the load finished in a later frame. A file
  // it refuses leaves it blank, so the promotion stays hidden until a later cycle loads one.
  gifView->LoadFile(path, [self = plat::Ref<GifCrossPromotionHandler_Qel>(this)](bool loaded) {
    // The handler may be gone when the load finishes, so the reference is checked before any
    // member is touched.
    if (!self) return;
    self->PromoImage->SetActive(loaded);
    // Cleared after a refused file as well, or one bad GIF would block every later load.
    self->m_mutex = false;
  });
}

void GifCrossPromotionHandler_Qel::Update() {
  if (!SplashLoadCrossPromotion) gifView->Poll();  // a prefetch has no view
}

void GifCrossPromotionHandler_Qel::OnStartDisabled() {
  // A prefetching handler is not given PromoImage, so it must leave before the dereference below.
  if (SplashLoadCrossPromotion) return;
  plat::Transform* parent = PromoImage->transform().parent();
  (parent ? parent->gameObject() : *PromoImage).SetActive(false);
}

}  // namespace Cobalune::Pottery

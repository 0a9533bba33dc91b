/*
 * Configures the still-picture promotion for native ads. Flavour supplies the texts, file cache
 * and rotation time, and DescriptorLink the download address; PictureCrossPromoHandler does the
 * showing and hiding.
 */
#include "shell/NativeAdsHandler.h"

#include "ads/AssignAdIds_Qel.h"
#include "shell/NativeAdsUtils.h"

namespace Cobalune::Pottery {

bool NativeAdsHandler::_updatesChecked = false;

// Built once and shared by all instances. With hideBetweenCycles false, the current picture stays
// up while the next app is fetched.
const CrossPromoFlavour& NativeAdsHandler::Flavour() const {
  static const CrossPromoFlavour flavour{
      .name = "NativeAdsHandler",
      .prefix = "NativeAds: ",
      .jsonParseError = "NativeAds: Json parse error",
      .descriptorWwwError = "NativeAds: WWW error: ",
      .pictureWwwError = "NativeAds: WWW error: ",
      .descriptorDownloaded = "NativeAds: Descriptor downloaded",
      .parseDownloadedError = "NativeAds: Error parsing downloaded descriptor file",
      .notNew = "NativeAds: Downloaded version is not new.",
      .firstLoad = "NativeAds: First time file load",
      .descriptorNull = "NativeAds: desciptor is NULL",
      .failedImage = "NativeAds: Failded to load image",
      .dataPath = "NativeAds: data path: ",
      .cache = &Norrith::SelfCrossPromo::kNativeAdsCache,
      .picture = CrossPromoPicture::Png,
      .rotationSeconds = kRotationSeconds,
      .hideBetweenCycles = false,
      .linkReadAtDownload = true,
  };
  return flavour;
}

// Looks the instance up on each call, so an address set later is picked up; without an instance
// the result is empty.
std::string NativeAdsHandler::DescriptorLink() const {
  const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get();
  return ids ? ids->nativeAdsLink : std::string();
}

}  // namespace Cobalune::Pottery

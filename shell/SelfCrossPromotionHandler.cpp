#include "shell/SelfCrossPromotionHandler.h"

#include "ads/AssignAdIds_Qel.h"
#include "shell/SelfCrossPromoUtils.h"

namespace Cobalune::Pottery {

using Norrith::SelfCrossPromo::SelfCrossPromoUtils;

bool SelfCrossPromotionHandler::_updatesChecked = false;

const CrossPromoFlavour& SelfCrossPromotionHandler::Flavour() const {
  static const CrossPromoFlavour flavour{
      .name = "SelfCrossPromotionHandler",
      .prefix = "SelfCrossPromo: ",
      .jsonParseError = "SelfCrossPromo: Json parse error",
      .descriptorWwwError = "SelfCrossPromo: WWW error: ",
      .pictureWwwError = "SelfCrossPromo: WWW error: ",
      .descriptorDownloaded = "SelfCrossPromo: Descriptor downloaded",
      .parseDownloadedError = "SelfCrossPromo: Error parsing downloaded descriptor file",
      .notNew = "SelfCrossPromo: Downloaded version is not new.",
      .firstLoad = "SelfCrossPromo: First time file load",
      .descriptorNull = "SelfCrossPromo: desciptor is NULL",
      .failedImage = "SelfCrossPromo: Failded to load image",
      .dataPath = "SelfCrossPromo: data path: ",
      .picturePrefix = SelfCrossPromoUtils::IMAGE_PREFIX,
      .pictureExtension = SelfCrossPromoUtils::IMAGE_EXTENSION,
      .picture = CrossPromoPicture::Png,
  };
  return flavour;
}

std::string SelfCrossPromotionHandler::DescriptorLink() const {
  const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get();
  return ids ? ids->loadingScreenLink : std::string();
}

std::filesystem::path SelfCrossPromotionHandler::SettingsFilePath() const { return SelfCrossPromoUtils::GetSettingsFilePath(); }

std::filesystem::path SelfCrossPromotionHandler::PicturePath(int index) const { return SelfCrossPromoUtils::GetImagePath(index); }

void SelfCrossPromotionHandler::HidePromotion() {
  if (PromoImage) PromoImage->gameObject().SetActive(false);
}

void SelfCrossPromotionHandler::ShowPromotion(int index) {
  if (!PromoImage) return;
  plat::Sprite sprite = SelfCrossPromoUtils::GetSprite(index);
  if (!sprite) return HidePromotion();
  PromoImage->sprite = std::move(sprite);
  PromoImage->gameObject().SetActive(true);
}

void SelfCrossPromotionHandler::BindButtons(const std::function<void()>& action) {
  CrossPromoHandler::BindButtons(action);
  if (!OkBtn) return;
  OkBtn->onClick.Clear();
  OkBtn->onClick.Add(action);
}

}  // namespace Cobalune::Pottery

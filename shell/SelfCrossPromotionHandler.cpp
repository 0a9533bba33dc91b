/*
 * Gives the shared cross-promotion flow what is particular to this promotion: its log texts, cache
 * names, picture format, descriptor address and second button. The base classes reach these
 * through the overrides. The update flag defined here is static, so one instance's change to it is
 * seen by the others.
 */
#include "shell/SelfCrossPromotionHandler.h"

#include "ads/AssignAdIds_Qel.h"
#include "shell/SelfCrossPromoUtils.h"

namespace Cobalune::Pottery {

bool SelfCrossPromotionHandler::_updatesChecked = false;

const CrossPromoFlavour& SelfCrossPromotionHandler::Flavour() const {
  // Built on the first call and kept for the whole run, since callers receive a reference to it.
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
      .cache = &Norrith::SelfCrossPromo::kSelfCrossPromoCache,
      .picture = CrossPromoPicture::Png,
  };
  return flavour;
}

std::string SelfCrossPromotionHandler::DescriptorLink() const {
  const AssignAdIds_Qel* ids = AssignAdIds_Qel::instance.get();
  return ids ? ids->loadingScreenLink : std::string();
}

void SelfCrossPromotionHandler::BindButtons(const std::function<void()>& action) {
  CrossPromoHandler::BindButtons(action);
  // Cleared before adding, so that binding again replaces the action instead of making one click
  // run two.
  OkBtn->onClick.Clear();
  OkBtn->onClick.Add(action);
}

}  // namespace Cobalune::Pottery

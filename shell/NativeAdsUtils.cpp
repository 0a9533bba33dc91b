/*
 * Locates the native ads' descriptor and pictures in the data folder and makes sprites from the
 * pictures. GetSprite chains the steps from index to path, texture and sprite, leaving the last
 * two to SelfCrossPromoUtils.
 */
#include "shell/NativeAdsUtils.h"

#include <string>
#include <system_error>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "shell/SelfCrossPromoUtils.h"

namespace Norrith::SelfCrossPromo {

namespace fs = std::filesystem;

fs::path NativeAdsUtils::GetSettingsFilePath() { return plat::DataFolder::Path() / MORE_APPS_FILENAME; }

bool NativeAdsUtils::ConfigFileExists() {
  return plat::Files::MayExist(GetSettingsFilePath());
}

fs::path NativeAdsUtils::GetImagePath(int index) {
  return plat::DataFolder::Path() / (std::string(IMAGE_PREFIX) + std::to_string(index) + std::string(IMAGE_EXTENSION));
}

std::shared_ptr<plat::Texture2D> NativeAdsUtils::LoadPNG(const fs::path& filePath) { return SelfCrossPromoUtils::LoadPNG(filePath); }

plat::Sprite NativeAdsUtils::SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture) {
  return SelfCrossPromoUtils::SpriteFromTex2d(texture);
}

// Keeps neither texture nor sprite here, so each call goes through LoadPNG again.
plat::Sprite NativeAdsUtils::GetSprite(int index) { return SpriteFromTex2d(LoadPNG(GetImagePath(index))); }

}  // namespace Norrith::SelfCrossPromo

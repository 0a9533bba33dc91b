#pragma once
// The files of NativeAdsHandler in the data folder: the last accepted descriptor
// ("Norrith_NativeAds.json") and one picture per item ("NativeAds_<index>.png"),
// and the sprite a stored picture is shown with.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"

namespace Norrith::SelfCrossPromo {

class NativeAdsUtils {
 public:
  static constexpr std::string_view MORE_APPS_FILENAME = "Norrith_NativeAds.json";
  static constexpr std::string_view IMAGE_PREFIX = "NativeAds_";
  static constexpr std::string_view IMAGE_EXTENSION = ".png";

  static std::filesystem::path GetSettingsFilePath();
  static bool ConfigFileExists();
  static std::filesystem::path GetImagePath(int index);
  // As SelfCrossPromoUtils.
  static std::shared_ptr<plat::Texture2D> LoadPNG(const std::filesystem::path& filePath);
  static plat::Sprite SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture);
  // SpriteFromTex2d of LoadPNG of GetImagePath; empty when the picture cannot be loaded.
  static plat::Sprite GetSprite(int index);
};

}  // namespace Norrith::SelfCrossPromo

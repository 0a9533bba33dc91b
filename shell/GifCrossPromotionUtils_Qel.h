#pragma once
// The files of GifCrossPromotionHandler_Qel in the data folder: the last accepted descriptor
// ("Norrith_GifData.json") and one animation per item ("NativeGifAds_<index>.gif").
#include <filesystem>
#include <string_view>

namespace Norrith::SelfCrossPromo {

class GifCrossPromotionUtils_Qel {
 public:
  static constexpr std::string_view MORE_APPS_FILENAME = "Norrith_GifData.json";
  static constexpr std::string_view IMAGE_PREFIX = "NativeGifAds_";
  static constexpr std::string_view IMAGE_EXTENSION = ".gif";

  static std::filesystem::path GetSettingsFilePath();
  static bool ConfigFileExists();
  static std::filesystem::path GetGifImagePath(int index);
};

}  // namespace Norrith::SelfCrossPromo

#pragma once
// The files of SelfCrossPromotionHandler in the data folder: the last accepted descriptor
// ("Norrith_SelfCrossPromo.json") and one picture per item ("SelfCrossPromo_<index>.png"),
// and the sprite a stored picture is shown with.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"

namespace Norrith::SelfCrossPromo {

class SelfCrossPromoUtils {
 public:
  static constexpr std::string_view MORE_APPS_FILENAME = "Norrith_SelfCrossPromo.json";
  static constexpr std::string_view IMAGE_PREFIX = "SelfCrossPromo_";
  static constexpr std::string_view IMAGE_EXTENSION = ".png";

  static std::filesystem::path GetSettingsFilePath();
  static bool ConfigFileExists();
  static std::filesystem::path GetImagePath(int index);
  // The decoded picture; none when the file is missing, too large, declares more than 4096
  // pixels a side or is not a PNG.
  static std::shared_ptr<plat::Texture2D> LoadPNG(const std::filesystem::path& filePath);
  // A sprite over a copy of the texture: the whole texture, pivot at the centre. (The source
  // engine's 40 pixels per unit has no meaning to a UI laid out in its own units.)
  static plat::Sprite SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture);
  // SpriteFromTex2d of LoadPNG of GetImagePath; empty when the picture cannot be loaded.
  static plat::Sprite GetSprite(int index);
};

}  // namespace Norrith::SelfCrossPromo

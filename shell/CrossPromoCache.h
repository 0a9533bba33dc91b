#pragma once
// Where a cross-promotion handler keeps what it downloads, in the data folder: the last accepted
// descriptor and one picture per item, "<prefix><index><extension>". The three handlers differ
// only in these names, so each has one constant cache and a utility class over it:
//
//   inline constexpr CrossPromoCache kSelfCrossPromoCache{"Norrith_SelfCrossPromo.json", "SelfCrossPromo_", ".png"};
//   using SelfCrossPromoUtils = CrossPromoPictureUtils<kSelfCrossPromoCache>;
//   SelfCrossPromoUtils::GetImagePath(2);   // <data folder>/SelfCrossPromo_2.png
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"

namespace Norrith::SelfCrossPromo {

class CrossPromoCache {
 public:
  std::string_view descriptorFile;
  std::string_view picturePrefix;
  std::string_view pictureExtension;

  std::filesystem::path SettingsFilePath() const;
  bool ConfigFileExists() const;
  std::filesystem::path PicturePath(int index) const;
  // Whether a file name is one of this cache's pictures (prefix, decimal index, extension).
  bool IsPictureName(std::string_view name) const;
  // The sprite of item `index`'s stored PNG; empty when it cannot be loaded.
  plat::Sprite GetSprite(int index) const;

  // The decoded picture; none when the file is missing, too large, declares more than 4096
  // pixels a side or is not a PNG.
  static std::shared_ptr<plat::Texture2D> LoadPNG(const std::filesystem::path& filePath);
  // A sprite over a copy of the texture: the whole texture, pivot at the centre. (The source
  // engine's 40 pixels per unit has no meaning to a UI laid out in its own units.)
  static plat::Sprite SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture);
};

// The static face of one handler's cache, under the names the handlers' utility classes use.
template <const CrossPromoCache& kCache>
class CrossPromoUtils {
 public:
  static constexpr std::string_view MORE_APPS_FILENAME = kCache.descriptorFile;
  static constexpr std::string_view IMAGE_PREFIX = kCache.picturePrefix;
  static constexpr std::string_view IMAGE_EXTENSION = kCache.pictureExtension;

  static std::filesystem::path GetSettingsFilePath() { return kCache.SettingsFilePath(); }
  static bool ConfigFileExists() { return kCache.ConfigFileExists(); }
};

// The same for a cache of still pictures, shown as sprites.
template <const CrossPromoCache& kCache>
class CrossPromoPictureUtils : public CrossPromoUtils<kCache> {
 public:
  static std::filesystem::path GetImagePath(int index) { return kCache.PicturePath(index); }
  static std::shared_ptr<plat::Texture2D> LoadPNG(const std::filesystem::path& filePath) { return CrossPromoCache::LoadPNG(filePath); }
  static plat::Sprite SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture) {
    return CrossPromoCache::SpriteFromTex2d(texture);
  }
  // SpriteFromTex2d of LoadPNG of GetImagePath; empty when the picture cannot be loaded.
  static plat::Sprite GetSprite(int index) { return kCache.GetSprite(index); }
};

}  // namespace Norrith::SelfCrossPromo

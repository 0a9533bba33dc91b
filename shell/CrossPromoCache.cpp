/*
 * Maps a cache's names to paths in the data folder and turns stored pictures into sprites.
 * GetSprite runs the chain: PicturePath names the file, LoadPNG checks and decodes it, and
 * SpriteFromTex2d wraps a copy. A picture that is missing or refused travels on as a null texture
 * and ends as an empty sprite.
 */
#include "shell/CrossPromoCache.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "shell/CrossPromoHandler.h"

namespace Norrith::SelfCrossPromo {

namespace fs = std::filesystem;
using Cobalune::Pottery::CrossPromoHandler;

fs::path CrossPromoCache::SettingsFilePath() const { return plat::DataFolder::Path() / descriptorFile; }

bool CrossPromoCache::ConfigFileExists() const { return plat::Files::MayExist(SettingsFilePath()); }

fs::path CrossPromoCache::PicturePath(int index) const {
  return plat::DataFolder::Path() / (std::string(picturePrefix) + std::to_string(index) + std::string(pictureExtension));
}

bool CrossPromoCache::IsPictureName(std::string_view name) const {
  const std::string_view& prefix = picturePrefix;
  const std::string_view& extension = pictureExtension;
  // At least one digit must remain: "SelfCrossPromo_.png" is exactly prefix plus extension, 15 + 4
  // characters, and is refused. The lengths cut out below rely on this too.
  if (name.size() <= prefix.size() + extension.size()) return false;
  if (name.substr(0, prefix.size()) != prefix || name.substr(name.size() - extension.size()) != extension) return false;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

plat::Sprite CrossPromoCache::GetSprite(int index) const { return SpriteFromTex2d(LoadPNG(PicturePath(index))); }

std::shared_ptr<plat::Texture2D> CrossPromoCache::LoadPNG(const fs::path& filePath) {
  if (!plat::Files::MayExist(filePath)) return nullptr;  // not fetched yet
  const auto refuse = [&](const std::string& why) {
    plat::Debug::LogWarning("The promotion picture " + filePath.string() + " cannot be shown: " + why);
    return nullptr;
  };
  std::string why;
  const std::optional<std::vector<uint8_t>> bytes = plat::Files::ReadBytes(filePath, &why, CrossPromoHandler::kMaxPictureBytes);
  if (!bytes) return refuse(why);
  // The same test as at download time, repeated since the file may have changed on disk; it looks
  // at the declared size before DecodePng has to make room for the pixels.
  if (!CrossPromoHandler::AcceptablePicture({reinterpret_cast<const char*>(bytes->data()), bytes->size()},
                                            Cobalune::Pottery::CrossPromoPicture::Png, &why)) {
    return refuse(why);
  }
  const std::optional<plat::Image> image = plat::DecodePng(*bytes);
  if (!image) return refuse("it is damaged");
  auto texture = std::make_shared<plat::Texture2D>(image->width, image->height);
  texture->LoadTopDown(image->pixels.data(), image->width, image->height);
  texture->SetName(filePath.filename().string());
  return texture;
}

plat::Sprite CrossPromoCache::SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture) {
  if (!texture) return {};
  // The sprite gets pixels of its own, so setting the clamp leaves the caller's texture as it was.
  auto copy = std::make_shared<plat::Texture2D>(texture->width(), texture->height());
  copy->mutableRgba() = texture->rgba();
  copy->wrapMode = plat::TextureWrap::Clamp;
  copy->SetName(texture->name());
  return plat::Sprite::Create(std::move(copy), {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f});
}

}  // namespace Norrith::SelfCrossPromo

/*
 * Builds the paths of the stored descriptor and pictures, and turns a stored picture into a
 * sprite. GetSprite chains the steps: path, checked and decoded texture, then sprite. A failure on
 * the way travels on as a null texture and ends as an empty sprite.
 */
#include "shell/SelfCrossPromoUtils.h"

#include <string>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "shell/CrossPromoHandler.h"

namespace Norrith::SelfCrossPromo {

namespace fs = std::filesystem;
using Cobalune::Pottery::CrossPromoHandler;

fs::path SelfCrossPromoUtils::GetSettingsFilePath() { return plat::DataFolder::Path() / MORE_APPS_FILENAME; }

bool SelfCrossPromoUtils::ConfigFileExists() {
  return plat::Files::MayExist(GetSettingsFilePath());
}

fs::path SelfCrossPromoUtils::GetImagePath(int index) {
  // With this cache's names, index 3 gives SelfCrossPromo_3.png.
  return plat::DataFolder::Path() / (std::string(IMAGE_PREFIX) + std::to_string(index) + std::string(IMAGE_EXTENSION));
}

std::shared_ptr<plat::Texture2D> SelfCrossPromoUtils::LoadPNG(const fs::path& filePath) {
  if (!plat::Files::MayExist(filePath)) return nullptr;  // not fetched yet
  // Returns nullptr itself, so a single return both logs the reason and gives the caller its null
  // texture.
  const auto refuse = [&](const std::string& why) {
    plat::Debug::LogWarning("The promotion picture " + filePath.string() + " cannot be shown: " + why);
    return nullptr;
  };
  std::string why;
  // The read is given the size limit, and AcceptablePicture then judges the raw bytes before
  // DecodePng, so a refused file is never decoded.
  const std::optional<std::vector<uint8_t>> bytes = plat::Files::ReadBytes(filePath, &why, CrossPromoHandler::kMaxPictureBytes);
  if (!bytes) return refuse(why);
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

plat::Sprite SelfCrossPromoUtils::SpriteFromTex2d(const std::shared_ptr<plat::Texture2D>& texture) {
  if (!texture) return {};
  // The pixels are copied so that the clamping is set on the sprite's own texture, leaving the one
  // passed in as it was.
  auto copy = std::make_shared<plat::Texture2D>(texture->width(), texture->height());
  copy->mutableRgba() = texture->rgba();
  copy->wrapMode = plat::TextureWrap::Clamp;
  copy->SetName(texture->name());
  return plat::Sprite::Create(std::move(copy), {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f});
}

plat::Sprite SelfCrossPromoUtils::GetSprite(int index) { return SpriteFromTex2d(LoadPNG(GetImagePath(index))); }

}  // namespace Norrith::SelfCrossPromo

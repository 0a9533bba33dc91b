#include "collection/ScreenCaptureAndLoad.h"

#include <filesystem>

#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"

namespace Cobalune::Pottery {

namespace fs = std::filesystem;

plat::Ref<ScreenCaptureAndLoad> ScreenCaptureAndLoad::instance;

std::optional<std::string> WritePicture(const plat::Texture2D& texture, const std::string& folder, const std::string& name) {
  const fs::path directory = plat::DataFolder::Path() / folder;
  std::error_code ec;
  fs::create_directories(directory, ec);
  // Rows top first and no alpha, as picture files hold them.
  plat::Image image{texture.width(), texture.height(), 3, {}};
  image.pixels.resize(size_t(image.width) * size_t(image.height) * 3);
  const std::vector<uint8_t>& rgba = texture.rgba();
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* from = &rgba[size_t(image.height - 1 - y) * size_t(image.width) * 4];
    uint8_t* to = &image.pixels[size_t(y) * size_t(image.width) * 3];
    for (int x = 0; x < image.width; ++x) {
      to[x * 3 + 0] = from[x * 4 + 0];
      to[x * 3 + 1] = from[x * 4 + 1];
      to[x * 3 + 2] = from[x * 4 + 2];
    }
  }
  const fs::path path = directory / (name + ".png");
  std::string error;
  if (!plat::Files::WriteBytesAtomic(path, plat::EncodePng(image), &error)) {
    plat::Debug::LogError("The picture " + path.string() + " could not be written: " + error);
    return std::nullopt;
  }
  return path.string();
}

void ScreenCaptureAndLoad::Awake() {
  if (!instance) instance = this;
}

void ScreenCaptureAndLoad::TakeScreenShot(const std::string& fileNameabs, plat::ui::Image*) {
  fileName = fileNameabs;
  StartCoroutine(CaptureSequence(fileName));
}

plat::Routine ScreenCaptureAndLoad::CaptureSequence(std::string name) {
  co_await plat::EndOfFrame{};
  plat::Camera* camera = cameraForScreenshot.get();
  if (!camera) {
    plat::Debug::LogError("No camera frames the pot for its picture");
    co_return;
  }
  auto target = std::make_shared<plat::RenderTexture>(kPictureSide, kPictureSide);
  camera->targetTexture = target.get();
  plat::Readback::RenderCamera(*camera);  // drawn once though it stays disabled
  co_await plat::EndOfFrame{};  // drawn in this frame's render stage
  plat::Texture2D picture(kPictureSide, kPictureSide);
  const bool read = plat::Readback::ReadRenderTexture(*target, picture);
  if (cameraForScreenshot) camera->targetTexture = nullptr;
  if (!read) {
    plat::Debug::LogWarning("No picture of " + name + ": this backend draws nothing");
    co_return;
  }
  SaveImageForSharing(picture, kFolder, name);
}

void ScreenCaptureAndLoad::SaveImageForSharing(const plat::Texture2D& texture, const std::string& directoryName,
                                               const std::string& pictureName) {
  if (const auto path = WritePicture(texture, directoryName, pictureName)) imageFinalPath = *path;
}

void ScreenCaptureAndLoad::LoadImage(const std::string& imageName, plat::ui::Image* image) {
  if (!image) return;
  const fs::path path = plat::DataFolder::Path() / kFolder / (imageName + ".png");
  const auto bytes = plat::Files::ReadBytes(path);
  const auto decoded = bytes ? plat::DecodePng(*bytes) : std::nullopt;
  if (!decoded) return;
  auto texture = std::make_shared<plat::Texture2D>(decoded->width, decoded->height);
  texture->LoadTopDown(decoded->pixels.data(), decoded->width, decoded->height);
  texture->wrapMode = plat::TextureWrap::Clamp;
  image->sprite = plat::Sprite::Create(texture, {0, 0, float(kPictureSide), float(kPictureSide)}, {0.5f, 0.5f});
}

}  // namespace Cobalune::Pottery

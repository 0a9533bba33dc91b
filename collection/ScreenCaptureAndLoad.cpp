#include "collection/ScreenCaptureAndLoad.h"

#include <filesystem>

#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "pottery/Limits.h"
#include "pottery/SavesManager.h"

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

namespace {

// A pot's picture, or nothing (and a log line) when it is damaged or larger than the limits.
std::optional<plat::Image> ReadPicture(const fs::path& path) {
  const Limits& limits = Limits::Current();
  std::string error;
  const auto bytes = plat::Files::ReadBytes(path, &error, size_t(limits.maxPictureFileBytes));
  const auto refuse = [&](const std::string& why) {
    plat::Debug::LogError("The picture " + path.string() + " cannot be shown: " + why + "; the pot is listed without it");
    return std::nullopt;
  };
  if (!bytes) return refuse(error);
  const std::optional<plat::PictureSize> size = plat::PngSize(bytes->data(), bytes->size());
  if (!size) return refuse("it is not a PNG");
  if (size->width > limits.maxPictureSide || size->height > limits.maxPictureSide) {
    return refuse("it declares " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, more than " +
                  std::to_string(limits.maxPictureSide) + " a side");
  }
  std::optional<plat::Image> image = plat::DecodePng(*bytes);
  if (!image) return refuse("it is damaged");
  return image;
}

}  // namespace

void ScreenCaptureAndLoad::Awake() {
  if (!instance) instance = this;
}

void ScreenCaptureAndLoad::TakeScreenShot(const std::string& fileNameabs, plat::ui::Image*) {
  fileName = fileNameabs;
  StartCoroutine(Capture(fileName));
}

plat::Routine ScreenCaptureAndLoad::Capture(std::string name) {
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
  if (const auto reason = Demo::SavesManager::UnsafeNameReason(imageName)) {
    plat::Debug::LogError("No picture is looked for under the pot name '" + imageName + "': " + *reason);
    return;
  }
  const fs::path path = plat::DataFolder::Path() / kFolder / (imageName + ".png");
  if (!plat::Files::MayExist(path)) return;  // a pot saved where nothing draws has no picture
  const std::optional<plat::Image> decoded = ReadPicture(path);
  if (!decoded) return;
  auto texture = std::make_shared<plat::Texture2D>(decoded->width, decoded->height);
  texture->LoadTopDown(decoded->pixels.data(), decoded->width, decoded->height);
  texture->wrapMode = plat::TextureWrap::Clamp;
  image->sprite = plat::Sprite::Create(texture, {0, 0, float(kPictureSide), float(kPictureSide)}, {0.5f, 0.5f});
}

}  // namespace Cobalune::Pottery

/*
 * Writes pot pictures to PNG files and brings them back onto the list's images without holding up
 * the frame. A capture spans two frame ends: after the first it sets up the camera, after the
 * second it reads the target and passes it to WritePicture. A load makes its checks at once, then
 * either shows a kept texture or queues a Pending whose background job decodes and shrinks the
 * file. Update, or FinishLoading when waiting is acceptable, passes finished jobs to Settle, which
 * makes the texture, keeps it and shows it. The job touches neither pending_ nor kept_, so they
 * need no lock.
 */
#include "collection/ScreenCaptureAndLoad.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Background.h"

#include "platform/engine/Debug.h"
#include "platform/render/Readback.h"
#include "platform/render/RenderTexture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/ImageResize.h"
#include "platform/storage/Png.h"
#include "platform/ui/RectTransform.h"
#include "pottery/Limits.h"
#include "pottery/SavesManager.h"

namespace Cobalune::Pottery {

namespace fs = std::filesystem;

plat::Ref<ScreenCaptureAndLoad> ScreenCaptureAndLoad::instance;

std::optional<std::string> WritePicture(const plat::Texture2D& texture, const std::string& folder, const std::string& name) {
  const fs::path directory = plat::DataFolder::Path() / folder;
  std::error_code ec;
  // The error_code form does not throw filesystem_error; whether the picture can be stored is
  // decided by the write below.
  fs::create_directories(directory, ec);
  // Rows top first and no alpha, as picture files hold them.
  plat::Image image{texture.width(), texture.height(), 3, {}};
  image.pixels.resize(size_t(image.width) * size_t(image.height) * 3);
  const std::vector<uint8_t>& rgba = texture.rgba();
  for (int y = 0; y < image.height; ++y) {
    // Texture rows run bottom first, so the order is turned round: at height 512, y = 0 reads
    // texture row 511 and y = 511 reads row 0.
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

// The limits a picture is read under, taken on the main thread for the reading thread.
struct PictureLimits {
  size_t maxFileBytes;
  int maxSide;
};

// A pot's picture made no larger than it is drawn, or why it cannot be shown. Runs on the
// reading thread: it touches nothing else.
ScreenCaptureAndLoad::ReadBack ReadPicture(const fs::path& path, const PictureLimits& limits, const plat::PictureSize& drawn) {
  std::string error;
  const auto bytes = plat::Files::ReadBytes(path, &error, limits.maxFileBytes);
  if (!bytes) return {0, 0, {}, error};
  // The declared size is checked before decoding, so a small file that claims a huge picture is
  // turned down before its pixels take up memory. A side of exactly maxSide still passes.
  const std::optional<plat::PictureSize> size = plat::PngSize(bytes->data(), bytes->size());
  if (!size) return {0, 0, {}, "it is not a PNG"};
  if (size->width > limits.maxSide || size->height > limits.maxSide) {
    return {0,
            0,
            {},
            "it declares " + std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, more than " +
                std::to_string(limits.maxSide) + " a side"};
  }
  std::optional<plat::Image> image = plat::DecodePng(*bytes);
  if (!image) return {0, 0, {}, "it is damaged"};
  const plat::PictureSize kept = plat::SizeToDraw({image->width, image->height}, drawn, ScreenCaptureAndLoad::kPictureSide);
  plat::Image small = plat::Shrink(image->pixels.data(), image->width, image->height, kept);
  image.reset();  // the whole picture goes before the next one is read
  // ReadBack promises rows bottom first, the reverse of the file, and Settle hands them to the
  // texture in that order.
  plat::FlipRows(small);
  return {small.width, small.height, std::move(small.pixels), {}};
}

// Which file, in which version, at which size: a picture is shown again only when all match.
std::string KeyOf(const fs::path& path, const plat::PictureSize& drawn) {
  std::error_code sizeError, timeError;
  const uintmax_t bytes = fs::file_size(path, sizeError);
  const auto time = fs::last_write_time(path, timeError);
  // An empty key means the file's state is unknown. Find never matches it and Settle keeps nothing
  // under it, so such a picture is read anew each time.
  if (sizeError || timeError) return {};
  // A 2000-byte file drawn at 120 x 90 gives "<path>|2000|<time>|120x90"; saving the pot again or
  // resizing its button changes the key and so forces a new read.
  return path.string() + "|" + std::to_string(bytes) + "|" + std::to_string(time.time_since_epoch().count()) + "|" +
         std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
}

plat::PictureSize DrawnSize(const plat::ui::Image& image) {
  const plat::Rect rect = plat::ui::ScreenFrameOf(image.gameObject()).rect;
  // Rounded up so the picture is not asked for smaller than its frame: 99.2 becomes 100. A
  // negative extent counts as 0.
  return {int(std::ceil(std::max(rect.width, 0.0f))), int(std::ceil(std::max(rect.height, 0.0f)))};
}

}  // namespace

void ScreenCaptureAndLoad::Awake() {
  if (!instance) instance = this;
}

void ScreenCaptureAndLoad::TakeScreenShot(const std::string& fileNameabs, plat::ui::Image*) {
  fileName = fileNameabs;
  StartCoroutine(Capture(fileName));
}

// The name is taken by value because the routine outlives the call that started it: a second
// TakeScreenShot may overwrite fileName before this one resumes.
plat::Routine ScreenCaptureAndLoad::Capture(std::string name) {
  co_await plat::EndOfFrame{};
  plat::Camera* camera = cameraForScreenshot.get();
  if (!camera) {
    plat::Debug::LogError("No camera frames the pot for its picture");
    co_return;
  }
  // Held by the routine itself, so the target lives through the wait below while the camera draws
  // into it.
  auto target = std::make_shared<plat::RenderTexture>(kPictureSide, kPictureSide);
  camera->targetTexture = target.get();
  plat::Readback::RenderCamera(*camera);  // drawn once though it stays disabled
  co_await plat::EndOfFrame{};            // drawn in this frame's render stage
  plat::Texture2D picture(kPictureSide, kPictureSide);
  const bool read = plat::Readback::ReadRenderTexture(*target, picture);
  // The camera may have gone during the wait, so the reference is asked again before the raw
  // pointer is used. Detaching comes before the check of `read`, because the target dies with the
  // routine on either way out.
  if (cameraForScreenshot) camera->targetTexture = nullptr;
  if (!read) {
    plat::Debug::LogWarning("No picture of " + name + ": this backend draws nothing");
    co_return;
  }
  SaveImageForSharing(picture, kFolder, name);
}

void ScreenCaptureAndLoad::SaveImageForSharing(const plat::Texture2D& texture, const std::string& directoryName,
                                               const std::string& pictureName) {
  // After a failed write imageFinalPath still names the last picture that was written.
  if (const auto path = WritePicture(texture, directoryName, pictureName)) imageFinalPath = *path;
}

void ScreenCaptureAndLoad::LoadImage(const std::string& imageName, plat::ui::Image* image) {
  if (!image) return;
  // The name becomes a file name below, so it is checked before a path is built from it.
  if (const auto reason = Demo::SavesManager::UnsafeNameReason(imageName)) {
    plat::Debug::LogError("No picture is looked for under the pot name '" + imageName + "': " + *reason);
    return;
  }
  const fs::path path = plat::DataFolder::Path() / kFolder / (imageName + ".png");
  // An earlier read for this image gives way; the image is as it was before that one hid it.
  for (const Pending& p : pending_) {
    // This has to come before enabled() is read below. Otherwise the new read would record the
    // hidden state as shownBefore, and the image would stay hidden once it settled.
    if (p.image.get() == image) image->SetEnabled(p.shownBefore);
  }
  std::erase_if(pending_, [image](const Pending& p) { return p.image.get() == image; });
  if (!plat::Files::MayExist(path)) return;  // a pot saved where nothing draws has no picture
  std::string problem;
  if (!plat::Files::IsReadableFile(path, &problem)) {  // said now: the scene may end before a read would
    plat::Debug::LogError("The picture " + path.string() + " cannot be shown: " + problem + "; the pot is listed without it");
    return;
  }
  const plat::PictureSize drawn = DrawnSize(*image);
  std::string key = KeyOf(path, drawn);
  if (const Kept* kept = Find(key)) {
    Show(kept->texture, *image);
    return;
  }
  const Limits& limits = Limits::Current();
  const PictureLimits pictureLimits{size_t(limits.maxPictureFileBytes), limits.maxPictureSide};
  // While it is read the image shows nothing, neither a blank face nor the picture it had.
  const bool shownBefore = image->enabled();
  image->SetEnabled(false);
  // The job gets copies of the path, limits and size, so it refers to neither this component nor
  // the image, which may go away while it reads.
  pending_.push_back({image, std::move(key), path.string(), shownBefore,
                      plat::Background::Run([path, pictureLimits, drawn] { return ReadPicture(path, pictureLimits, drawn); })});
}

void ScreenCaptureAndLoad::FinishLoading() {
  // Settle takes each result whether or not it is ready, so this blocks until the last picture is
  // read.
  for (Pending& p : pending_) Settle(p);
  pending_.clear();
}

void ScreenCaptureAndLoad::Update() {
  for (Pending& p : pending_) {
    if (plat::Background::IsReady(p.reading)) Settle(p);
  }
  // Settle takes the result out of the future, which leaves it invalid, and that marks the entry
  // as done. Sweeping after the loop keeps pending_ unchanged while it is walked.
  std::erase_if(pending_, [](const Pending& p) { return !p.reading.valid(); });
}

void ScreenCaptureAndLoad::Settle(Pending& pending) {
  // A job that failed comes back as a ReadBack with a problem and no pixels, so it is handled like
  // a damaged file.
  ReadBack read = plat::Background::ResultOf(pending.reading, [](std::string why) { return ReadBack{.problem = std::move(why)}; });
  // Done before the pixels are looked at, so a failed read also gives the image its earlier state
  // back. The image may have been destroyed meanwhile.
  if (plat::ui::Image* image = pending.image.get()) image->SetEnabled(pending.shownBefore);
  if (read.pixels.empty()) {
    plat::Debug::LogError("The picture " + pending.path + " cannot be shown: " + read.problem + "; the pot is listed without it");
    return;
  }
  auto texture = std::make_shared<plat::Texture2D>(1, 1);
  texture->wrapMode = plat::TextureWrap::Clamp;
  texture->Adopt(std::move(read.pixels), read.width, read.height);
  if (!pending.key.empty()) {
    // The front is the oldest read: with 64 kept, the next one pushes it out. Showing a picture
    // again does not move it back in the order.
    if (kept_.size() >= kMaxKept) kept_.erase(kept_.begin());
    kept_.push_back({pending.key, texture});
  }
  if (plat::ui::Image* image = pending.image.get()) Show(texture, *image);
}

void ScreenCaptureAndLoad::Show(const std::shared_ptr<plat::Texture2D>& texture, plat::ui::Image& image) const {
  image.sprite = plat::Sprite::Create(texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f});
}

// The pointer leads into kept_ and holds only until Settle next adds or removes an entry, so use
// it at once.
const ScreenCaptureAndLoad::Kept* ScreenCaptureAndLoad::Find(const std::string& key) const {
  if (key.empty()) return nullptr;
  const auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.key == key; });
  return it == kept_.end() ? nullptr : &*it;
}

}  // namespace Cobalune::Pottery

#include "platform/ui/GifImage.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/storage/Files.h"

namespace plat::ui {

bool GifImage::LoadFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > maxFileBytes) {
    Clear();
    Debug::LogWarning("GIF refused: " + path.string() + (ec ? ": cannot be read" : ": file too large"));
    return false;
  }
  const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(path);
  if (!bytes) {
    Clear();
    Debug::LogWarning("GIF refused: " + path.string() + ": cannot be read");
    return false;
  }
  return LoadBytes(*bytes);
}

bool GifImage::LoadBytes(const std::vector<uint8_t>& bytes) {
  std::string error = "file too large";
  std::optional<GifAnimation> animation;
  if (bytes.size() <= maxFileBytes) animation = DecodeGif(bytes, limits, &error);
  if (!animation) {
    Clear();
    Debug::LogWarning("GIF refused: " + error);
    return false;
  }
  const int count = int(animation->frames.size());
  textures_.resize(size_t(count));
  delays_.resize(size_t(count));
  loopSeconds_ = 0;
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<Texture2D>& texture = textures_[size_t(i)];
    if (!texture) {
      texture = std::make_shared<Texture2D>(animation->width, animation->height);
      texture->wrapMode = TextureWrap::Clamp;
      texture->SetName("gif frame");
    }
    GifFrame& frame = animation->frames[size_t(i)];
    texture->LoadTopDown(frame.rgba.data(), animation->width, animation->height);
    std::vector<uint8_t>().swap(frame.rgba);  // let go of each decoded frame once it is copied
    const float seconds = float(frame.delayMs) / 1000.0f;
    delays_[size_t(i)] = std::max(seconds < minimumDelaySeconds ? shortDelaySeconds : seconds, 0.001f);
    loopSeconds_ += delays_[size_t(i)];
  }
  frameCount_ = count;
  elapsed_ = 0;
  Show(0);
  return true;
}

void GifImage::Clear() {
  frameCount_ = 0;
  current_ = 0;
  elapsed_ = 0;
  loopSeconds_ = 0;
  if (Image* image = Target()) image->sprite = {};
}

float GifImage::FrameSeconds(int index) const {
  return index >= 0 && index < frameCount_ ? delays_[size_t(index)] : 0.0f;
}

std::shared_ptr<Texture2D> GifImage::FrameTexture(int index) const {
  return index >= 0 && index < frameCount_ ? textures_[size_t(index)] : nullptr;
}

void GifImage::Update() {
  if (frameCount_ < 2) return;
  elapsed_ += Time::deltaTime();
  // A long frame (a hitch, a paused game) skips whole loops instead of walking through them.
  if (elapsed_ >= loopSeconds_) elapsed_ = std::fmod(elapsed_, loopSeconds_);
  int frame = current_;
  while (elapsed_ >= delays_[size_t(frame)]) {
    elapsed_ -= delays_[size_t(frame)];
    frame = (frame + 1) % frameCount_;
  }
  if (frame != current_) Show(frame);
}

Image* GifImage::Target() const {
  if (Image* image = target.get()) return image;
  return GetComponent<Image>();
}

void GifImage::Show(int frame) {
  current_ = frame;
  if (Image* image = Target()) image->sprite = Sprite{textures_[size_t(frame)], {}, {0.5f, 0.5f}, Vector4{0}};
}

}  // namespace plat::ui

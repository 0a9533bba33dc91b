/*
 * Plays a GIF by swapping the sprite of an Image. A file is decoded on a background task into
 * frames shrunk to the drawn size; Update polls for the result, which Settle and Install turn into
 * textures. Finished animations sit in a list with the latest played at the front, and that front
 * entry is the one playing. Files shown before are found there by key and start without decoding.
 */
#include "platform/ui/GifImage.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/engine/Background.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/storage/Files.h"
#include "platform/storage/ImageResize.h"
#include "platform/ui/RectTransform.h"

namespace plat::ui {

namespace fs = std::filesystem;

// Uses its arguments alone, so it can run off the main thread. On failure the frames are empty and
// the error says why.
GifImage::Decoded DecodeGifForDrawing(const std::vector<uint8_t>& bytes, const GifLimits& limits, const PictureSize& drawn,
                                      int maxSide, size_t maxTextureBytes) {
  GifImage::Decoded decoded;
  const std::optional<PictureSize> declared = GifSize(bytes.data(), bytes.size());
  const PictureSize full = declared.value_or(PictureSize{1, 1});
  const PictureSize kept = SizeToDraw(full, drawn, maxSide);
  const size_t frameBytes = size_t(kept.width) * size_t(kept.height) * 4;
  const auto keep = [&](const uint8_t* rgba, int delayMs) {
    // Counts the frame about to be added: at 200 x 100, a frame takes 80,000 bytes, so a budget of
    // 1,000,000 keeps 12 frames and turns away the 13th.
    if ((decoded.frames.size() + 1) * frameBytes > maxTextureBytes) return false;  // a shorter loop
    decoded.frames.push_back(Shrink(rgba, full.width, full.height, kept));
    FlipRows(decoded.frames.back());
    decoded.delaysMs.push_back(delayMs);
    return true;
  };
  if (!DecodeGifFrames(bytes, limits, keep, &decoded.error) || decoded.frames.empty()) {
    // No frames and no error from the decoder means that even the first frame was over the budget.
    if (decoded.error.empty()) decoded.error = "its frames exceed the texture budget";
    decoded.frames.clear();
    decoded.delaysMs.clear();
  }
  return decoded;
}

// One load is pending at a time: a new one drops the older, whose callback hears false. The new
// callback runs before this returns when the file is refused or already kept, otherwise once the
// decode is settled.
void GifImage::LoadFile(const fs::path& path, Finished finished) {
  if (pending_) {
    Pending superseded = std::move(*pending_);
    pending_.reset();
    if (superseded.finished) superseded.finished(false);
  }
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > maxFileBytes) {
    Refuse(path.string() + (ec ? ": cannot be read" : ": file too large"));
    if (finished) finished(false);
    return;
  }
  const PictureSize drawn = DrawnSize();
  const auto time = fs::last_write_time(path, ec);
  // A file whose time cannot be read is never taken for one shown before.
  const std::string key = ec ? std::string()
                             : path.string() + "|" + std::to_string(size) + "|" + std::to_string(time.time_since_epoch().count()) +
                                   "|" + std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
  // The key joins path, size, write time and drawn size, so an edited file or an image drawn at
  // another size is decoded anew.
  if (!key.empty() && Play(key)) {
    if (finished) finished(true);
    return;
  }
  // Captures copies of the limits and not the component, whose fields may change while the task
  // runs. The size limit is passed to the read too, as the file may have grown since it was
  // checked.
  auto decode = [path, maxBytes = size_t(maxFileBytes), limits = limits, drawn, maxSide = maxTextureSide, budget = maxTextureBytes] {
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(path, &error, maxBytes);
    if (!bytes) return Decoded{{}, {}, error.empty() ? "cannot be read" : error};
    return DecodeGifForDrawing(*bytes, limits, drawn, maxSide, budget);
  };
  pending_ = Pending{key, path.string(), Background::Run(std::move(decode)), std::move(finished)};
}

bool GifImage::LoadBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > maxFileBytes) {
    Refuse("file too large");
    return false;
  }
  // Decodes on the calling thread. The empty key means these frames can't be found again, and they
  // are let go once they stop playing.
  return Install({}, DecodeGifForDrawing(bytes, limits, DrawnSize(), maxTextureSide, maxTextureBytes), "GIF");
}

// Blocks until the pending decode ends. With nothing pending it just tells whether an animation is
// loaded.
bool GifImage::FinishLoad() {
  if (!pending_) return IsLoaded();
  Pending pending = std::move(*pending_);
  pending_.reset();
  pending.decoding.wait();
  return Settle(std::move(pending));
}

void GifImage::Clear() {
  playing_ = false;
  current_ = 0;
  elapsed_ = 0;
  if (Image* image = Target()) image->sprite = {};
  // With nothing playing, the front animation loses its exemption and has to fit the budget like
  // the rest.
  KeepWithinBudget();
}

int GifImage::FrameCount() const {
  const Animation* animation = playing();
  return animation ? int(animation->textures.size()) : 0;
}

float GifImage::FrameSeconds(int index) const { return index >= 0 && index < FrameCount() ? playing()->delays[size_t(index)] : 0.0f; }

std::shared_ptr<Texture2D> GifImage::FrameTexture(int index) const {
  return index >= 0 && index < FrameCount() ? playing()->textures[size_t(index)] : nullptr;
}

void GifImage::Poll() {
  if (!pending_ || !Background::IsReady(pending_->decoding)) return;
  // Moved out and reset first, because the finished callback may start another load, which would
  // fill pending_ again.
  Pending pending = std::move(*pending_);
  pending_.reset();
  Settle(std::move(pending));
}

void GifImage::Update() {
  Poll();
  const Animation* animation = playing();
  if (!animation || animation->textures.size() < 2) return;
  elapsed_ += Time::deltaTime();
  // A long frame (a hitch, a paused game) skips whole loops instead of walking through them.
  if (elapsed_ >= animation->loopSeconds) elapsed_ = std::fmod(elapsed_, animation->loopSeconds);
  // elapsed_ is the time spent in the current frame. With delays of 0.1, 0.1 and 0.3 and 1.15
  // seconds gone in frame 0, two loops of 0.5 drop out, and 0.15 moves on to frame 1 with 0.05
  // left.
  int frame = current_;
  while (elapsed_ >= animation->delays[size_t(frame)]) {
    elapsed_ -= animation->delays[size_t(frame)];
    frame = (frame + 1) % int(animation->textures.size());
  }
  if (frame != current_) Show(frame);
}

Image* GifImage::Target() const {
  if (Image* image = target.get()) return image;
  return GetComponent<Image>();
}

// The image's size on screen now, in pixels; nothing known without an image.
PictureSize GifImage::DrawnSize() const {
  const Image* image = Target();
  if (!image) return {0, 0};
  const Rect rect = ScreenFrameOf(image->gameObject()).rect;
  return {int(std::ceil(std::max(rect.width, 0.0f))), int(std::ceil(std::max(rect.height, 0.0f)))};
}

bool GifImage::Play(const std::string& key) {
  const auto found = std::find_if(animations_.begin(), animations_.end(), [&](const Animation& a) { return a.key == key; });
  if (found == animations_.end()) return false;
  // Moves the list node itself to the front, so no textures are copied.
  animations_.splice(animations_.begin(), animations_, found);
  PlayFront();
  return true;
}

bool GifImage::Settle(Pending pending) {
  Decoded decoded = Background::ResultOf(pending.decoding, [](std::string why) { return Decoded{.error = std::move(why)}; });
  const bool loaded = Install(std::move(pending.key), std::move(decoded), pending.what);
  // Called last, so the callback sees the new animation already playing, or the image cleared
  // after a refusal.
  if (pending.finished) pending.finished(loaded);
  return loaded;
}

bool GifImage::Install(std::string key, Decoded decoded, const std::string& what) {
  if (decoded.frames.empty()) {
    Refuse(what + ": " + decoded.error);
    return false;
  }
  Animation animation;
  animation.key = std::move(key);
  for (size_t i = 0; i < decoded.frames.size(); ++i) {
    plat::Image& frame = decoded.frames[i];
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->wrapMode = TextureWrap::Clamp;
    texture->SetName("gif frame");
    // The size has to be taken before Adopt moves the pixels away.
    animation.bytes += frame.pixels.size();
    texture->Adopt(std::move(frame.pixels), frame.width, frame.height);
    animation.textures.push_back(std::move(texture));
    const float seconds = float(decoded.delaysMs[i]) / 1000.0f;
    // Delays below the minimum are replaced by the short delay, not raised to the minimum. The
    // floor of 0.001 keeps each one above zero, without which the loop in Update might never end.
    animation.delays.push_back(std::max(seconds < minimumDelaySeconds ? shortDelaySeconds : seconds, 0.001f));
    animation.loopSeconds += animation.delays.back();
  }
  animations_.push_front(std::move(animation));
  PlayFront();
  return true;
}

// The front animation plays from its first frame.
void GifImage::PlayFront() {
  playing_ = true;
  current_ = 0;
  elapsed_ = 0;
  Show(0);
  KeepWithinBudget();
}

void GifImage::Refuse(const std::string& why) {
  Clear();
  Debug::LogWarning("GIF refused: " + why);
}

// Walks from the latest played to the oldest and skips what does not fit: with room for 10 and
// sizes 6, 5 and 3, it keeps 6 and 3. Entries without a key go, since Play can't find them.
void GifImage::KeepWithinBudget() {
  size_t kept = 0;
  auto it = animations_.begin();
  if (playing_ && it != animations_.end()) ++it;  // the one playing is never let go
  while (it != animations_.end()) {
    const bool keep = !it->key.empty() && kept + it->bytes <= keptBytes;
    if (keep) kept += it->bytes;
    it = keep ? std::next(it) : animations_.erase(it);
  }
}

void GifImage::Show(int frame) {
  // Recorded even when there is no image to draw on, so the animation keeps its place.
  current_ = frame;
  const Animation* animation = playing();
  if (Image* image = Target(); image && animation) {
    image->sprite = Sprite{animation->textures[size_t(frame)], {}, {0.5f, 0.5f}, Vector4{0}};
  }
}

}  // namespace plat::ui

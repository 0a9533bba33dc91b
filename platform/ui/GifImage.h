#pragma once
// An animated GIF played on a ui::Image: the file is read and decoded on another thread, each
// frame composed and made no larger than the image is drawn on screen, and once it is done the
// frames become textures and the image's sprite is switched from frame to frame by the frames'
// delays as game time passes. Loops for ever.
//
//   Image& picture = CreateImage(canvas, "Promo", Color::White());
//   GifImage& gif = picture.gameObject().AddComponent<GifImage>();
//   gif.LoadFile(path, [&](bool loaded) { picture.gameObject().SetActive(loaded); });
//
// Files come from outside: one over maxFileBytes, or whose header declares more than
// limits.maxSide pixels a side, is refused before anything is decoded (DecodeGifFrames in
// platform/storage/Png.h). A load that fails leaves no picture (the sprite is cleared) and a
// line in the debug log. The animations shown are kept (up to keptBytes of them besides the one
// playing), so showing a file again, unchanged, decodes nothing and an animation that plays
// allocates nothing. Main thread only.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/Png.h"
#include "platform/ui/Image.h"

namespace plat::ui {

class GifImage : public Component {
 public:
  using Finished = std::function<void(bool loaded)>;

  // Where the frames are shown; empty: the Image on this object.
  Ref<Image> target;
  size_t maxFileBytes = 8u << 20;
  GifLimits limits;
  // The largest texture side, also where the image's size on screen is unknown.
  int maxTextureSide = 1024;
  // Of one animation's frames at the size they are drawn; frames past it are dropped.
  size_t maxTextureBytes = 64u << 20;
  // Of the animations kept for showing again, the one playing aside; the longest unseen go first.
  size_t keptBytes = 64u << 20;
  // Frames whose delay is shorter are shown this long, as browsers do (0 means "as fast as
  // possible" to the file's maker, and a tight loop to no one).
  float minimumDelaySeconds = 0.02f;
  float shortDelaySeconds = 0.1f;

  // Starts reading, checking and decoding the file on another thread; the animation playing
  // plays on meanwhile. Once done it plays the file from its first frame, or (refused) shows
  // nothing, and calls `finished` on the main thread with whether it plays: at once for a file
  // shown before or one refused before reading, otherwise in a later frame's Update. A load
  // started before this one ends unfinished (its `finished` gets false).
  void LoadFile(const std::filesystem::path& path, Finished finished = {});
  // Decodes bytes held in memory on this thread and plays them; true once they play.
  bool LoadBytes(const std::vector<uint8_t>& bytes);
  // Takes a load whose decoding is done, as every Update does; for an owner that keeps the view
  // hidden (so without updates) until it has loaded.
  void Poll();
  // Waits for the load under way (tests, benchmarks); true when an animation then plays.
  bool FinishLoad();
  bool IsLoading() const { return pending_.has_value(); }
  // No animation and no sprite (the animations kept stay kept).
  void Clear();

  bool IsLoaded() const { return playing() != nullptr; }
  int FrameCount() const;
  int CurrentFrame() const { return current_; }
  // How long frame `index` stays, after the short-delay rule.
  float FrameSeconds(int index) const;
  // The texture of frame `index` (tests, and screens that show a still of the animation).
  std::shared_ptr<Texture2D> FrameTexture(int index) const;

  // Frames as the decoding thread makes them: at the drawn size, rows bottom first.
  struct Decoded {
    std::vector<plat::Image> frames;
    std::vector<int> delaysMs;
    std::string error;  // why there are no frames
  };

 protected:
  void Update() override;

 private:
  struct Animation {
    std::string key;  // the file, its size and time, the drawn size; empty: never shown again
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<float> delays;
    float loopSeconds = 0;
    size_t bytes = 0;
  };
  struct Pending {
    std::string key;
    std::string what;  // the file, for the log
    std::future<Decoded> decoding;
    Finished finished;
  };

  Image* Target() const;
  PictureSize DrawnSize() const;
  const Animation* playing() const { return playing_ ? &animations_.front() : nullptr; }
  bool Play(const std::string& key);
  bool Install(std::string key, Decoded decoded, const std::string& what);
  void PlayFront();
  void Refuse(const std::string& why);
  bool Settle(Pending pending);
  void KeepWithinBudget();
  void Show(int frame);

  std::list<Animation> animations_;  // the one playing, or the latest shown, first
  bool playing_ = false;
  std::optional<Pending> pending_;
  int current_ = 0;
  float elapsed_ = 0;  // in the current frame
};

// The decoding GifImage does off the main thread, on its own (fuzzing, tests): every frame of
// `bytes` at SizeToDraw(its size, drawn, maxSide) (platform/storage/ImageResize.h), rows bottom
// first, as many as fit in maxTextureBytes.
GifImage::Decoded DecodeGifForDrawing(const std::vector<uint8_t>& bytes, const GifLimits& limits, const PictureSize& drawn,
                                      int maxSide, size_t maxTextureBytes);

}  // namespace plat::ui

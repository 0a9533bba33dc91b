#pragma once
// An animated GIF played on a ui::Image: every frame is decoded and composed once at load into a
// texture of its own, and the image's sprite is switched from frame to frame by the frames'
// delays as game time passes. Loops for ever.
//
//   Image& picture = CreateImage(canvas, "Promo", Color::White());
//   GifImage& gif = picture.gameObject().AddComponent<GifImage>();
//   if (!gif.LoadFile(path)) picture.gameObject().SetActive(false);
//
// Files come from outside: one over maxFileBytes, or whose header declares more than
// limits.maxSide pixels a side, is refused before anything is decoded (DecodeGif in
// platform/storage/Png.h). A load that fails leaves no picture (the sprite is cleared) and a line
// in the debug log. Textures are kept and refilled by the next load, so an animation that plays
// allocates nothing. Main thread only.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/storage/Png.h"
#include "platform/ui/Image.h"

namespace plat::ui {

class GifImage : public Component {
 public:
  // Where the frames are shown; empty: the Image on this object.
  Ref<Image> target;
  size_t maxFileBytes = 8u << 20;
  GifLimits limits;
  // Frames whose delay is shorter are shown this long, as browsers do (0 means "as fast as
  // possible" to the file's maker, and a tight loop to no one).
  float minimumDelaySeconds = 0.02f;
  float shortDelaySeconds = 0.1f;

  // Reads, checks and decodes the file, then plays it from its first frame. True once it plays;
  // the load is finished when this returns either way.
  bool LoadFile(const std::filesystem::path& path);
  bool LoadBytes(const std::vector<uint8_t>& bytes);
  // No animation and no sprite.
  void Clear();

  bool IsLoaded() const { return frameCount_ > 0; }
  int FrameCount() const { return frameCount_; }
  int CurrentFrame() const { return current_; }
  // How long frame `index` stays, after the short-delay rule.
  float FrameSeconds(int index) const;
  // The texture of frame `index` (tests, and screens that show a still of the animation).
  std::shared_ptr<Texture2D> FrameTexture(int index) const;

 protected:
  void Update() override;

 private:
  Image* Target() const;
  void Show(int frame);

  std::vector<std::shared_ptr<Texture2D>> textures_;  // the first frameCount_ are this animation's
  std::vector<float> delays_;
  int frameCount_ = 0;
  int current_ = 0;
  float elapsed_ = 0;  // in the current frame
  float loopSeconds_ = 0;
};

}  // namespace plat::ui

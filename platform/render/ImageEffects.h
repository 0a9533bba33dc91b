#pragma once
// Full-screen effects on a camera's picture. Add them to the camera's object; each one runs while
// its component is enabled (and its object active), in the order the components were added, and
// the last one writes where the camera draws: the screen or its targetTexture.
//
//   GameObject& eye = Camera::main()->gameObject();
//   eye.AddComponent<WobbleEffect>().amplitude = 0.01f;        // heat shimmer over the kiln
//   BlurEffect& blur = eye.AddComponent<BlurEffect>();
//   blur.SetEnabled(false);                                     // on while a pop-up is open
//
// A camera with no enabled effect draws exactly as it would without these components, at no
// extra cost. With one, the camera draws into an offscreen picture of its own size (kept and
// reused; not multisampled, so edges lose the window's anti-aliasing while an effect runs), and
// each effect adds a few full-screen passes. A camera that clears only depth or nothing starts
// from the picture already there, so the effect covers what earlier cameras drew too.
//
// The components hold parameters only; the GL backend does the work (render/gl/GlImageEffects).
// Under the null backend they change nothing.
#include "platform/engine/Component.h"

namespace plat {

enum class ImageEffectKind { Wobble, Blur };

class ImageEffect : public Component {
 public:
  ImageEffectKind kind() const { return kind_; }
  // False when the parameters leave the picture as it is; such an effect is skipped.
  virtual bool ChangesPicture() const = 0;

 protected:
  explicit ImageEffect(ImageEffectKind kind) : kind_(kind) {}

 private:
  ImageEffectKind kind_;
};

// A wavy distortion of the whole picture: each pixel samples from a spot moved along sine waves,
// across in x (a wave running up the screen) and up in y (one running across), moving with game
// time.
class WobbleEffect : public ImageEffect {
 public:
  WobbleEffect() : ImageEffect(ImageEffectKind::Wobble) {}

  float amplitude = 0.006f;  // largest shift either way, as a fraction of the picture's width
  float frequency = 8;       // whole waves across the picture
  float speed = 2.5f;        // radians of phase per second of game time (a wave passes in ~2.5 s)

  bool ChangesPicture() const override { return amplitude != 0; }
};

// A Gaussian blur, one horizontal and one vertical pass per iteration, on a picture made smaller
// by `downsample` each way (cheap on the software rasteriser) and stretched back with bilinear
// filtering.
class BlurEffect : public ImageEffect {
 public:
  BlurEffect() : ImageEffect(ImageEffectKind::Blur) {}

  float radius = 4;    // reach of each pass in picture pixels (up to 16 texels of the small picture)
  int iterations = 2;  // each further pass pair widens the blur by about the square root of 2
  int downsample = 2;  // 1 to 8

  bool ChangesPicture() const override { return radius > 0 && iterations > 0; }
};

}  // namespace plat

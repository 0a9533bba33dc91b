#pragma once
// The GL side of the camera image effects (platform/render/ImageEffects.h). GlRenderer drives it
// around each camera that has an enabled effect:
//
//   if (GlImageEffects::Wants(camera)) effects.Begin(camera, destination);  // binds its own picture
//   ... clear and draw the camera ...
//   effects.Finish(camera, destination, seconds);  // the effects in component order, into destination
//   effects.EndFrame();                            // once a frame, after every camera
//
// The pictures (what the camera drew, one ping-pong partner, the blur's small pair) are kept per
// size and reused, so a steady frame makes no GL objects and allocates nothing; a size no camera
// drew in a frame (the window was resized) is freed at that frame's end.
#include <array>
#include <cstddef>
#include <vector>

namespace plat {

class BlurEffect;
class Camera;
class ImageEffect;
class WobbleEffect;

// Where a pass draws: a framebuffer (0: the screen) and its size in pixels.
struct GlDrawTarget {
  unsigned framebuffer = 0;
  int width = 0, height = 0;
};

class GlImageEffects {
 public:
  GlImageEffects();  // needs the current GL context; compiles the passes
  ~GlImageEffects();
  GlImageEffects(const GlImageEffects&) = delete;
  GlImageEffects& operator=(const GlImageEffects&) = delete;

  // Whether the camera's object has an enabled effect that changes the picture.
  static bool Wants(const Camera& camera);
  // Binds the picture the camera draws into instead of `destination`. A camera that clears only
  // depth or nothing starts from the colour `destination` holds.
  void Begin(const Camera& camera, const GlDrawTarget& destination);
  // Runs the camera's effects over what it drew, the last one writing into `destination`.
  // `seconds` is the game time that moves the wobble.
  void Finish(const Camera& camera, const GlDrawTarget& destination, double seconds);
  void EndFrame();

 private:
  struct Picture {
    unsigned framebuffer = 0, color = 0, depth = 0;  // depth only for what the camera draws
    int width = 0, height = 0;
    GlDrawTarget target() const { return {framebuffer, width, height}; }
  };
  struct Chain {
    Picture drawn;      // the camera draws here
    Picture partner;    // ping-pong with `drawn` between effects; made when two effects run
    Picture small[2];   // the blur's smaller pair; re-made when the size asked for changes
    bool used = false;  // by a camera this frame
  };
  struct Pass {
    unsigned program = 0;
    bool linked = false;  // tried, whether or not it linked (a failure is logged once)
    // Uniform locations; -1 where the pass has none.
    int spread = -1;                                                              // Downsample
    int step = -1, centreWeight = -1, tapCount = -1, offsets = -1, weights = -1;  // Blur
    int amplitude = -1, waves = -1;                                               // Wobble
  };

  static void Link(Pass& pass, std::size_t index);
  Chain& ChainFor(int width, int height);
  void GatherEffects(const Camera& camera);
  void Run(const ImageEffect& effect, Chain& chain, const Picture& from, const GlDrawTarget& to, double seconds);
  void RunWobble(const WobbleEffect& wobble, const Picture& from, const GlDrawTarget& to, double seconds);
  void RunBlur(const BlurEffect& blur, Chain& chain, const Picture& from, const GlDrawTarget& to);
  // One full-screen triangle with `pass`, already in use, sampling `texture` into `to`.
  void Draw(unsigned texture, const GlDrawTarget& to) const;
  const Pass& Use(std::size_t index);  // links the pass's program on first use

  static void Make(Picture& picture, int width, int height, bool withDepth);
  static void Free(Picture& picture);
  static void FreeChain(Chain& chain);

  std::array<Pass, 4> passes_{};   // indexed by gl::EffectProgram
  unsigned emptyVertexArray_ = 0;  // core GL draws nothing without one bound
  std::vector<Chain> chains_;
  std::size_t current_ = 0;  // the chain of the camera between Begin and Finish
  std::vector<const ImageEffect*> running_;
};

}  // namespace plat

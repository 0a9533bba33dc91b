/*
 * Runs a camera's wobble and blur as full-screen passes. Begin redirects the camera into an
 * off-screen picture of the destination's size, and Finish hands that picture from effect to
 * effect until the last one writes the destination. `current_` carries the chosen chain from Begin
 * to Finish, so the two must pair up with no other Begin and no EndFrame between them. The GL
 * calls, the destructor's included, need the context current.
 */
#include "platform/render/gl/GlImageEffects.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Component.h"  // before GameObject.h, which needs it complete
#include "platform/engine/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/gl/GlShaders.h"

namespace plat {

namespace {

constexpr int kMaxDownsample = 8;
constexpr int kMaxReach = 2 * gl::kMaxBlurTaps;  // texels on each side of a blur pass

// A discrete Gaussian over `reach` texels each side, folded into bilinear taps that each weigh a
// pair of neighbouring texels: tap k sits between texels 2k+1 and 2k+2, nearer the heavier one.
struct BlurTaps {
  float centre = 1;
  int count = 0;
  std::array<float, gl::kMaxBlurTaps> offsets{};
  std::array<float, gl::kMaxBlurTaps> weights{};
};

// Radius 3 gives reach 3 and sigma 1.5, so the texels weigh 1, 0.80, 0.41 and 0.14 before scaling.
// Texels 1 and 2 fold into a tap at offset 1.34 with weight 0.33, and texel 3 stands alone at
// offset 3 with weight 0.04. With the centre at 0.27 and both taps counted on each side, the sum
// is 1, so the blur keeps the brightness.
BlurTaps GaussianTaps(float radiusTexels) {
  const int reach = std::clamp(int(std::ceil(radiusTexels)), 1, kMaxReach);
  // The floor of 0.5 keeps the division below away from zero when the radius is 0.
  const float sigma = std::max(radiusTexels * 0.5f, 0.5f);  // the radius is two deviations
  std::array<float, kMaxReach + 2> texel{};
  float total = 0;
  for (int i = 0; i <= reach; ++i) {
    texel[size_t(i)] = std::exp(-float(i * i) / (2 * sigma * sigma));
    // Texels off the centre count twice because the kernel is mirrored.
    total += i == 0 ? texel[0] : 2 * texel[size_t(i)];
  }
  BlurTaps taps;
  taps.centre = texel[0] / total;
  for (int i = 1; i <= reach; i += 2) {
    const float a = texel[size_t(i)], b = texel[size_t(i) + 1];  // zero past the reach
    const size_t k = size_t(taps.count++);
    taps.weights[k] = (a + b) / total;
    taps.offsets[k] = (float(i) * a + float(i + 1) * b) / (a + b);
  }
  return taps;
}

// The component as an effect that runs this frame, or null.
const ImageEffect* Running(const Component& component) {
  const auto* effect = dynamic_cast<const ImageEffect*>(&component);
  const bool runs = effect && effect->isActiveAndEnabled() && !effect->IsDestroyPending() && effect->ChangesPicture();
  return runs ? effect : nullptr;
}

void SetSampling(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlImageEffects::GlImageEffects() {
  // Use indexes `passes_` by the enum, so a new program needs a larger array.
  static_assert(std::tuple_size_v<decltype(passes_)> == size_t(gl::EffectProgram::Count));
  glGenVertexArrays(1, &emptyVertexArray_);
}

GlImageEffects::~GlImageEffects() {
  for (Chain& chain : chains_) FreeChain(chain);
  for (const Pass& pass : passes_) glDeleteProgram(pass.program);
  glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Linked when a camera first runs the effect: most scenes never do, and start-up is the quicker.
void GlImageEffects::Link(Pass& pass, size_t index) {
  pass.linked = true;
  pass.program = gl::LinkProgram(gl::SourceOf(gl::EffectProgram(index)));
  if (!pass.program) return;
  const GLuint id = pass.program;
  pass.spread = glGetUniformLocation(id, "uSpread");
  pass.step = glGetUniformLocation(id, "uStep");
  pass.centreWeight = glGetUniformLocation(id, "uCentreWeight");
  pass.tapCount = glGetUniformLocation(id, "uTapCount");
  pass.offsets = glGetUniformLocation(id, "uOffsets");
  pass.weights = glGetUniformLocation(id, "uWeights");
  pass.amplitude = glGetUniformLocation(id, "uAmplitude");
  pass.waves = glGetUniformLocation(id, "uWaves");
  // glUniform writes to the program in use, so it must be bound first. The program remembers its
  // sampler unit, which is why once is enough.
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "uSource"), gl::kUnitSource);
}

bool GlImageEffects::Wants(const Camera& camera) {
  for (const auto& component : camera.gameObject().components()) {
    if (Running(*component)) return true;
  }
  return false;
}

// ---- pictures ---------------------------------------------------------------------------

void GlImageEffects::Make(Picture& picture, int width, int height, bool withDepth) {
  // Lets RunBlur re-make a picture at a new size without leaking the old GL objects.
  Free(picture);
  picture.width = std::max(width, 1);
  picture.height = std::max(height, 1);
  glGenTextures(1, &picture.color);
  glBindTexture(GL_TEXTURE_2D, picture.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  SetSampling(GL_LINEAR);  // the blur's taps and its stretch back up rely on bilinear reads
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &picture.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.color, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &picture.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, picture.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, picture.width, picture.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, picture.depth);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::LogError("GlRenderer: an image effect's picture cannot be drawn into");
  }
}

void GlImageEffects::Free(Picture& picture) {
  if (picture.framebuffer) glDeleteFramebuffers(1, &picture.framebuffer);
  if (picture.color) glDeleteTextures(1, &picture.color);
  if (picture.depth) glDeleteRenderbuffers(1, &picture.depth);
  // Zeroed names make a second Free do nothing, and a zero framebuffer is how Finish knows that
  // the partner has yet to be made.
  picture = Picture{};
}

void GlImageEffects::FreeChain(Chain& chain) {
  Free(chain.drawn);
  Free(chain.partner);
  Free(chain.small[0]);
  Free(chain.small[1]);
}

GlImageEffects::Chain& GlImageEffects::ChainFor(int width, int height) {
  // The same lower bound as in Make; without it a destination of width 0 would never match its
  // stored width of 1 and would get a new chain each time.
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (size_t i = 0; i < chains_.size(); ++i) {
    if (chains_[i].drawn.width == width && chains_[i].drawn.height == height) {
      current_ = i;
      return chains_[i];
    }
  }
  // Kept as an index because emplace_back may move the chains and leave a pointer dangling.
  current_ = chains_.size();
  Chain& chain = chains_.emplace_back();
  Make(chain.drawn, width, height, true);
  return chain;
}

void GlImageEffects::EndFrame() {
  std::erase_if(chains_, [](Chain& chain) {
    if (chain.used) {
      chain.used = false;
      return false;
    }
    // A Chain has no destructor that frees its GL objects, so they must go before the entry is
    // erased.
    FreeChain(chain);
    return true;
  });
}

// ---- a camera ---------------------------------------------------------------------------

void GlImageEffects::Begin(const Camera& camera, const GlDrawTarget& destination) {
  Chain& chain = ChainFor(destination.width, destination.height);
  chain.used = true;
  const int w = chain.drawn.width, h = chain.drawn.height;
  glBindFramebuffer(GL_FRAMEBUFFER, chain.drawn.framebuffer);
  glViewport(0, 0, w, h);
  // The clear itself is left to the caller, so nothing needs copying from the destination.
  if (camera.clearFlags == CameraClear::SolidColor) return;
  // What the camera would have drawn over. Its depth does not come along (the screen's depth
  // format need not match), so a camera that clears nothing starts from a clear depth.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, destination.framebuffer);
  // Only the read binding has changed, so `drawn` is still the draw target. The next line points
  // both bindings at it again.
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, chain.drawn.framebuffer);
  if (camera.clearFlags == CameraClear::Nothing) {
    // glClear obeys the depth mask, and a mask left off by an earlier draw would turn the clear
    // into nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

void GlImageEffects::GatherEffects(const Camera& camera) {
  running_.clear();
  for (const auto& component : camera.gameObject().components()) {
    if (const ImageEffect* effect = Running(*component)) running_.push_back(effect);
  }
}

void GlImageEffects::Finish(const Camera& camera, const GlDrawTarget& destination, double seconds) {
  Chain& chain = chains_[current_];
  GatherEffects(camera);
  // Each pass has to replace every pixel it covers, whatever state the camera's draws left behind.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVertexArray_);
  glActiveTexture(GL_TEXTURE0 + gl::kUnitSource);

  const Picture* from = &chain.drawn;
  // Three effects go drawn to partner, partner to drawn, then drawn to destination, so no pass
  // samples the texture it writes. A single effect goes straight to the destination and never
  // makes the partner. With no effect running, the destination is left untouched.
  for (size_t i = 0; i < running_.size(); ++i) {
    const bool last = i + 1 == running_.size();
    Picture& into = from == &chain.drawn ? chain.partner : chain.drawn;
    if (!last && !into.framebuffer) Make(into, chain.drawn.width, chain.drawn.height, false);
    Run(*running_[i], chain, *from, last ? destination : into.target(), seconds);
    from = &into;
  }

  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glUseProgram(0);
  // Blending and face culling stay off, so later draws that want them must enable them.
  glEnable(GL_DEPTH_TEST);
}

void GlImageEffects::Run(const ImageEffect& effect, Chain& chain, const Picture& from, const GlDrawTarget& to, double seconds) {
  // The kind alone decides the cast, so it must match the effect's real class.
  switch (effect.kind()) {
    case ImageEffectKind::Wobble: RunWobble(static_cast<const WobbleEffect&>(effect), from, to, seconds); break;
    case ImageEffectKind::Blur: RunBlur(static_cast<const BlurEffect&>(effect), chain, from, to); break;
  }
}

// ---- passes -----------------------------------------------------------------------------

const GlImageEffects::Pass& GlImageEffects::Use(size_t index) {
  Pass& pass = passes_[index];
  if (!pass.linked) Link(pass, index);
  glUseProgram(pass.program);
  return pass;
}

void GlImageEffects::Draw(unsigned texture, const GlDrawTarget& to) const {
  glBindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
  glViewport(0, 0, to.width, to.height);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlImageEffects::RunWobble(const WobbleEffect& wobble, const Picture& from, const GlDrawTarget& to, double seconds) {
  const Pass& pass = Use(size_t(gl::EffectProgram::Wobble));
  // Wrapped on the CPU in double, so the phase keeps its precision after hours of play.
  const float phase = float(std::fmod(seconds * double(wobble.speed), 2.0 * double(Mathf::PI)));
  const float aspect = float(from.width) / float(std::max(from.height, 1));
  // The second value is scaled by the aspect so that both describe the same distance: 0.01 on a
  // 1600 x 800 picture gives 0.01 of the width and 0.02 of the height, 16 pixels each.
  glUniform2f(pass.amplitude, wobble.amplitude, wobble.amplitude * aspect);
  glUniform2f(pass.waves, wobble.frequency * 2 * Mathf::PI, phase);
  Draw(from.color, to);
}

void GlImageEffects::RunBlur(const BlurEffect& blur, Chain& chain, const Picture& from, const GlDrawTarget& to) {
  const int factor = std::clamp(blur.downsample, 1, kMaxDownsample);
  // Rounded up so that the last partial block keeps a texel: 1366 pixels at factor 4 become 342.
  const int w = std::max((from.width + factor - 1) / factor, 1);
  const int h = std::max((from.height + factor - 1) / factor, 1);
  for (Picture& small : chain.small) {
    // The pair is shared by all blurs on this chain, so two blurs with different downsample values
    // re-make it on every run.
    if (small.width != w || small.height != h) Make(small, w, h, false);
  }

  if (factor == 1) {
    Use(size_t(gl::EffectProgram::Copy));
  } else {
    // Taps a quarter of the factor away from the centre average the whole factor x factor block.
    const Pass& down = Use(size_t(gl::EffectProgram::Downsample));
    // At factor 4 the spread is one source texel. Where the size divides evenly, each tap then
    // lands where four texels meet and averages a 2 x 2 quarter of the block.
    glUniform2f(down.spread, float(factor) * 0.25f / float(from.width), float(factor) * 0.25f / float(from.height));
  }
  Draw(from.color, chain.small[0].target());

  const Pass& pass = Use(size_t(gl::EffectProgram::Blur));
  // The radius is given in full-size pixels, so it shrinks with the picture: 12 at factor 4 is 3
  // small texels.
  const BlurTaps taps = GaussianTaps(blur.radius / float(factor));
  glUniform1f(pass.centreWeight, taps.centre);
  glUniform1i(pass.tapCount, taps.count);
  glUniform1fv(pass.offsets, taps.count, taps.offsets.data());
  glUniform1fv(pass.weights, taps.count, taps.weights.data());
  const int iterations = std::min(blur.iterations, 8);
  // Across into small[1], then down into small[0], so each round ends where the next round and the
  // final copy read. Zero or negative iterations skip the loop and leave only the softening from
  // shrinking and stretching.
  for (int i = 0; i < iterations; ++i) {
    glUniform2f(pass.step, 1.0f / float(w), 0);
    Draw(chain.small[0].color, chain.small[1].target());
    glUniform2f(pass.step, 0, 1.0f / float(h));
    Draw(chain.small[1].color, chain.small[0].target());
  }

  Use(size_t(gl::EffectProgram::Copy));  // stretched back up by the bilinear read
  Draw(chain.small[0].color, to);
}

}  // namespace plat

// A GIF made into the promotion view's textures (platform/ui/GifImage): the frames decoded,
// made no larger than the view is drawn, handed to textures and played. The first two bytes
// choose the view's largest texture side, the rest is the file.
#include "fuzz/FuzzInput.h"
#include "platform/engine/Engine.h"
#include "platform/ui/GifImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  if (size < 2) return 0;
  static plat::World world;
  static plat::ui::Image& image = world.CreateGameObject("Promo").AddComponent<plat::ui::Image>();
  static plat::ui::GifImage& view = image.gameObject().AddComponent<plat::ui::GifImage>();
  view.maxTextureSide = 1 + (data[0] | data[1] << 8) % 600;
  view.limits.maxDecodedBytes = 32u << 20;  // keeps each run short; the budget rule is the same
  const bool plays = view.LoadBytes(fuzz::Bytes(data + 2, size - 2));
  if (plays != view.IsLoaded()) __builtin_trap();
  for (int i = 0; i < view.FrameCount(); ++i) {
    const auto texture = view.FrameTexture(i);
    if (!texture || texture->width() > view.maxTextureSide || texture->height() > view.maxTextureSide) __builtin_trap();
    if (texture->rgba().size() != size_t(texture->width()) * size_t(texture->height()) * 4) __builtin_trap();
    if (!(view.FrameSeconds(i) > 0)) __builtin_trap();
  }
  for (int frame = 0; frame < 4; ++frame) world.StepFrame(0.07f);
  if (plays && image.sprite.texture != view.FrameTexture(view.CurrentFrame())) __builtin_trap();
  return 0;
}

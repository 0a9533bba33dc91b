// A GIF picture as the animated promotion (platform/ui/GifImage) loads one.
#include "fuzz/FuzzInput.h"
#include "platform/storage/Png.h"

// Decodes the input under the default limits and traps if a decoded frame doesn't cover the whole
// picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  std::string error;
  const auto animation = plat::DecodeGif(fuzz::Bytes(data, size), plat::GifLimits{}, &error);
  if (!animation) return 0;
  // Four bytes a pixel, so a 4 x 4 picture needs 64.
  const size_t frameBytes = size_t(animation->width) * size_t(animation->height) * 4;
  for (const plat::GifFrame& frame : animation->frames) {
    if (frame.rgba.size() != frameBytes) __builtin_trap();
  }
  return 0;
}

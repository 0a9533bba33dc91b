// A PNG picture as the game loads one (pot pictures, promotion pictures, assets).
#include "fuzz/FuzzInput.h"
#include "platform/storage/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const auto image = plat::DecodePng(fuzz::Bytes(data, size));
  if (image && image->pixels.size() != size_t(image->width) * size_t(image->height) * 4) __builtin_trap();
  return 0;
}

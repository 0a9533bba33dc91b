#include "tools/Picture.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// zlib's fastest level deflates our pictures about twice as fast as stb's own compressor, and
// smaller: the generator runs on every clean build.
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
  uLongf size = compressBound(uLong(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr || compress2(out, &size, data, uLong(length), 1) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = int(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"  // stb's `= { 0 }` initialisers
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace assetgen {

void PreparePngWriting() {
  // One filter for every row (Paeth suits both noise and flat areas) instead of trying all
  // five per row. stb reads this global while writing, so it is set once before any thread.
  stbi_write_force_png_filter = 4;
}

bool WritePng(const std::filesystem::path& path, const Picture& picture, uint32_t seed) {
  std::vector<uint8_t> bytes(picture.rgba.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const size_t pixel = i / 4;
    const float dither = WhiteNoise(int(pixel % size_t(picture.width)), int(pixel / size_t(picture.width)), seed) * 0.5f;
    bytes[i] = uint8_t(std::clamp(std::lround(picture.rgba[i] * 255.0f + dither), 0L, 255L));
  }
  return stbi_write_png(path.string().c_str(), picture.width, picture.height, 4, bytes.data(), picture.width * 4) != 0;
}

}  // namespace assetgen

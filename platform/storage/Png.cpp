#include "platform/storage/Png.h"

// The libraries' static functions are not all used here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>
#include <memory>

namespace plat {

namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> out;
  if (image.width <= 0 || image.height <= 0) return out;
  if (image.pixels.size() < size_t(image.width) * size_t(image.height) * size_t(image.channels)) return out;
  stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, image.channels, image.pixels.data(),
                         image.width * image.channels);
  return out;
}

namespace {
uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

struct ChunkWalk {
  bool fits = false;       // every chunk lies inside the data, up to IEND
  bool emptyData = false;  // an IDAT chunk holds no bytes
};

// stb grows its buffer by what a chunk's length claims before reading it, so a few hostile
// bytes could otherwise ask for gigabytes: every chunk must lie inside the data.
ChunkWalk WalkChunks(const std::vector<uint8_t>& bytes) {
  ChunkWalk walk;
  size_t at = 8;
  while (bytes.size() - at >= 12) {
    const size_t length = BigEndian32(&bytes[at]);
    if (length > bytes.size() - at - 12) return walk;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) {
      walk.fits = true;
      return walk;
    }
    if (length == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) walk.emptyData = true;
    at += 12 + length;
  }
  return walk;
}

// The same PNG without its empty IDAT chunks, which hold nothing: stb copies the first one
// through a null pointer, which is undefined behaviour.
std::vector<uint8_t> WithoutEmptyData(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out(bytes.begin(), bytes.begin() + 8);
  for (size_t at = 8; bytes.size() - at >= 12;) {
    const size_t length = BigEndian32(&bytes[at]);
    const bool empty = length == 0 && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
    if (!empty) out.insert(out.end(), bytes.begin() + long(at), bytes.begin() + long(at + 12 + length));
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
    at += 12 + length;
  }
  return out;
}
}  // namespace

std::optional<Image> DecodePng(const std::vector<uint8_t>& given) {
  if (given.empty() || given.size() > size_t(INT32_MAX)) return std::nullopt;
  // stb also reads GIFs; this reads whole PNGs only.
  if (!PngSize(given.data(), given.size())) return std::nullopt;
  const ChunkWalk walk = WalkChunks(given);
  if (!walk.fits) return std::nullopt;
  std::vector<uint8_t> cleaned;
  if (walk.emptyData) cleaned = WithoutEmptyData(given);
  const std::vector<uint8_t>& bytes = walk.emptyData ? cleaned : given;
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n)) return std::nullopt;
  if (w <= 0 || h <= 0 || w > kMaxPngSide || h > kMaxPngSide) return std::nullopt;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  Image image{w, h, 4, std::vector<uint8_t>(data, data + size_t(w) * size_t(h) * 4)};
  stbi_image_free(data);
  return image;
}

namespace {

std::nullopt_t Refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PngSize(const void* data, size_t size) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* p = static_cast<const uint8_t*>(data);
  // The signature, then the IHDR chunk first of all: length 13, type, width, height.
  if (size < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return std::nullopt;
  const uint32_t width = BigEndian32(p + 16), height = BigEndian32(p + 20);
  if (width > uint32_t(INT32_MAX) || height > uint32_t(INT32_MAX)) return std::nullopt;
  return PictureSize{int(width), int(height)};
}

std::optional<PictureSize> GifSize(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (size < 10 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0)) return std::nullopt;
  return PictureSize{p[6] | p[7] << 8, p[8] | p[9] << 8};
}

// stb's own stbi_load_gif_from_memory (2.27) points "two frames back" before its buffer, which
// reads out of bounds on a frame that restores the previous picture, and grows its buffer with
// no bound. Its per-frame decoder is sound, so the frames are walked here instead, keeping the
// two latest composed frames that a frame restoring the previous picture reads from.
std::optional<PictureSize> DecodeGifFrames(const std::vector<uint8_t>& bytes, const GifLimits& limits, const GifFrameSink& sink,
                                           std::string* error) {
  const std::optional<PictureSize> size = GifSize(bytes.data(), bytes.size());
  if (!size || bytes.size() > size_t(INT32_MAX)) return Refuse(error, "not a GIF");
  if (size->width <= 0 || size->height <= 0) return Refuse(error, "empty picture");
  if (size->width > limits.maxSide || size->height > limits.maxSide) return Refuse(error, "too large");
  const size_t frameBytes = size_t(size->width) * size_t(size->height) * 4;
  if (frameBytes > limits.maxDecodedBytes || limits.maxFrames < 1) return Refuse(error, "too large");

  stbi__context context;
  stbi__start_mem(&context, bytes.data(), int(bytes.size()));
  const auto state = std::make_unique<stbi__gif>();  // zeroed, as stb expects; too big for the stack
  std::vector<uint8_t> latest[2];                    // the frames before the one being made: [count % 2] two back
  size_t count = 0;
  int components = 0;
  for (;;) {
    if (count >= size_t(limits.maxFrames) || (count + 1) * frameBytes > limits.maxDecodedBytes) break;
    stbi_uc* twoBack = count >= 2 ? latest[count % 2].data() : nullptr;
    stbi_uc* frame = stbi__gif_load_next(&context, state.get(), &components, 4, twoBack);
    if (frame == nullptr || frame == reinterpret_cast<stbi_uc*>(&context)) break;  // damaged, or the end
    if (state->w != size->width || state->h != size->height) break;
    // Kept only when a frame two on may still come to read it.
    const bool readLater = (count + 3) * frameBytes <= limits.maxDecodedBytes && count + 2 < size_t(limits.maxFrames);
    if (readLater) latest[count % 2].assign(frame, frame + frameBytes);
    ++count;
    if (!sink(frame, state->delay)) break;
  }
  STBI_FREE(state->out);
  STBI_FREE(state->history);
  STBI_FREE(state->background);
  if (count == 0) return Refuse(error, "damaged GIF");
  return size;
}

std::optional<GifAnimation> DecodeGif(const std::vector<uint8_t>& bytes, const GifLimits& limits, std::string* error) {
  const std::optional<PictureSize> declared = GifSize(bytes.data(), bytes.size());
  const size_t frameBytes = declared ? size_t(declared->width) * size_t(declared->height) * 4 : 0;
  GifAnimation animation;
  const auto keep = [&](const uint8_t* rgba, int delayMs) {
    animation.frames.push_back({std::vector<uint8_t>(rgba, rgba + frameBytes), delayMs});
    return true;
  };
  const std::optional<PictureSize> size = DecodeGifFrames(bytes, limits, keep, error);
  if (!size) return std::nullopt;
  animation.width = size->width;
  animation.height = size->height;
  return animation;
}

}  // namespace plat

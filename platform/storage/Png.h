#pragma once
// PNG encoding and decoding, 8-bit RGB and RGBA, and GIF decoding (every frame, composed).
// Pixel rows are top row first, as files store them.
//
//   const auto size = PngSize(bytes.data(), bytes.size());
//   if (size && size->width <= 4096 && size->height <= 4096) picture = DecodePng(bytes);
//   const std::optional<GifAnimation> gif = DecodeGif(bytes);   // frames with their delays
//
// Pictures from outside are hostile: read the size the header declares (PngSize, GifSize) and
// refuse what is too large before decoding anything.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;  // 3 (RGB) or 4 (RGBA)
  std::vector<uint8_t> pixels;
};

std::vector<uint8_t> EncodePng(const Image& image);
inline constexpr int kMaxPngSide = 16384;
// Always gives RGBA (channels 4). Nothing on damaged data, other formats or pictures over
// kMaxPngSide pixels a side.
std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes);

struct PictureSize {
  int width = 0;
  int height = 0;
};
// The size a PNG's header (its IHDR chunk) declares, read without decoding; nothing when the
// bytes do not start as a PNG.
std::optional<PictureSize> PngSize(const void* bytes, size_t size);
// The logical screen size a GIF's header declares; nothing when the bytes are not a GIF.
std::optional<PictureSize> GifSize(const void* bytes, size_t size);

struct GifLimits {
  int maxSide = 4096;                   // refused before decoding when the header says more
  int maxFrames = 1000;                 // frames past these two are dropped (a shorter loop)
  size_t maxDecodedBytes = 128u << 20;  // of all frames together
};

struct GifFrame {
  std::vector<uint8_t> rgba;  // the whole logical screen as it looks with this frame, 4 bytes a pixel
  int delayMs = 0;            // as the file says; 0 when it says none
};

struct GifAnimation {
  int width = 0;
  int height = 0;
  std::vector<GifFrame> frames;  // at least one
};

// Every frame, composed over the earlier ones by each frame's disposal method. Nothing (and
// the reason in `error`) on damaged data, a size over the limits or not a GIF; a file that
// breaks off after its first frame gives the frames before the break.
std::optional<GifAnimation> DecodeGif(const std::vector<uint8_t>& bytes, const GifLimits& limits = {}, std::string* error = nullptr);
// The same frames handed over one at a time instead of kept, so only the frame being made is
// held at the size of the file: `frame` gets the composed logical screen (4 bytes a pixel, rows
// top first; the pointer holds only during the call) and the frame's delay, and returns false to
// stop there. The same limits and refusals as DecodeGif; the logical screen size once at least
// one frame was handed over.
using GifFrameSink = std::function<bool(const uint8_t* rgba, int delayMs)>;
std::optional<PictureSize> DecodeGifFrames(const std::vector<uint8_t>& bytes, const GifLimits& limits, const GifFrameSink& frame,
                                           std::string* error = nullptr);

}  // namespace plat

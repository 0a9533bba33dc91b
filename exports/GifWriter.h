#pragma once
// An animated GIF made one frame at a time (giflib underneath), kept in memory until Finish
// writes it whole with an atomic write, so nothing half-made ever stands under the file's name.
//
//   GifWriter gif(512, 512, 8);                  // 8 centiseconds a frame, looping for ever
//   for (frame : frames) if (!gif.AddFrame(frame.rgba, true, &error)) ...;
//   if (!gif.Finish("turn.gif", &error)) ...;
//
// Each frame gets its own palette of up to 255 colours, cut from the colours it holds (median
// cut), and is dithered (Floyd–Steinberg) so smooth gradients of clay and glaze do not band.
// From the second frame on, only what changed is stored: pixels the same as in the frame before
// are transparent (index 255) and the stored rectangle is cropped to the changes, which keeps a
// turntable's still backdrop and pedestal out of every frame but the first.
//
// Not thread-safe; one thread at a time may use it (frames may be added on a worker thread).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Cobalune::Pottery::Exports {

class GifWriter {
 public:
  static constexpr int kMaxColours = 255;  // index 255 is kept for "unchanged"
  static constexpr int kTransparentIndex = 255;

  // A loop of width x height frames, each shown delayCentiseconds.
  GifWriter(int width, int height, int delayCentiseconds);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // One frame of RGBA pixels (alpha ignored), rows bottom first when `bottomRowFirst` (as the
  // renderer reads them back), else top first. False, with the reason, when giflib refuses.
  bool AddFrame(const uint8_t* rgba, bool bottomRowFirst, std::string* error);
  int frames() const { return frames_; }
  // The finished file's bytes (the trailer written); the writer takes no more frames after.
  std::vector<uint8_t> TakeBytes(std::string* error);
  // TakeBytes, written atomically to `out`.
  bool Finish(const std::filesystem::path& out, std::string* error);

 private:
  struct Encoder;
  bool Fail(std::string* error, const std::string& what);

  const int width_, height_, delay_;
  int frames_ = 0;
  std::unique_ptr<Encoder> encoder_;
  std::vector<uint8_t> previous_;  // the last frame's pixels, RGB, top row first
  std::vector<uint8_t> shownRgb_;  // the colour each pixel shows now, as the frames so far left it
};

// A palette cut from a list of RGB colours (3 bytes each) by median cut: at most `maxColours`
// entries, each the mean of the colours of its box. Exposed for tests.
std::vector<uint8_t> MedianCutPalette(const uint8_t* rgb, size_t count, int maxColours);

}  // namespace Cobalune::Pottery::Exports

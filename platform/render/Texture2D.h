#pragma once
// An RGBA8 picture. Pixels live on the CPU (row 0 at the bottom, as GL reads them); the GL
// backend uploads them when the version changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace plat {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

class Texture2D : public Object {
 public:
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureWrap wrapMode = TextureWrap::Repeat;
  TextureFilter filterMode = TextureFilter::Bilinear;
  // Whether a 3D draw that shows it smaller reads a smaller copy of it (a mip level). A picture
  // never shown much smaller than it is, such as a soft backdrop stretched over the view, does
  // without: a software rasteriser then spares choosing a level for every pixel.
  bool mipmaps = true;

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  // Row 0 at the bottom, 4 bytes a pixel.
  const std::vector<uint8_t>& rgba() const {
    Settle();
    return rgba_;
  }
  std::vector<uint8_t>& mutableRgba() {
    Settle();
    return rgba_;
  }

  // Pixels rows given top row first, as image files store them.
  void LoadTopDown(const uint8_t* rgba, int width, int height);
  // Takes over pixels made elsewhere (a picture decoded on another thread), rows bottom first,
  // without copying them. Pixels of another count than width x height x 4 are refused: false.
  bool Adopt(std::vector<uint8_t>&& bottomUpRgba, int width, int height);
  // Changes the size (at least 1 x 1); the pixels are then unspecified until written. The buffer
  // keeps its capacity, so refilling a texture of the same size allocates nothing.
  void Reinitialize(int width, int height);
  // Marks the pixels changed so the next draw uploads them.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  static std::shared_ptr<Texture2D> Solid(const Color& c, std::string name);
  // A texture of this size whose pixels are still being made elsewhere (a picture decoding on
  // another thread): `arrive` is called once, at the first look at the pixels, and writes them
  // at this size (LoadTopDown); it must not throw. Until then the texture holds no pixel buffer
  // at all; pixels it fails to write are clear, so the size never changes on arrival.
  static std::shared_ptr<Texture2D> Awaiting(int width, int height, std::function<void(Texture2D&)> arrive);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  uint64_t version_ = 1;
  mutable std::function<void(Texture2D&)> arrive_;
  void Settle() const {
    if (arrive_) Arrive();
  }
  void Arrive() const;
};

}  // namespace plat

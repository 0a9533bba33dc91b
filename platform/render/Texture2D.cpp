/*
 * Stores a texture's pixels and lets them arrive late. GetPixel, SetPixel and the rgba accessors
 * call Settle first, which runs a waiting `arrive_` callback, while the methods that replace the
 * whole picture drop the callback instead. Writing through SetPixel or mutableRgba does not change
 * the version, so the caller must finish with Apply.
 */
#include "platform/render/Texture2D.h"

#include <cstring>

namespace plat {

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), rgba_(size_t(width_) * size_t(height_) * 4, 255) {}

Color Texture2D::GetPixel(int x, int y) const {
  Settle();
  // Reads outside the picture return the nearest edge pixel, whereas SetPixel ignores writes
  // there.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return ToColor(Color32{p[0], p[1], p[2], p[3]});
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  Settle();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const Color32 c32 = ToColor32(c);
  uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  p[0] = c32.r;
  p[1] = c32.g;
  p[2] = c32.b;
  p[3] = c32.a;
}

void Texture2D::LoadTopDown(const uint8_t* rgba, int width, int height) {
  arrive_ = nullptr;  // these pixels replace any still on their way
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  rgba_.resize(size_t(width_) * size_t(height_) * 4);
  const size_t row = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&rgba_[size_t(height_ - 1 - y) * row], rgba + size_t(y) * row, row);
  }
  Apply();
}

bool Texture2D::Adopt(std::vector<uint8_t>&& bottomUpRgba, int width, int height) {
  // Tested before anything changes, so a refused call leaves the old pixels, or a callback still
  // waiting, in place.
  if (width < 1 || height < 1 || bottomUpRgba.size() != size_t(width) * size_t(height) * 4) return false;
  arrive_ = nullptr;
  width_ = width;
  height_ = height;
  rgba_ = std::move(bottomUpRgba);
  Apply();
  return true;
}

void Texture2D::Reinitialize(int width, int height) {
  arrive_ = nullptr;
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  rgba_.resize(size_t(width_) * size_t(height_) * 4);
}

void Texture2D::Arrive() const {
  auto& self = const_cast<Texture2D&>(*this);
  const int width = width_, height = height_;
  // The callback is moved out before it runs. Otherwise its own use of mutableRgba would enter
  // Arrive again, and LoadTopDown would destroy the function while it is still executing.
  std::exchange(self.arrive_, nullptr)(self);
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (width_ != width || height_ != height || rgba_.size() != bytes) {
    self.width_ = width, self.height_ = height;
    self.rgba_.assign(bytes, 0);  // what did not arrive at its size is clear
    self.Apply();
  }
}

std::shared_ptr<Texture2D> Texture2D::Awaiting(int width, int height, std::function<void(Texture2D&)> arrive) {
  // Built at 1 x 1 because the constructor fills a buffer of the full size; the real size is then
  // set without one.
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->width_ = std::max(width, 1);
  texture->height_ = std::max(height, 1);
  texture->rgba_.clear();
  texture->rgba_.shrink_to_fit();
  texture->arrive_ = std::move(arrive);
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Solid(const Color& c, std::string name) {
  auto texture = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, c);
  texture->SetName(std::move(name));
  return texture;
}

}  // namespace plat

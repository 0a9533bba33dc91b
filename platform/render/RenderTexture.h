#pragma once
// An off-screen colour and depth target a camera can draw into; its pixels can be read back.
#include "platform/engine/Object.h"

namespace plat {

class RenderTexture : public Object {
 public:
  RenderTexture(int width, int height) : width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace plat

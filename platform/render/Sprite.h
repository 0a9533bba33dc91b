#pragma once
// A part of a texture shown by the UI: the rectangle it covers (in texture pixels, origin at
// the bottom left), its pivot, and a border that stays unstretched when the sprite is sliced
// into nine.
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Texture2D.h"

namespace plat {

struct Sprite {
  std::shared_ptr<Texture2D> texture;
  Rect rect;                  // empty: the whole texture
  Vector2 pivot{0.5f, 0.5f};  // relative to rect
  Vector4 border{0};          // left, bottom, right, top, in texture pixels

  static Sprite Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot) {
    return {std::move(texture), rect, pivot, Vector4{0}};
  }

  explicit operator bool() const { return texture != nullptr; }
  Rect PixelRect() const {
    if (!texture) return {};
    return rect.width > 0 && rect.height > 0 ? rect : Rect{0, 0, float(texture->width()), float(texture->height())};
  }
  // The rectangle in texture coordinates, 0 to 1.
  Rect UvRect() const {
    if (!texture) return {0, 0, 1, 1};
    const Rect r = PixelRect();
    const float w = float(texture->width()), h = float(texture->height());
    return {r.x / w, r.y / h, r.width / w, r.height / h};
  }
};

}  // namespace plat

/*
 * Turns an image's rectangle and sprite into textured quads on the draw list. Draw hands a sliced
 * image that has a sprite to DrawSliced, which adds nine quads. Otherwise it adds one, after
 * adjusting its rectangle or texture coordinates for aspect and fill.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace plat::ui {

void Image::Draw(DrawList& list, const LayoutFrame& frame) {
  const Color32 tinted = DrawColor();
  if (type == Type::Sliced && sprite) return DrawSliced(list, frame, tinted);
  Rect rect = frame.rect;
  Rect uv = sprite.UvRect();
  if (preserveAspect && sprite) {
    const Rect px = sprite.PixelRect();
    const float spriteAspect = px.width / std::max(px.height, 1.0f);
    // Cropping changes only uv and fitting changes only the rectangle.
    if (cropToFill) uv = CropToAspect(uv, spriteAspect, rect.width / std::max(rect.height, 1e-3f));
    else rect = FitInside(rect, spriteAspect);
  }
  if (type == Type::Filled) {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // Rectangle and uv shrink by the same factor, so the sprite is cut off, not squeezed: at 0.25
    // its left quarter is drawn.
    rect.width *= fill;
    uv.width *= fill;
  }
  list.AddImage(rect, sprite.texture.get(), uv, tinted);
}

void Image::DrawSliced(DrawList& list, const LayoutFrame& frame, const Color32& tinted) const {
  const Rect& r = frame.rect;
  const Rect uv = sprite.UvRect();
  const float tw = float(sprite.texture->width()), th = float(sprite.texture->height());
  // Border widths on screen, shrunk together when the rectangle is too small for them.
  float left = sprite.border.x * borderScale * frame.unit.x, right = sprite.border.z * borderScale * frame.unit.x;
  float bottom = sprite.border.y * borderScale * frame.unit.y, top = sprite.border.w * borderScale * frame.unit.y;
  // Borders of 30 + 30 in a width of 40 give 2/3, so each becomes 20 and the middle column 0;
  // unshrunk, the columns would overlap.
  const float fitX = std::min(1.0f, r.width / std::max(left + right, 1e-3f));
  const float fitY = std::min(1.0f, r.height / std::max(bottom + top, 1e-3f));
  left *= fitX, right *= fitX, bottom *= fitY, top *= fitY;

  const float xs[4] = {r.x, r.x + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.y, r.y + bottom, r.yMax() - top, r.yMax()};
  // Texture borders ignore the fit above: 16 pixels of a 64 pixel texture is always 0.25.
  const float us[4] = {uv.x, uv.x + sprite.border.x / tw, uv.xMax() - sprite.border.z / tw, uv.xMax()};
  const float vs[4] = {uv.y, uv.y + sprite.border.y / th, uv.yMax() - sprite.border.w / th, uv.yMax()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      const Rect cellUv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
      list.AddImage(cell, sprite.texture.get(), cellUv, tinted);
    }
  }
}

}  // namespace plat::ui

#pragma once
// Pictures made smaller for the size they are drawn at: a 4096-pixel picture shown in a slot a
// few hundred pixels wide needs no more texture than the slot.
//
//   const PictureSize size = SizeToDraw({image.width, image.height}, {220, 220}, 1024);
//   Image small = Shrink(image.pixels.data(), image.width, image.height, size);
#include <cstdint>

#include "platform/storage/Png.h"

namespace plat {

// The size to keep a picture at that is drawn over `drawn` screen pixels, stretched or fitted:
// the picture's proportions, the smallest that still covers `drawn` on both axes, never larger
// than the picture nor than `maxSide` a side, at least 1 x 1. A side of `drawn` under 1 asks for
// the picture's own (within maxSide).
PictureSize SizeToDraw(const PictureSize& picture, const PictureSize& drawn, int maxSide);
// RGBA pixels (4 bytes each, rows in the order given, which the result keeps) averaged over the
// source pixels each new pixel covers, colours weighted by their opacity so clear pixels lend
// no colour to an edge. `to` no larger than the picture; the same size copies it.
Image Shrink(const uint8_t* rgba, int width, int height, const PictureSize& to);
// Turns the rows upside down (top row first to bottom row first, as textures keep them).
void FlipRows(Image& image);

}  // namespace plat

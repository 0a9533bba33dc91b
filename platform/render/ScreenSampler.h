#pragma once
// Small blocks of the finished frame, for code that samples what is on screen (the colour
// picker's eyedropper). Ask during a frame; the block is read after that frame is drawn (3D and
// overlay) and is there from the next frame on. Positions are screen pixels from the bottom left;
// parts of the block off the screen read as transparent black, and so does everything under a
// backend that draws nothing.
//
//   const uint64_t ticket = ScreenSampler::Request(x, y, 11, 11);
//   const ScreenSampler::Block& last = ScreenSampler::Last();   // last frame's block
//   if (last.ticket == ticket) ...                               // the answer to that request
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::ScreenSampler {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Block {
  Area area;
  std::vector<uint8_t> rgba;  // width × height pixels, bottom row first
  uint64_t ticket = 0;        // of the request it answers
};

// Returns the request's ticket, or 0 for a size that is refused (empty, or past 256).
uint64_t Request(int x, int y, int width, int height);
const Block& Last();

// For the frame loop: the pending request (taken; the block is marked as its answer), and
// where to put what it read.
std::optional<Area> TakeRequest();
Block& Served();

}  // namespace plat::ScreenSampler

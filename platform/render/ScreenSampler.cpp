#include "platform/render/ScreenSampler.h"

namespace plat::ScreenSampler {

namespace {
std::optional<Area> g_request;
Block g_block;
}  // namespace

void Request(int x, int y, int width, int height) {
  if (width > 0 && height > 0 && width <= 256 && height <= 256) g_request = Area{x, y, width, height};
}

const Block& Last() { return g_block; }

std::optional<Area> TakeRequest() {
  const std::optional<Area> request = g_request;
  g_request.reset();
  return request;
}

Block& Served() { return g_block; }

}  // namespace plat::ScreenSampler

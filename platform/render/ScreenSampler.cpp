#include "platform/render/ScreenSampler.h"

namespace plat::ScreenSampler {

namespace {
std::optional<Area> g_request;
uint64_t g_lastTicket = 0;
Block g_block;
}  // namespace

uint64_t Request(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return 0;
  g_request = Area{x, y, width, height};
  return ++g_lastTicket;
}

const Block& Last() { return g_block; }

std::optional<Area> TakeRequest() {
  const std::optional<Area> request = g_request;
  g_request.reset();
  if (request) g_block.ticket = g_lastTicket;
  return request;
}

Block& Served() { return g_block; }

}  // namespace plat::ScreenSampler

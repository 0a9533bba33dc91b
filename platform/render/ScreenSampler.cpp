/*
 * Holds one pending area and one block of pixels in the engine context. Request replaces the area,
 * TakeRequest empties it and stamps the block, and the reader fills that block through Served for
 * Last to show.
 */
#include "platform/render/ScreenSampler.h"
#include "platform/engine/EngineContext.h"

namespace plat::ScreenSampler {

namespace {
struct State {  // kept by the engine context
  std::optional<Area> request;
  uint64_t lastTicket = 0;
  Block block;
};
State& S() { return EngineContext::Current().Slot<State>(); }
}  // namespace

uint64_t Request(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return 0;
  S().request = Area{x, y, width, height};
  return ++S().lastTicket;
}

const Block& Last() { return S().block; }

std::optional<Area> TakeRequest() {
  const std::optional<Area> request = S().request;
  S().request.reset();
  // After two requests in a frame, tickets 1 and 2, only 2 is answered.
  if (request) S().block.ticket = S().lastTicket;
  return request;
}

Block& Served() { return S().block; }

}  // namespace plat::ScreenSampler

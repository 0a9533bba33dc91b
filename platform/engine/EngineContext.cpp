#include "platform/engine/EngineContext.h"

#include <stdexcept>

namespace plat {

namespace {
// The one piece of process-wide state: which context is in use.
EngineContext* g_current = nullptr;
}  // namespace

std::vector<std::string> FrameSteps::Names() const {
  std::vector<std::string> names;
  names.reserve(steps_.size());
  for (const Entry& entry : steps_) names.push_back(entry.name);
  return names;
}

EngineContext::EngineContext(uint32_t randomSeed) : random_(randomSeed), previous_(g_current) { g_current = this; }

EngineContext::~EngineContext() {
  frameEnd_.clear();
  // Newest first: a later service may hold on to an earlier one's state until it goes.
  while (!slots_.empty()) {
    const Entry going = std::move(slots_.back());
    slots_.pop_back();  // out of the list before it goes, so its teardown finds only the living
  }
  g_current = previous_;
}

EngineContext& EngineContext::Current() {
  if (!g_current) throw std::logic_error("no engine context: make a plat::EngineContext first");
  return *g_current;
}

EngineContext* EngineContext::CurrentOrNull() { return g_current; }

TimeState& CurrentTime() { return EngineContext::Current().time(); }

}  // namespace plat

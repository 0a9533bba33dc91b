/*
 * Keeps one armed name and its callback in the current engine context; Reach runs the callback
 * when its name matches, and does nothing while the callback is empty, as after Disarm.
 */
#include "platform/storage/CrashPoints.h"
#include "platform/engine/EngineContext.h"

#include <string>

namespace plat::CrashPoints {

namespace {
struct State {  // kept by the engine context
  std::string armed;
  std::function<void()> stop;
};
State& S() { return EngineContext::Current().Slot<State>(); }
}  // namespace

void Reach(std::string_view name) {
  if (S().stop && name == S().armed) S().stop();
}

void Arm(std::string_view name, std::function<void()> stop) {
  S().armed = name;
  S().stop = std::move(stop);
}

void Disarm() {
  S().armed.clear();
  S().stop = nullptr;
}

}  // namespace plat::CrashPoints

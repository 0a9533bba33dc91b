/*
 * Keeps the ad simulation's settings and its pending timers in one State per engine context. After
 * queues a callback, Step counts the timers down and runs those that are due, and DrawFill decides
 * a load's outcome when its callback asks.
 */
#include "platform/services/ads/Simulation.h"

#include <algorithm>
#include <vector>

#include "platform/engine/EngineContext.h"
#include "platform/engine/Random.h"

namespace plat::ads::Simulation {

namespace {

struct Timer {
  float remaining;
  std::function<void()> done;
};

struct State {
  float fill = kDefaultFill;
  float loadSeconds = kDefaultLoadSeconds;
  float videoSeconds = kDefaultVideoSeconds;
  std::vector<Timer> timers;
  std::vector<std::function<void()>> due;  // scratch of Step, kept for its capacity
};

State& S() { return EngineContext::Current().Slot<State>(); }

float NonNegative(float seconds) { return std::max(0.0f, seconds); }

}  // namespace

void SetFill(float fill) { S().fill = std::clamp(fill, 0.0f, 1.0f); }
float Fill() { return S().fill; }
void SetLoadSeconds(float seconds) { S().loadSeconds = NonNegative(seconds); }
float LoadSeconds() { return S().loadSeconds; }
void SetVideoSeconds(float seconds) { S().videoSeconds = NonNegative(seconds); }
float VideoSeconds() { return S().videoSeconds; }

void Reset() {
  State& s = S();
  s.fill = kDefaultFill;
  s.loadSeconds = kDefaultLoadSeconds;
  s.videoSeconds = kDefaultVideoSeconds;
}

void Step(float seconds) {
  State& s = S();
  if (s.timers.empty()) return;
  for (Timer& t : s.timers) {
    t.remaining -= seconds;
    // With 0.5 left, a step of 0.6 leaves -0.1 and the callback is due. The negative rest is not
    // carried over to a timer it starts.
    if (t.remaining <= 0) s.due.push_back(std::move(t.done));
  }
  std::erase_if(s.timers, [](const Timer& t) { return t.remaining <= 0; });
  // Run after the list is settled: a finished load may start another (a retry, a refill).
  for (const std::function<void()>& done : s.due) done();
  // Callbacks add to `timers`, not to `due`, so the loop above stays valid and new timers wait for
  // the next Step.
  s.due.clear();
}

void After(float seconds, std::function<void()> done) { S().timers.push_back({NonNegative(seconds), std::move(done)}); }

bool DrawFill() {
  const float fill = S().fill;
  if (fill >= 1) return true;
  if (fill <= 0) return false;
  // With a fill of 0.25, a draw of 0.1 fills and 0.6 does not.
  return Random::value() < fill;
}

}  // namespace plat::ads::Simulation

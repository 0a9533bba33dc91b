/*
 * Answers from the override if one is set, otherwise by scanning the system's interfaces afresh on
 * each call.
 */
#include "platform/net/Reachability.h"
#include "platform/engine/EngineContext.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace plat::Reachability {

namespace {
struct State {  // kept by the engine context
  std::optional<bool> override;
};
State& S() { return EngineContext::Current().Slot<State>(); }

bool IsUpNetwork(const ifaddrs& a) {
  const unsigned flags = a.ifa_flags;
  return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}
}  // namespace

bool IsReachable() {
  if (S().override) return *S().override;
  ifaddrs* list = nullptr;
  // A failed query counts as offline.
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  // Stops at the first interface that qualifies; the list is freed either way.
  for (const ifaddrs* a = list; a && !up; a = a->ifa_next) up = IsUpNetwork(*a);
  freeifaddrs(list);
  return up;
}

void SetOverride(std::optional<bool> reachable) { S().override = reachable; }

}  // namespace plat::Reachability

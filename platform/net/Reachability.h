#pragma once
// Whether the machine is on a network at all: some interface other than loopback is up and
// running. Says nothing of the internet behind it (Ping tells how fast that answers).
//
//   if (!Reachability::IsReachable()) ShowOfflineNotice();
#include <optional>

namespace plat::Reachability {

bool IsReachable();
// Tests fix the answer; nullopt asks the system again.
void SetOverride(std::optional<bool> reachable);

}  // namespace plat::Reachability

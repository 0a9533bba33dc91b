#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(Reachability, OverrideWinsUntilCleared) {
  const bool system = Reachability::IsReachable();
  for (const bool forced : {true, false}) {
    Reachability::SetOverride(forced);
    EXPECT_EQ(Reachability::IsReachable(), forced);
  }
  Reachability::SetOverride(std::nullopt);
  EXPECT_EQ(Reachability::IsReachable(), system);
}

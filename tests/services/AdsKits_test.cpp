#include "platform/services/ads/AdKits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/services/ads/ScriptedKits.h"
#include "tests/services/AdsTest.h"

namespace plat::ads {
namespace {

using ::testing::ElementsAre;

struct AdsKits : ::testing::Test {
  AdsKits() { Kits::DeliverEvents(); }  // whatever earlier tests left
  std::vector<std::string> ran;
  auto Note(const std::string& what) {
    return [this, what] { ran.push_back(what); };
  }
};

TEST_F(AdsKits, PostedCallbacksRunInOrderAtDeliveryAndOnesPostedMeanwhileWaitAFrame) {
  Kits::Post(Note("a"));
  Kits::Post([this] {
    ran.push_back("b");
    Kits::Post(Note("posted by b"));
    Kits::DeliverEvents();  // a handler delivering again does not run the batch twice
  });
  Kits::Post(Note("c"));
  EXPECT_TRUE(ran.empty());

  Kits::DeliverEvents();
  EXPECT_THAT(ran, ElementsAre("a", "b", "c"));
  Kits::DeliverEvents();
  EXPECT_THAT(ran, ElementsAre("a", "b", "c", "posted by b"));
  Kits::DeliverEvents();  // nothing left
  EXPECT_EQ(ran.size(), 4u);
}

// The real kits post from threads of their own while the frame loop delivers: every callback
// runs once, on the delivering thread, each poster's in the order it posted them (the tsan
// build checks the queue's locking on this).
TEST_F(AdsKits, CallbacksPostedFromOtherThreadsWhileDeliveringAllRunOnceInOrder) {
  constexpr int kPosters = 4, kEach = 300;
  std::vector<std::vector<int>> seen(kPosters);  // touched by the delivering thread only
  std::vector<std::thread> posters;
  posters.reserve(kPosters);
  for (int poster = 0; poster < kPosters; ++poster) {
    posters.emplace_back([&seen, poster] {
      for (int k = 0; k < kEach; ++k) Kits::Post([&seen, poster, k] { seen[size_t(poster)].push_back(k); });
    });
  }
  const auto allSeen = [&] {
    size_t total = 0;
    for (const std::vector<int>& one : seen) total += one.size();
    return total == size_t(kPosters) * size_t(kEach);
  };
  for (int frame = 0; frame < 1'000'000 && !allSeen(); ++frame) Kits::DeliverEvents();
  for (std::thread& poster : posters) poster.join();
  Kits::DeliverEvents();
  for (const std::vector<int>& one : seen) {
    ASSERT_EQ(one.size(), size_t(kEach));
    for (int k = 0; k < kEach; ++k) EXPECT_EQ(one[size_t(k)], k);
  }
}

TEST_F(AdsKits, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  std::vector<std::string> logged;
  const int listener = Debug::AddLogListener([&](LogType type, std::string_view message) {
    if (type == LogType::Exception) logged.emplace_back(message);
  });
  Debug::SetEcho(false);
  Kits::Post([] { throw std::runtime_error("handler broke"); });
  Kits::Post(Note("after"));
  Kits::DeliverEvents();
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);

  EXPECT_THAT(ran, ElementsAre("after"));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("handler broke"), std::string::npos);
}

TEST_F(AdsKits, UseReplacesAKitAndNullGoesBackToAFreshSimulatedOne) {
  auto log = std::make_shared<CallLog>();
  auto scripted = std::make_unique<ScriptedTellur>(log);
  ScriptedTellur* const mine = scripted.get();
  Kits::Use(std::move(scripted));
  EXPECT_EQ(&Kits::Tellur(), mine);

  Kits::Use(std::unique_ptr<TellurKit>{});
  TellurKit& after = Kits::Tellur();
  EXPECT_EQ(dynamic_cast<ScriptedTellur*>(&after), nullptr);
  EXPECT_EQ(&Kits::Tellur(), &after);  // kept from then on
}

}  // namespace
}  // namespace plat::ads

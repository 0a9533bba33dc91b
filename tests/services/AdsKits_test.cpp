#include "platform/services/ads/AdKits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/services/ads/ScriptedKits.h"
#include "tests/services/AdsTest.h"

namespace plat::ads {
namespace {

using ::testing::ElementsAre;

struct AdsKits : ::testing::Test {
  AdsKits() { Kits::DeliverEvents(); }  // whatever earlier tests left
  std::vector<std::string> ran;
  auto Note(std::string what) {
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

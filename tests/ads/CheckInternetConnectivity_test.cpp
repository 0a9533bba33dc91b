/*
 * Checks how the internet probe turns a ping into one verdict, fast or not, and that it is ready
 * for the next request afterwards. Ask hands the probe a callback that collects verdicts, the
 * scripted ping decides the reply, and stepping frames lets the probe poll it.
 */
#include "ads/CheckInternetConnectivity_Qel.h"

#include "tests/ads/AdsTest.h"

using Cobalune::Pottery::CheckInternetConnectivity_Qel;
using Cobalune::Pottery::PingHandle;

namespace {

struct ProbeFixture : adstest::AdsFixture {
  CheckInternetConnectivity_Qel* probe = nullptr;
  std::vector<bool> verdicts;

  void SetUp() override {
    AdsFixture::SetUp();
    probe = &world.CreateGameObject("probe").AddComponent<CheckInternetConnectivity_Qel>();
  }
  void Ask() {
    probe->CheckInternetConnection([this](bool fast, PingHandle&) { verdicts.push_back(fast); });
  }
};

}  // namespace

TEST_F(ProbeFixture, RepliesUnder120MsPass) {
  struct Case {
    int ms;
    bool fast;
  };
  // The limit is exclusive: 119 passes and 120 does not. A negative round trip counts as fast.
  for (const Case c : {Case{119, true}, Case{120, false}, Case{5, true}, Case{-3, true}}) {
    adstest::Pings().ms = c.ms;
    verdicts.clear();
    Ask();
    Frames(10);
    ASSERT_EQ(verdicts.size(), 1u) << c.ms;
    EXPECT_EQ(verdicts[0], c.fast) << c.ms;
    EXPECT_FALSE(probe->busy);
    EXPECT_EQ(probe->tempTime, 0) << "the next probe gets the whole budget";
  }
}

TEST_F(ProbeFixture, APingThatNeverFinishesFailsOnceTheFrameBudgetIsSpent) {
  adstest::Pings().frames = -1;
  Ask();
  Ask();  // dropped: one probe at a time
  // One frame's duration per 0.05 s step: 1.0 s of budget at 1/60 s per step is 60 steps.
  Frames(150, 0.05f / 3);
  // 150 frames of 1/60 s are 2.5 s, at most 50 steps of 0.05 s, so the 60 steps of budget are not
  // yet spent.
  EXPECT_TRUE(verdicts.empty());
  Frames(30, 0.05f);
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_FALSE(verdicts[0]);
  EXPECT_FALSE(probe->busy);
  // One ping for two calls to Ask: the second neither started a ping nor got a verdict of its own.
  EXPECT_EQ(adstest::Pings().started, 1);
}

TEST_F(ProbeFixture, TheFirstProbeCreatedKeepsTheSlot) {
  EXPECT_EQ(CheckInternetConnectivity_Qel::_instance.get(), probe);
  world.CreateGameObject("second").AddComponent<CheckInternetConnectivity_Qel>();
  EXPECT_EQ(CheckInternetConnectivity_Qel::_instance.get(), probe);
}

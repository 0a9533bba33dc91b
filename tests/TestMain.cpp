// The test program's entry: every test runs in an engine context of its own (TestContext), so
// no state of one test reaches the next, whatever the order.
#include <gtest/gtest.h>

#include <memory>

#include "ads/IntitializeAdmobAds_Qel.h"
#include "tests/TestContext.h"

namespace {

class ContextPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { context_ = std::make_unique<plat::TestContext>(); }
  // After the fixture is gone, so its world comes down inside the context. The AdMob adapter's
  // ad objects outlive scenes but belong to this context's kits: a later test's adapter must
  // not reach them.
  void OnTestEnd(const ::testing::TestInfo&) override {
    using Cobalune::Pottery::IntitializeAdmobAds_Qel;
    IntitializeAdmobAds_Qel::bannerView.reset();
    IntitializeAdmobAds_Qel::interstitial.reset();
    IntitializeAdmobAds_Qel::rewardBasedVideo = nullptr;
    context_.reset();
  }
  std::unique_ptr<plat::TestContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest);
  return RUN_ALL_TESTS();
}

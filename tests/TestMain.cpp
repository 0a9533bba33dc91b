// The test program's entry: every test runs in an engine context of its own (TestContext), so
// no state of one test reaches the next, whatever the order.
#include <gtest/gtest.h>

#include <memory>

#include "ads/IntitializeAdmobAds_Qel.h"
#include "tests/TestContext.h"

namespace {

class ContextPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { context_ = std::make_unique<plat::TestContext>(); }
  // After the fixture is gone, so its world comes down inside the context.
  void OnTestEnd(const ::testing::TestInfo&) override {
    ForgetAdHandles();
    context_.reset();
  }
  // The game's ad handles are statics (they outlive scenes) into the context's kits: in the
  // game one context lasts the whole run, here they would point into a gone test's kit, which
  // the next scene's end of advertising would then touch.
  static void ForgetAdHandles() {
    using Cobalune::Pottery::IntitializeAdmobAds_Qel;
    IntitializeAdmobAds_Qel::bannerView.reset();
    IntitializeAdmobAds_Qel::interstitial.reset();
    IntitializeAdmobAds_Qel::rewardBasedVideo = nullptr;
  }
  std::unique_ptr<plat::TestContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest);
  return RUN_ALL_TESTS();
}

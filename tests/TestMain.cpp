// The test program's entry: every test runs in an engine context of its own (TestContext), so
// no state of one test reaches the next, whatever the order.
#include <gtest/gtest.h>

#include <memory>

#include "tests/TestContext.h"

namespace {

class ContextPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { context_ = std::make_unique<plat::TestContext>(); }
  // After the fixture is gone, so its world comes down inside the context.
  void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }
  std::unique_ptr<plat::TestContext> context_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest);
  return RUN_ALL_TESTS();
}

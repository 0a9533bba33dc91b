#pragma once
// An engine context for a test: fresh time, input, random seed (0x5eed) and services, all
// gone when it is. The test program gives every test one (TestMain.cpp); a test that plays a
// restart of the game, or wants a context of its own, makes another, which is current until it
// goes.
#include "platform/engine/EngineContext.h"

namespace plat {

class TestContext {
 public:
  TestContext() = default;
  EngineContext& context() { return context_; }

 private:
  EngineContext context_;
};

}  // namespace plat

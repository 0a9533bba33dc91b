/*
 * Checks that a throw inside guarded or background work comes out as text and not as an exception.
 * A table of failures runs through Guarded while a log listener collects what is logged;
 * background work hands back a future, and ResultOf turns that into the value or into a Reading
 * built from the exception's message.
 */
#include "platform/engine/Guarded.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Background.h"
#include "platform/engine/Debug.h"

using namespace plat;

namespace {

// Every way a failure can leave guarded work, and the one log line each gives.
TEST(Guarded, WhatEscapesIsLoggedUnderItsLabelAndGoesNoFurther) {
  struct Case {
    void (*work)();
    std::vector<std::string> logged;
  };
  const Case cases[] = {
      {[] {}, {}},
      {[] { throw std::runtime_error("cracked"); }, {"Update: cracked"}},
      {[] { throw 7; }, {"Update: unknown exception"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> logged;
    // Writes into this pass's vector, so it has to be removed before that vector goes out of
    // scope.
    const int listener = Debug::AddLogListener([&](LogType type, std::string_view m) {
      if (type == LogType::Exception) logged.emplace_back(m);
    });
    Debug::SetEcho(false);
    EXPECT_NO_THROW(Guarded("Update", c.work));
    Debug::SetEcho(true);
    Debug::RemoveLogListener(listener);
    EXPECT_EQ(logged, c.logged);
  }
}

struct Reading {
  int value = 0;
  std::string problem;
};

TEST(Background, ResultOfGivesTheValueOrWhatTheFailureMakesOfItsMessage) {
  const auto problemOf = [](std::string why) { return Reading{.problem = std::move(why)}; };
  std::future<Reading> fine = Background::Run([] { return Reading{.value = 3}; });
  const Reading read = Background::ResultOf(fine, problemOf);
  EXPECT_EQ(read.value, 3);
  EXPECT_EQ(read.problem, "");
  // The body only throws, so without the written return type the lambda would return void and the
  // future would not be one of Reading.
  std::future<Reading> failing = Background::Run([]() -> Reading { throw std::runtime_error("out of memory"); });
  const Reading failed = Background::ResultOf(failing, problemOf);
  EXPECT_EQ(failed.value, 0);
  EXPECT_EQ(failed.problem, "out of memory");
}

}  // namespace

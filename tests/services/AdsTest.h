#pragma once
// A world on a 540 x 960 screen with fresh simulated ad kits at their default settings, stepped
// the way the frame loop steps them, and a list of what the handlers heard.
#include <gtest/gtest.h>

#include "platform/engine/Random.h"

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/ads/AdKits.h"
#include "platform/services/ads/Overlay.h"
#include "platform/services/ads/Simulation.h"

namespace plat::ads {

inline void UseSimulatedKits() {
  Kits::Use(std::unique_ptr<AdMobKit>{});
  Kits::Use(std::unique_ptr<AppLovinKit>{});
  Kits::Use(std::unique_ptr<ChartboostKit>{});
  Kits::Use(std::unique_ptr<TellurKit>{});
}

struct AdsTest : ::testing::Test {
  static constexpr float kFrame = 0.125f;  // exact in binary, so the sums land on the boundaries
  static constexpr int kWidth = 540, kHeight = 960;

  World world;
  std::vector<std::string> heard;

  AdsTest() {
    Random::Seed(7);
    Input::State().screen = {kWidth, kHeight};
    UseSimulatedKits();
  }

  // One frame in the frame loop's order.
  void Frame() {
    Kits::DeliverEvents();
    Simulation::Step(kFrame);
    Overlay::Step(Input::State(), kFrame);
    world.StepFrame(kFrame);
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / kFrame); ++i) Frame();
  }
  // A press and release at `p`, a frame each.
  void Tap(const Vector2& p) {
    InputState& in = Input::State();
    in.SetPointer(p);
    in.SetButton(0, true);
    Frame();
    in.SetButton(0, false);
    Frame();
  }
  void TapClose() {
    const auto close = Overlay::ButtonsOn(kWidth, kHeight).close;
    ASSERT_TRUE(close) << "no close button offered";
    Tap(close->center());
  }

  auto Hear(const std::string& what) {
    return [this, what] { heard.push_back(what); };
  }
  auto HearText(const std::string& prefix) {
    return [this, prefix](const std::string& text) { heard.push_back(prefix + " " + text); };
  }
};

}  // namespace plat::ads

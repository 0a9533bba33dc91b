#pragma once
// How the simulated ad networks behave: how long a load takes, how many loads fill, how long a
// rewarded video runs. Global, so the AdLab scene and tests can turn the dials:
//
//   ads::Simulation::SetFill(0);          // every load fails with "No fill"
//   ads::Simulation::SetLoadSeconds(0.5f);
//   ads::Simulation::Reset();             // the defaults again
//
// The frame loop steps it once a frame with the unscaled frame time, after Kits::DeliverEvents;
// a load that finishes posts its event, delivered at the start of the next frame. A test steps
// the way the frame loop does:
//
//   ads::Kits::DeliverEvents();
//   ads::Simulation::Step(dt);
//   ads::Overlay::Step(Input::State(), dt);
//
// A partial fill (strictly between 0 and 1) draws from the seeded plat::Random source, so a
// seeded run replays the same fills; 0 and 1 draw nothing.
#include <functional>

namespace plat::ads::Simulation {

constexpr float kDefaultFill = 1;
constexpr float kDefaultLoadSeconds = 1;
constexpr float kDefaultVideoSeconds = 5;
// An interstitial offers its close button this long after it appears.
constexpr float kCloseDelaySeconds = 1;
// The reward of every simulated rewarded video.
constexpr const char* kRewardType = "coins";
constexpr int kRewardAmount = 1;
// What a load that did not fill reports.
constexpr const char* kNoFill = "No fill";

// The share of loads that fill, clamped to 0..1.
void SetFill(float fill);
float Fill();
void SetLoadSeconds(float seconds);
float LoadSeconds();
// The rewarded video's countdown.
void SetVideoSeconds(float seconds);
float VideoSeconds();
// The defaults again; loads under way finish as they were.
void Reset();

// Advances the loads under way; `seconds` is the unscaled frame time. Nothing to do when idle.
void Step(float seconds);

// ---- for the simulated kits ------------------------------------------------------------------

// Runs `done` once `seconds` have been stepped (at the first Step when 0).
void After(float seconds, std::function<void()> done);
// Whether the load finishing now fills, by the fill setting.
bool DrawFill();

}  // namespace plat::ads::Simulation

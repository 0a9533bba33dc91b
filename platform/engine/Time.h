#pragma once
// Frame time. The frame loop advances it; tests step frames with a fixed duration.
namespace plat {

struct TimeState {
  double time = 0;               // game seconds since the world started
  float deltaTime = 0;           // this frame's duration, or the fixed step inside FixedUpdate
  float frameDeltaTime = 0;      // this frame's duration, always
  float fixedDeltaTime = 0.02f;  // physics step
  double fixedTime = 0;
  float timeScale = 1;
  long frameCount = 0;
  bool inFixedStep = false;
};

TimeState& CurrentTime();

namespace Time {
inline float deltaTime() { return CurrentTime().deltaTime; }
inline double time() { return CurrentTime().time; }
inline float fixedDeltaTime() { return CurrentTime().fixedDeltaTime; }
inline long frameCount() { return CurrentTime().frameCount; }
}  // namespace Time

}  // namespace plat

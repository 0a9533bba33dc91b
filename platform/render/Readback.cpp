/*
 * Passes pixels and camera requests between game code and whichever backend has installed a
 * Source. ReadScreen and RequestScreen raise a flag, and FinishFrame spends it by copying the
 * frame into `kept`, where ReadScreen finds it a frame later. Camera requests wait in a list until
 * TakeCameraRequests empties it.
 */
#include "platform/render/Readback.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/EngineContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"

namespace plat::Readback {

namespace {

struct KeptFrame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  bool valid = false;  // kept by the last FinishFrame
};

struct State {  // kept by the engine context
  Source source;
  KeptFrame kept;
  bool screenRequested = false;
  std::vector<Ref<Camera>> cameras;
};
State& S() { return EngineContext::Current().Slot<State>(); }

}  // namespace

bool ReadRenderTexture(const RenderTexture& target, Texture2D& into) {
  return S().source.readRenderTexture && S().source.readRenderTexture(target, into);
}

bool ReadScreen(Texture2D& into) {
  // Set before the early return, so code that polls every frame fails at first but gets a picture
  // from the next frame on.
  S().screenRequested = true;
  if (!S().kept.valid) return false;
  into.Reinitialize(S().kept.width, S().kept.height);
  std::memcpy(into.mutableRgba().data(), S().kept.rgba.data(), S().kept.rgba.size());
  into.Apply();
  return true;
}

void RequestScreen() { S().screenRequested = true; }

void RenderCamera(Camera& camera) {
  if (!S().source.readRenderTexture) return;  // nothing would ever draw it
  const Ref<Camera> ref(camera);
  if (std::find(S().cameras.begin(), S().cameras.end(), ref) == S().cameras.end()) S().cameras.push_back(ref);
}

void Install(Source source) { S().source = std::move(source); }

void Uninstall() {
  S().source = Source{};
  S().kept = KeptFrame{};
  S().screenRequested = false;
  S().cameras.clear();
}

void FinishFrame() {
  const bool wanted = S().screenRequested && S().source.readScreen;
  // With no request the && chain stops before readScreen and `valid` turns false, which is how an
  // old picture expires. The size test protects the memcpy in ReadScreen: a 2 x 2 frame must hold
  // exactly 16 bytes.
  S().kept.valid = wanted && S().source.readScreen(S().kept.rgba, S().kept.width, S().kept.height) && S().kept.width > 0 &&
                   S().kept.height > 0 && S().kept.rgba.size() == size_t(S().kept.width) * size_t(S().kept.height) * 4;
  S().screenRequested = false;
}

void TakeCameraRequests(std::vector<Ref<Camera>>& into) {
  into.clear();
  std::swap(into, S().cameras);
}

}  // namespace plat::Readback

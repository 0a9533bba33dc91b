#include "platform/render/Readback.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"

namespace plat::Readback {

namespace {

struct KeptFrame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  bool valid = false;  // kept by the last FinishFrame
};

Source g_source;
KeptFrame g_kept;
bool g_screenRequested = false;
std::vector<Ref<Camera>> g_cameras;

}  // namespace

bool ReadRenderTexture(const RenderTexture& target, Texture2D& into) {
  return g_source.readRenderTexture && g_source.readRenderTexture(target, into);
}

bool ReadScreen(Texture2D& into) {
  g_screenRequested = true;
  if (!g_kept.valid) return false;
  into.Reinitialize(g_kept.width, g_kept.height);
  std::memcpy(into.mutableRgba().data(), g_kept.rgba.data(), g_kept.rgba.size());
  into.Apply();
  return true;
}

void RequestScreen() { g_screenRequested = true; }

void RenderCamera(Camera& camera) {
  if (!g_source.readRenderTexture) return;  // nothing would ever draw it
  const Ref<Camera> ref(camera);
  if (std::find(g_cameras.begin(), g_cameras.end(), ref) == g_cameras.end()) g_cameras.push_back(ref);
}

void Install(Source source) { g_source = std::move(source); }

void Uninstall() {
  g_source = Source{};
  g_kept = KeptFrame{};
  g_screenRequested = false;
  g_cameras.clear();
}

void FinishFrame() {
  const bool wanted = g_screenRequested && g_source.readScreen;
  g_kept.valid = wanted && g_source.readScreen(g_kept.rgba, g_kept.width, g_kept.height) && g_kept.width > 0 &&
                 g_kept.height > 0 && g_kept.rgba.size() == size_t(g_kept.width) * size_t(g_kept.height) * 4;
  g_screenRequested = false;
}

void TakeCameraRequests(std::vector<Ref<Camera>>& into) {
  into.clear();
  std::swap(into, g_cameras);
}

}  // namespace plat::Readback

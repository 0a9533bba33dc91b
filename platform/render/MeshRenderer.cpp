/*
 * Gives a renderer its private material on demand and reaches the ambient light through the
 * current engine context.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/EngineContext.h"
#include "platform/render/Light.h"

namespace plat {

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // The copy replaces sharedMaterial itself, so later reads of that field see it.
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>("Standard");
    ownsMaterial_ = true;
  }
  return sharedMaterial;
}

namespace {
struct Ambient {  // kept by the engine context
  Color light{0.35f, 0.33f, 0.32f, 1};
};
}  // namespace

Color& RenderSettings::ambientLight() { return EngineContext::Current().Slot<Ambient>().light; }

}  // namespace plat

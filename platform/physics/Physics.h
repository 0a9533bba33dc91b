#pragma once
// Colliders and ray casts. Colliders are shapes in their object's local space; a ray cast
// finds the nearest enabled collider of an active object on the asked layers.
#include <limits>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"
#include "platform/math/Math.h"

namespace plat {

class Collider : public Component {
 public:
  Collider() = default;
  // Distance along a local-space ray (unit direction) to the first surface hit, if any.
  virtual std::optional<float> IntersectLocal(const Ray& localRay) const = 0;

  static const std::vector<Collider*>& all() { return Tracked<Collider>::All(); }

 private:
  Tracked<Collider> tracked_{this};
};

class SphereCollider : public Collider {
 public:
  Vector3 center{0};
  float radius = 0.5f;
  std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

class BoxCollider : public Collider {
 public:
  Vector3 center{0};
  Vector3 size{1};
  std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

// A capsule along the local y axis: `height` is the full length, caps included.
class CapsuleCollider : public Collider {
 public:
  Vector3 center{0};
  float radius = 0.5f;
  float height = 2;
  std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

struct RaycastHit {
  Vector3 point{0};
  float distance = 0;
  Collider* collider = nullptr;
};

namespace Physics {
// Every layer but "Ignore Raycast".
inline constexpr int DefaultRaycastLayers = ~(1 << 2);
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
}  // namespace Physics

}  // namespace plat

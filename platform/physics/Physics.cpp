/*
 * Finds the nearest collider along a world-space ray. Raycast filters the tracked colliders by
 * state and layer, carries the ray into each one's local space, lets the shape intersect it there
 * and turns the local distance back into a world one. The shapes expect a unit direction and
 * answer with a distance along it, or nothing for a miss.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace plat {

namespace {

// Solves the quadratic with its leading term taken as 1, which holds only for a unit direction.
// From 5 units before the centre of a sphere of radius 1, heading for it, b is -5, c is 24 and the
// root is 1, so the hit is at 4.
std::optional<float> RaySphere(const Ray& ray, const Vector3& centre, float radius) {
  const Vector3 oc = ray.origin - centre;
  const float b = glm::dot(oc, ray.direction);
  const float c = glm::dot(oc, oc) - radius * radius;
  const float discriminant = b * b - c;
  if (discriminant < 0) return std::nullopt;
  const float root = std::sqrt(discriminant);
  const float near = -b - root;
  if (near >= 0) return near;
  const float far = -b + root;
  if (far >= 0) return 0.0f;  // starts inside: hit at the origin
  return std::nullopt;
}

// The nearer of two optional distances.
std::optional<float> Nearest(std::optional<float> a, std::optional<float> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

std::optional<float> SphereCollider::IntersectLocal(const Ray& ray) const { return RaySphere(ray, center, radius); }

// Narrows the stretch of the ray that lies between the box's two planes on each axis; once that
// stretch is empty the ray misses. It begins at 0, so a ray starting inside hits at 0.
std::optional<float> BoxCollider::IntersectLocal(const Ray& ray) const {
  const Vector3 lo = center - size * 0.5f;
  const Vector3 hi = center + size * 0.5f;
  float tMin = 0;
  float tMax = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis];
    const float d = ray.direction[axis];
    // A ray parallel to these planes never crosses them, and dividing by d would blow up: it
    // either lies between them all along or misses.
    if (std::abs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

std::optional<float> CapsuleCollider::IntersectLocal(const Ray& ray) const {
  // Distance from the middle to each cap centre: height 2 and radius 0.5 give 0.5. A height below
  // the diameter gives 0, which leaves a sphere.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  const Vector3 top = center + Vector3{0, half, 0};
  const Vector3 bottom = center - Vector3{0, half, 0};

  // The side: an infinite cylinder about y, kept where it lies between the cap centres.
  std::optional<float> side;
  const Vector2 o{ray.origin.x - center.x, ray.origin.z - center.z};
  const Vector2 d{ray.direction.x, ray.direction.z};
  // Without its y part the direction is no longer of unit length, so this factor stays in the
  // quadratic.
  const float a = glm::dot(d, d);
  if (a > 1e-12f) {
    const float b = glm::dot(o, d);
    const float c = glm::dot(o, o) - radius * radius;
    const float discriminant = b * b - a * c;
    if (discriminant >= 0) {
      const float root = std::sqrt(discriminant);
      for (const float t : {(-b - root) / a, (-b + root) / a}) {
        const float y = ray.origin.y + ray.direction.y * t;
        if (t >= 0 && y >= bottom.y && y <= top.y) {
          side = t;
          break;
        }
      }
    }
  }
  return Nearest(side, Nearest(RaySphere(ray, top, radius), RaySphere(ray, bottom, radius)));
}

namespace Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  bool found = false;
  float best = maxDistance;
  for (Collider* collider : Collider::all()) {
    if (!collider->isActiveAndEnabled() || collider->IsDestroyPending()) continue;
    const GameObject& object = collider->gameObject();
    if (!(layerMask & (1 << object.layer()))) continue;
    // Into the collider's local space, where the shapes are defined.
    const Matrix4 toLocal = object.transform().worldToLocalMatrix();
    const Vector3 localOrigin = Vector3(toLocal * Vector4(ray.origin, 1));
    const Vector3 localFar = Vector3(toLocal * Vector4(ray.origin + ray.direction, 1));
    const Vector3 localStep = localFar - localOrigin;
    // An object scaled by 2 has a stretch of 0.5, so a local distance of 3 is 6 in the world.
    const float stretch = glm::length(localStep);  // local units per world unit
    if (stretch <= 0) continue;
    const std::optional<float> local = collider->IntersectLocal(Ray{localOrigin, localStep / stretch});
    if (!local) continue;
    const float distance = *local / stretch;
    // A hit at exactly maxDistance still counts, and of two equal distances the later collider
    // wins.
    if (distance > best) continue;
    best = distance;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.collider = collider;
    found = true;
  }
  // On a miss the caller's hit is left untouched.
  return found;
}

}  // namespace Physics
}  // namespace plat

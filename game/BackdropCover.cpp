#include "game/BackdropCover.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Cobalune::Pottery {

using plat::Vector2;
using plat::Vector3;

namespace {

constexpr float kMargin = 1.06f;  // a camera that eases along shows no edge for a frame

}  // namespace

Vector2 BackdropCover::CoverSize(const Vector2& base, const Vector2& halfExtent, float maxStretch) {
  const float aspect = base.x / std::max(base.y, 1e-6f);
  const float width = std::max(base.x, 2 * halfExtent.x * kMargin);
  const float height = std::max({base.y, 2 * halfExtent.y * kMargin, width / aspect / std::max(maxStretch, 1.0f)});
  return {width, height};
}

void BackdropCover::Awake() {
  const Vector3 scale = transform().localScale();
  base_ = {scale.x, scale.y};
}

void BackdropCover::Update() {
  const plat::Camera* camera = plat::Camera::main();
  if (!camera) return;
  // Where the corners of the view meet the quad's plane, from its centre.
  const Vector3 centre = transform().position();
  Vector2 reach{0, 0};
  const float w = float(camera->pixelWidth()), h = float(camera->pixelHeight());
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, h}, Vector2{w, h}}) {
    const plat::Ray ray = camera->ScreenPointToRay({corner.x, corner.y, 0});
    if (std::abs(ray.direction.z) < 1e-4f) continue;
    const float distance = (centre.z - ray.origin.z) / ray.direction.z;
    if (distance <= 0) continue;
    const Vector3 hit = ray.GetPoint(distance);
    reach = {std::max(reach.x, std::abs(hit.x - centre.x)), std::max(reach.y, std::abs(hit.y - centre.y))};
  }
  const Vector2 size = CoverSize(base_, reach, maxStretch);
  const Vector3 now = transform().localScale();
  if (now.x != size.x || now.y != size.y) transform().SetLocalScale({size.x, size.y, now.z});
}

}  // namespace Cobalune::Pottery

#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTexture.h"

namespace plat {

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(ScreenInfo::width(), 1); }

int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : std::max(ScreenInfo::height(), 1); }

Matrix4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize;
    const float w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const Vector3 eye = t.position();
  return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
  const float ndcX = screenPoint.x / float(pixelWidth()) * 2.0f - 1.0f;
  const float ndcY = screenPoint.y / float(pixelHeight()) * 2.0f - 1.0f;
  const Matrix4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  Vector4 nearPoint = inverse * Vector4(ndcX, ndcY, -1, 1);
  Vector4 farPoint = inverse * Vector4(ndcX, ndcY, 1, 1);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = projectionMatrix() * view;
  clip /= clip.w;
  return {(clip.x + 1) * 0.5f * float(pixelWidth()), (clip.y + 1) * 0.5f * float(pixelHeight()), view.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : allCameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace plat

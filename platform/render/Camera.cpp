/*
 * Turns a camera's settings and transform into matrices and maps points between screen and world
 * with them. The target's pixel size gives the aspect, which shapes the projection; projection
 * times view then serves both mapping directions, lens shift included. Nothing is cached, so a
 * changed field counts from the next call.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTexture.h"

namespace plat {

// At least 1 for the screen, because aspect() and ScreenPointToRay divide by these sizes.
int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : std::max(ScreenInfo::width(), 1); }

int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : std::max(ScreenInfo::height(), 1); }

namespace {

Matrix4 CentredProjection(const Camera& camera) {
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    const float w = h * camera.aspect();
    return glm::orthoLH_NO(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
  }
  return glm::perspectiveLH_NO(camera.fieldOfView * Mathf::Deg2Rad, camera.aspect(), camera.nearClipPlane, camera.farClipPlane);
}

}  // namespace

Matrix4 Camera::projectionMatrix() const {
  const Matrix4 centred = CentredProjection(*this);
  if (lensShift == Vector2{0, 0}) return centred;
  // Slides the picture after the projection: x' = x + shift * w, the same shift at every depth.
  Matrix4 shift(1);
  // Column 3 is multiplied by w: a shift of 0.5 moves the view's axis from pixel 400 to 600 in a
  // picture 800 wide.
  shift[3][0] = lensShift.x;
  shift[3][1] = lensShift.y;
  return shift * centred;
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
  // Depths -1 and 1 are the near and far planes, so the ray starts on the near plane, not at the
  // eye.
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
  // z is the distance along the view axis, negative behind the camera, where a perspective x and y
  // come out mirrored.
  return {(clip.x + 1) * 0.5f * float(pixelWidth()), (clip.y + 1) * 0.5f * float(pixelHeight()), view.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : allCameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  // Null when no camera is active and enabled.
  return first;
}

}  // namespace plat

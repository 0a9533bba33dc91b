// The camera's lens shift moves the picture, not the camera: a point on the view's axis lands at
// the shifted centre at every depth, and the ray through any screen point meets the world point
// drawn there (what picking and the pictures agree on).
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace plat;

TEST(CameraLensShift, MovesThePictureAndKeepsRaysAndScreenPointsInAgreement) {
  const Screen before = Input::State().screen;
  Input::State().screen = {1280, 720};
  World world;
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  camera.transform().SetPosition({0, 2, -5});
  camera.transform().LookAt({0, 0.5f, 0});
  for (const bool orthographic : {false, true}) {
    SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
    camera.orthographic = orthographic;
    camera.lensShift = {-0.45f, 0.2f};
    const Vector2 centre{(1 - 0.45f) * 0.5f * 1280, (1 + 0.2f) * 0.5f * 720};
    for (const float depth : {1.0f, 4.0f, 30.0f}) {
      const Vector3 onAxis = camera.WorldToScreenPoint(camera.transform().position() + camera.transform().forward() * depth);
      EXPECT_NEAR(onAxis.x, centre.x, 0.05f) << depth;
      EXPECT_NEAR(onAxis.y, centre.y, 0.05f) << depth;
      EXPECT_NEAR(onAxis.z, depth, 1e-3f);
    }
    for (const Vector3 point : {Vector3{0.7f, 1.1f, 0.4f}, Vector3{-1.5f, 0, 2}, Vector3{0, 0.5f, 0}}) {
      const Vector3 screen = camera.WorldToScreenPoint(point);
      const Ray ray = camera.ScreenPointToRay(screen);
      const Vector3 along = point - ray.origin;
      EXPECT_LT(glm::length(along - ray.direction * glm::dot(along, ray.direction)), 1e-3f) << "the ray meets the point";
    }
    camera.lensShift = {0, 0};
    const Vector3 centred = camera.WorldToScreenPoint(camera.transform().position() + camera.transform().forward() * 4.0f);
    EXPECT_NEAR(centred.x, 640, 0.05f);
    EXPECT_NEAR(centred.y, 360, 0.05f);
  }
  Input::State().screen = before;
}

#pragma once
// A perspective (or orthographic) camera. Cameras draw in increasing depth order; each
// clears to its background colour unless told to keep what is there.
#include "platform/engine/Component.h"
#include "platform/engine/Tracked.h"
#include "platform/math/Math.h"
#include "platform/render/Readback.h"

namespace plat {

class RenderTexture;

enum class CameraClear { SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  // Moves the picture's centre off the view's axis, in normalised units (the view is 2 across):
  // the camera frames off centre without turning, so lines upright in the world stay upright.
  Vector2 lensShift{0, 0};
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClear clearFlags = CameraClear::SolidColor;
  float depth = 0;
  int cullingMask = ~0;  // layers drawn, one bit a layer
  // Drawn into this render target instead of the screen when set.
  RenderTexture* targetTexture = nullptr;

  // Size of what the camera draws into, in pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

  Matrix4 projectionMatrix() const;
  Matrix4 worldToCameraMatrix() const;
  // The ray from the camera through a screen point (pixels, origin bottom left).
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;

  // Draws this camera, enabled or not, into its targetTexture in the frame's render stage, after
  // the frame's own cameras (Readback::RenderCamera; read it back with Readback.h).
  void Render() { Readback::RenderCamera(*this); }

  static Camera* main();  // the first enabled camera tagged "MainCamera", else the first one
  static const std::vector<Camera*>& allCameras() { return Tracked<Camera>::All(); }

 private:
  Tracked<Camera> tracked_{this};
};

}  // namespace plat

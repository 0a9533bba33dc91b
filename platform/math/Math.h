#pragma once
// Vectors, quaternions, rectangles, colours and rays. glm underneath; the engine's
// coordinate convention is left-handed with y up and +z forward.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Min(float a, float b) { return a < b ? a : b; }
}  // namespace Mathf

// Rotation of `degrees` about `axis`, in the engine's left-handed sense (clockwise seen
// from the axis tip for positive angles, as seen from above for y).
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  Vector4 ToVector() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;
};

// "#RRGGBB" (or "#RRGGBBAA") to a colour with alpha 1 (or the given alpha).
std::optional<Color> ParseHtmlColor(std::string_view text);
// Upper-case "RRGGBB" of a colour, no "#".
std::string ToHtmlStringRGB(const Color& c);

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color32&) const = default;
};
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  // Whether the two share some area (an empty rectangle shares none).
  bool Overlaps(const Rect& o) const {
    return std::min(xMax(), o.xMax()) > std::max(x, o.x) && std::min(yMax(), o.yMax()) > std::max(y, o.y);
  }
  bool operator==(const Rect&) const = default;
};

// The largest rectangle of shape `aspect` (width over height) centred in `outer`: how a picture
// is fitted without stretching. `outer` itself when either has no shape.
Rect FitInside(const Rect& outer, float aspect);
// The middle part of `uv` that shows a picture of shape `pictureAspect` at shape `aspect`
// without stretching: how a picture fills a rectangle, its overhang cut evenly.
Rect CropToAspect(const Rect& uv, float pictureAspect, float aspect);

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace plat

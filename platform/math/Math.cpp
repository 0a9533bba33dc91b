/*
 * Turns angles in degrees into rotations and back, converts colours between hex text, bytes and
 * floats, and fits pictures to a shape without stretching. Hex text is parsed to bytes and then
 * scaled to floats; writing goes the other way, through clamped and rounded bytes. Every function
 * works from its arguments alone, so no state is shared and no call order matters.
 */
#include "platform/math/Math.h"

#include <charconv>
#include <cstdio>

namespace plat {

// The axis may have any length but zero, which cannot be normalised.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  // The quaternion algebra is the same in either handedness: +90 degrees about y takes +z to
  // +x, which reads as clockwise from above in the engine's left-handed frame.
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees) {
  // Applied z, then x, then y, as in common engines.
  const Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
  const Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
  const Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
  return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q)); }

// Needs two readable characters. The end check rejects a half-parsed pair: "1G" stops after the 1.
static std::optional<uint8_t> ParseHexByte(std::string_view two) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(two.data(), two.data() + 2, value, 16);
  if (ec != std::errc{} || end != two.data() + 2) return std::nullopt;
  return static_cast<uint8_t>(value);
}

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 < text.size(); ++i) {
    const auto byte = ParseHexByte(text.substr(i * 2, 2));
    if (!byte) return std::nullopt;
    bytes[i] = *byte;
  }
  return ToColor(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
}

std::string ToHtmlStringRGB(const Color& c) {
  const Color32 c32 = ToColor32(c);
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c32.r, c32.g, c32.b);
  return text;
}

// Clamping first keeps the rounded value within a byte: 0.5 becomes 127.5, then 128.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// A 200 by 100 outer at aspect 1 gives a 100 by 100 result, moved 50 right.
Rect FitInside(const Rect& outer, float aspect) {
  if (aspect <= 0 || outer.height <= 0) return outer;
  if (outer.width / outer.height > aspect) {
    const float w = outer.height * aspect;
    return {outer.x + (outer.width - w) * 0.5f, outer.y, w, outer.height};
  }
  const float h = outer.width / aspect;
  return {outer.x, outer.y + (outer.height - h) * 0.5f, outer.width, h};
}

Rect CropToAspect(const Rect& uv, float pictureAspect, float aspect) {
  if (aspect <= 0 || pictureAspect <= 0) return uv;
  // Picture 2, target 1: keep is 0.5, so a full uv becomes x 0.25, width 0.5.
  if (pictureAspect > aspect) {
    const float keep = aspect / pictureAspect;
    return {uv.x + uv.width * (1 - keep) * 0.5f, uv.y, uv.width * keep, uv.height};
  }
  const float keep = pictureAspect / aspect;
  return {uv.x, uv.y + uv.height * (1 - keep) * 0.5f, uv.width, uv.height * keep};
}

}  // namespace plat

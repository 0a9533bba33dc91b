// Signed distances to simple 2D shapes (negative inside), for sprites, icons and painted
// patterns, and their anti-aliased coverage. Units are whatever the caller measures in; pass
// the size of a pixel in those units to Coverage.
#pragma once

#include <cmath>
#include <vector>

#include "tools/Picture.h"

namespace assetgen {

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Rotate(Vec2 p, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Coverage of the inside (distance < 0) over a soft edge `pixel` wide: 1 inside, 0 outside.
inline float Coverage(float distance, float pixel) { return Clamp01(0.5f - distance / pixel); }

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }  // a without b
inline float Intersect(float a, float b) { return std::max(a, b); }
// Union with a rounded fillet of radius k where the shapes meet.
inline float SmoothUnion(float a, float b, float k) {
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Lerp(b, a, h) - k * h * (1 - h);
}

inline float CircleDistance(Vec2 p, Vec2 centre, float radius) { return Length(p - centre) - radius; }

// An axis-aligned box of half size `half` around `centre`, its corners rounded by `radius`.
inline float BoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius = 0) {
  const float qx = std::abs(p.x - centre.x) - half.x + radius, qy = std::abs(p.y - centre.y) - half.y + radius;
  const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A stroke from a to b with round caps, `radius` thick on each side.
inline float SegmentDistance(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f));
  return Length(pa - ba * h) - radius;
}

// A stroke through the points in order.
inline float PolylineDistance(Vec2 p, const std::vector<Vec2>& points, float radius) {
  float d = 1e9f;
  for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i], radius));
  return d;
}

// A closed polygon, either winding.
inline float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
    d = std::min(d, Dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// A ring of mean radius `radius` and half thickness `half`.
inline float RingDistance(Vec2 p, Vec2 centre, float radius, float half) { return std::abs(Length(p - centre) - radius) - half; }

// A star with `points` tips: outer radius `outer`, inner `inner`, first tip straight up
// (towards -y, as in picture rows).
inline float StarDistance(Vec2 p, Vec2 centre, int points, float outer, float inner, float rotation = 0) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = rotation - kPi / 2 + float(i) * kPi / float(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return PolygonDistance(p, v);
}

}  // namespace assetgen

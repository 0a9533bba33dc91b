#include "exports/PrintSolid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace Cobalune::Pottery::Exports {

namespace {
// Sizes no printer makes, or at which single-precision coordinates could no longer keep the
// points of the solid apart, are refused.
constexpr double kLowestMm = 1, kTallestMm = 2000, kThinnestWallMm = 0.01;

double Cross(const ProfilePoint& a, const ProfilePoint& b) { return a.r * b.y - a.y * b.r; }
ProfilePoint Minus(const ProfilePoint& a, const ProfilePoint& b) { return {a.r - b.r, a.y - b.y}; }
ProfilePoint Along(const ProfilePoint& from, const ProfilePoint& to, double t) {
  return {from.r + (to.r - from.r) * t, from.y + (to.y - from.y) * t};
}

// Where segment a0→a1 meets segment b0→b1, or nothing (parallel ones never meet here).
std::optional<ProfilePoint> Meeting(const ProfilePoint& a0, const ProfilePoint& a1, const ProfilePoint& b0, const ProfilePoint& b1) {
  const ProfilePoint da = Minus(a1, a0), db = Minus(b1, b0), gap = Minus(b0, a0);
  const double denominator = Cross(da, db);
  if (denominator == 0) return std::nullopt;
  const double t = Cross(gap, db) / denominator, u = Cross(gap, da) / denominator;
  if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
  return Along(a0, a1, t);
}

// The path with every loop it makes over itself cut off at the crossing, the farthest crossing
// first. Segments more than `reach` apart along the path never meet, which keeps this linear
// in the path's length.
std::vector<ProfilePoint> WithoutLoops(const std::vector<ProfilePoint>& path, size_t reach) {
  std::vector<ProfilePoint> kept;
  if (path.empty()) return kept;
  kept.reserve(path.size());
  ProfilePoint from = path[0];
  kept.push_back(from);
  // The segment from `from` to path[at + 1], a part of path segment `at`.
  for (size_t at = 0; at + 1 < path.size();) {
    size_t crossed = 0;
    std::optional<ProfilePoint> crossing;
    for (size_t later = std::min(at + reach, path.size() - 2); later >= at + 2 && !crossing; --later) {
      crossing = Meeting(from, path[at + 1], path[later], path[later + 1]);
      crossed = later;
    }
    if (crossing) {
      from = *crossing;
      at = crossed;
    } else {
      from = path[at + 1];
      ++at;
    }
    kept.push_back(from);
  }
  return kept;
}

// The inner wall from the rim down: each outer point moved in along its normal.
std::vector<ProfilePoint> InnerWall(const std::vector<ProfilePoint>& outer, double wall) {
  const std::vector<ProfilePoint> normals = OutwardNormals(outer);
  std::vector<ProfilePoint> inner(outer.size());
  for (size_t i = 0; i < outer.size(); ++i) {
    const size_t ring = outer.size() - 1 - i;
    inner[i] = {outer[ring].r - wall * normals[ring].r, outer[ring].y - wall * normals[ring].y};
  }
  // An inner point lies within `wall` of its ring's height, so segments meet only within a few
  // ring spacings of each other.
  const double spacing = outer[1].y - outer[0].y;
  const size_t reach = size_t(std::ceil(std::min(2 * wall / spacing, double(outer.size())))) + 2;
  return WithoutLoops(inner, reach);
}

// The inner wall from where it first lies no higher than the rim: at a lip that flares out, the
// wall moved in along its normal rises over the rim, and the pot would stand taller than asked.
std::vector<ProfilePoint> BelowRim(std::vector<ProfilePoint> inner, double rimHeight) {
  const auto below = std::find_if(inner.begin(), inner.end(), [&](const ProfilePoint& p) { return p.y <= rimHeight; });
  if (below == inner.begin() || below == inner.end()) return inner;
  const ProfilePoint& over = *(below - 1);
  const ProfilePoint start = Along(over, *below, (over.y - rimHeight) / (over.y - below->y));
  inner.erase(inner.begin(), below);
  inner.insert(inner.begin(), {start.r, rimHeight});
  return inner;
}

// Down the inner wall from the rim to where the hollow ends: on the axis (the clay is solid from
// there down) or on the floor, then over the floor to the axis.
void AppendHollow(const std::vector<ProfilePoint>& innerWall, double floorTop, double rimHeight, std::vector<ProfilePoint>& section) {
  const std::vector<ProfilePoint> inner = BelowRim(innerWall, rimHeight);
  const auto inside = [&](const ProfilePoint& p) { return p.r >= kWeldMm && p.y >= floorTop; };
  if (!inside(inner[0])) {
    section.push_back({0, rimHeight});  // no hollow at all: a flat top over the whole rim
    return;
  }
  for (size_t k = 0; k + 1 < inner.size(); ++k) {
    const ProfilePoint& at = inner[k];
    const ProfilePoint& next = inner[k + 1];
    section.push_back(at);
    if (inside(next)) continue;
    constexpr double never = std::numeric_limits<double>::infinity();
    const double toAxis = next.r < kWeldMm ? (at.r - kWeldMm) / (at.r - next.r) : never;
    const double toFloor = next.y < floorTop ? (at.y - floorTop) / (at.y - next.y) : never;
    if (toAxis <= toFloor) {
      section.push_back({0, Along(at, next, toAxis).y});
    } else {
      section.push_back({Along(at, next, toFloor).r, floorTop});
      section.push_back({0, floorTop});
    }
    return;
  }
  // The wall moved in from the foot always lies below the floor's top, so this is not reached.
  section.push_back({inner.back().r, floorTop});
  section.push_back({0, floorTop});
}

// Drops points that lie within the weld distance of the point kept before them; the two points
// on the axis stay, a point beside the last one gives way to it.
std::vector<ProfilePoint> Welded(const std::vector<ProfilePoint>& section) {
  const auto near = [](const ProfilePoint& a, const ProfilePoint& b) { return std::hypot(a.r - b.r, a.y - b.y) < kWeldMm; };
  std::vector<ProfilePoint> kept;
  kept.reserve(section.size());
  for (size_t k = 0; k < section.size(); ++k) {
    const bool last = k + 1 == section.size();
    if (!kept.empty() && near(kept.back(), section[k])) {
      if (!last) continue;
      if (kept.size() > 1) kept.pop_back();
    }
    kept.push_back(section[k]);
  }
  return kept;
}
}  // namespace

std::optional<std::string> PrintSizeProblem(const PrintSize& size) {
  if (!std::isfinite(size.heightMm) || size.heightMm < kLowestMm || size.heightMm > kTallestMm) {
    return "a print's height must lie between 1 and 2000 mm, not " + std::to_string(size.heightMm);
  }
  if (!std::isfinite(size.wallMm) || size.wallMm < kThinnestWallMm || size.wallMm > size.heightMm) {
    return "a print's wall must be at least 0.01 mm thick and no thicker than the pot is tall, not " + std::to_string(size.wallMm) +
           " mm";
  }
  return std::nullopt;
}

Solid PrintableSolid(const MeshData& profile, const PrintSize& size) {
  const std::vector<ProfilePoint> outer = ProfileCurve(profile, ScaleToHeight(profile, size.heightMm));
  return Revolve(CrossSection(outer, size.wallMm), SidesOf(profile));
}

std::vector<ProfilePoint> CrossSection(const std::vector<ProfilePoint>& outerCurve, double wall) {
  std::vector<ProfilePoint> outer = outerCurve;
  for (ProfilePoint& p : outer) p.r = std::max(p.r, kWeldMm);  // the outer wall stays off the axis
  std::vector<ProfilePoint> section;
  section.reserve(2 * outer.size() + 4);
  section.push_back({0, outer.front().y});
  section.insert(section.end(), outer.begin(), outer.end());
  AppendHollow(InnerWall(outer, wall), outer.front().y + wall, outer.back().y, section);
  return Welded(section);
}

double RevolvedVolume(const std::vector<ProfilePoint>& section) {
  // Green's theorem turns the area integral of r over the section into a sum over its edges;
  // the closing edge runs along the axis and adds nothing.
  double sum = 0;
  for (size_t k = 0; k + 1 < section.size(); ++k) {
    const ProfilePoint& a = section[k];
    const ProfilePoint& b = section[k + 1];
    sum += (b.y - a.y) * (a.r * a.r + a.r * b.r + b.r * b.r);
  }
  return std::numbers::pi * sum / 3;
}

Solid Revolve(const std::vector<ProfilePoint>& section, int sides) {
  std::vector<double> cosines(static_cast<size_t>(sides)), sines(static_cast<size_t>(sides));
  for (int j = 0; j < sides; ++j) {
    const double angle = 2 * std::numbers::pi * j / sides;
    cosines[size_t(j)] = std::cos(angle);
    sines[size_t(j)] = std::sin(angle);
  }
  Solid solid;
  const size_t offAxis = size_t(std::count_if(section.begin(), section.end(), [](const ProfilePoint& p) { return p.r > 0; }));
  solid.vertices.reserve(offAxis * size_t(sides) + section.size() - offAxis);
  solid.triangles.reserve(2 * offAxis * size_t(sides));
  const uint32_t n = uint32_t(sides);
  uint32_t previous = 0;  // first vertex of the point before
  for (size_t k = 0; k < section.size(); ++k) {
    const ProfilePoint& p = section[k];
    const uint32_t first = uint32_t(solid.vertices.size());
    const bool onAxis = p.r == 0;
    if (onAxis) {
      solid.vertices.push_back({0.0f, float(p.y), 0.0f});
    } else {
      for (int j = 0; j < sides; ++j) {
        solid.vertices.push_back({float(p.r * cosines[size_t(j)]), float(p.y), float(p.r * sines[size_t(j)])});
      }
    }
    if (k > 0) {
      const bool previousOnAxis = section[k - 1].r == 0;
      for (uint32_t j = 0; j < n; ++j) {
        const uint32_t next = (j + 1) % n;  // the seam: the last column joins the first
        if (previousOnAxis) {
          solid.triangles.push_back({previous, first + j, first + next});
        } else if (onAxis) {
          solid.triangles.push_back({previous + j, first, previous + next});
        } else {
          solid.triangles.push_back({previous + j, first + j, first + next});
          solid.triangles.push_back({previous + j, first + next, previous + next});
        }
      }
    }
    previous = first;
  }
  return solid;
}

double EnclosedVolume(const Solid& solid) {
  double sum = 0;
  for (const std::array<uint32_t, 3>& t : solid.triangles) {
    const std::array<float, 3>& a = solid.vertices[t[0]];
    const std::array<float, 3>& b = solid.vertices[t[1]];
    const std::array<float, 3>& c = solid.vertices[t[2]];
    // a · (b × c): six times the signed volume of the tetrahedron the triangle makes with the origin.
    sum += double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) + double(a[1]) * (double(b[2]) * c[0] - double(b[0]) * c[2]) +
           double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0]);
  }
  return sum / 6;
}

}  // namespace Cobalune::Pottery::Exports

/*
 * Checks a pot's profile and turns it into a scaled curve with outward normals. ProfileProblem has
 * to pass first: ScaleToHeight divides by the profile's height and ProfileCurve dereferences the
 * radii, neither with a check of its own.
 */
#include "exports/PotProfile.h"

#include <algorithm>
#include <cmath>

namespace Cobalune::Pottery::Exports {

std::optional<std::string> ProfileProblem(const MeshData& profile) {
  const int64_t columns = profile.Faces(), rings = profile.HeightSegments();
  // Three sides at least: two would make a flat sheet of the wall.
  if (columns < 4) return "the pot has " + std::to_string(columns) + " columns; a closed surface needs at least 4";
  // With one ring the height, (rings - 1) × spacing, would be 0 and ScaleToHeight would divide by
  // it.
  if (rings < 2) return "the pot has " + std::to_string(rings) + " rings; it needs at least 2";
  if (columns * rings > MeshData::kMaxGridVertices) {
    return "the pot's grid of " + std::to_string(columns) + " × " + std::to_string(rings) + " is larger than the " +
           std::to_string(MeshData::kMaxGridVertices) + " vertices a pot may have";
  }
  const float spacing = profile.Height();
  // NaN compares false with 0, so the finite test is needed to catch it.
  if (!std::isfinite(spacing) || spacing <= 0) return "the pot's ring spacing " + std::to_string(spacing) + " is not positive";
  const std::vector<float>* radii = profile.Radius().get();
  if (!radii || radii->size() != size_t(rings)) {
    return "the pot has " + std::to_string(radii ? radii->size() : 0) + " radii for its " + std::to_string(rings) + " rings";
  }
  const auto bad = std::find_if(radii->begin(), radii->end(), [](float r) { return !std::isfinite(r) || r <= 0; });
  if (bad != radii->end()) {
    return "ring " + std::to_string(bad - radii->begin()) + " of the pot has the radius " + std::to_string(*bad) +
           ", which is not positive";
  }
  return std::nullopt;
}

double ScaleToHeight(const MeshData& profile, double height) {
  // Five rings 0.5 apart span 4 × 0.5 = 2, so a height of 120 gives the scale 60.
  return height / (double(profile.HeightSegments() - 1) * double(profile.Height()));
}

std::vector<ProfilePoint> ProfileCurve(const MeshData& profile, double scale) {
  const std::vector<float>& radii = *profile.Radius();
  const double spacing = profile.Height();
  std::vector<ProfilePoint> curve(radii.size());
  for (size_t i = 0; i < radii.size(); ++i) curve[i] = {double(radii[i]) * scale, double(i) * spacing * scale};
  return curve;
}

std::vector<ProfilePoint> OutwardNormals(const std::vector<ProfilePoint>& curve) {
  std::vector<ProfilePoint> normals(curve.size());
  // Needs at least two points at different places: an empty curve would wrap this around, and a
  // single point would give a zero length below.
  const size_t last = curve.size() - 1;
  for (size_t i = 0; i < curve.size(); ++i) {
    const ProfilePoint& before = curve[i == 0 ? 0 : i - 1];
    const ProfilePoint& after = curve[std::min(i + 1, last)];
    // The curve climbs with the clay on its left: its direction turned a quarter clockwise
    // points away from the clay.
    const double dr = after.r - before.r, dy = after.y - before.y;
    const double length = std::hypot(dr, dy);
    // A straight wall, dr = 0 and dy = 2, gives (1, 0), level and outward; one flaring at dr = dy
    // gives about (0.71, -0.71), tilted down.
    normals[i] = {dy / length, -dr / length};
  }
  return normals;
}

}  // namespace Cobalune::Pottery::Exports

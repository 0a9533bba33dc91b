/*
 * Each frame turns the radii around the selected ring into a local x and z scale, dividing out the
 * parent's own scale.
 */
#include "pottery/RingMarker.h"

#include <algorithm>

namespace Cobalune::Pottery {

float RingMarker::HugRadius(const std::vector<float>& radii, int ring) {
  if (radii.empty()) return kClearance;
  const int last = int(radii.size()) - 1;
  const int c = std::clamp(ring, 0, last);
  const float here = radii[size_t(c)];
  const float below = radii[size_t(std::max(c - 1, 0))], above = radii[size_t(std::min(c + 1, last))];
  // Radii of 0.8 below, 1.0 here and 2.0 above give 1.25; narrower neighbours never lower the
  // reach, and an end ring stands in for its missing neighbour.
  const float reach = std::max({here, here + (below - here) * 0.25f, here + (above - here) * 0.25f});
  return reach + kClearance;
}

void RingMarker::Update() {
  if (!shaping || !pottery || !pottery->meshData.Radius()) return;
  const plat::Transform* marker = transform().parent();
  const plat::Vector3 outer = marker ? marker->localScale() : plat::Vector3{1};
  const float needed = HugRadius(*pottery->meshData.Radius(), shaping->selectedSegment()) / kMeshRadius;
  // A parent flattened to zero cannot be divided out.
  const auto across = [&](float outerScale) { return outerScale != 0 ? needed / outerScale : needed; };
  transform().SetLocalScale({across(outer.x), 1, across(outer.z)});
}

}  // namespace Cobalune::Pottery

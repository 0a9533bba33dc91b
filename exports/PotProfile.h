#pragma once
// The pot's profile as a curve in the half plane through its axis: r from the axis outward, y up
// the axis, ring i at height i × spacing. Both exports start from it: the print's cross-section
// and the model's surface normals.
#include <optional>
#include <string>
#include <vector>

#include "pottery/MeshData.h"

namespace Cobalune::Pottery::Exports {

struct ProfilePoint {
  double r = 0;
  double y = 0;
};

// Why a profile cannot be exported (too few rings or columns for a closed surface, a missing,
// negative or non-finite radius or spacing, a grid over MeshData::kMaxGridVertices), or nothing
// when it can. A profile read from a mesh file has passed the reader's checks, but one built in
// code or a hostile file's numbers may still fail these.
std::optional<std::string> ProfileProblem(const MeshData& profile);

// The sides of the exported surfaces: the grid's columns less the seam column, which repeats
// column 0 at a full turn.
inline int SidesOf(const MeshData& profile) { return profile.Faces() - 1; }

// Ring i of the profile as (radius, height), every number times `scale`. The profile must have
// passed ProfileProblem.
std::vector<ProfilePoint> ProfileCurve(const MeshData& profile, double scale);
// The scale at which the profile stands `height` tall.
double ScaleToHeight(const MeshData& profile, double height);

// The unit normal of the surface of revolution at each point of the curve, pointing out of the
// pot, in the (r, y) plane: square to the curve's direction there (from the point before to the
// point after; from the end point to its neighbour at the ends).
std::vector<ProfilePoint> OutwardNormals(const std::vector<ProfilePoint>& curve);

}  // namespace Cobalune::Pottery::Exports

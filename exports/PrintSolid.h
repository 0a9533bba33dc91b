#pragma once
// The pot as a printable solid: its cross-section through the axis, and that cross-section turned
// about the axis into a closed triangle mesh. Plain data, so each step is checked without files.
//
//   const std::vector<ProfilePoint> section = CrossSection(ProfileCurve(profile, scale), wallMm);
//   const Solid solid = Revolve(section, SidesOf(profile));
#include <array>
#include <cstdint>
#include <vector>

#include "exports/PotExport.h"
#include "exports/PotProfile.h"

namespace Cobalune::Pottery::Exports {

// Points closer than this (millimetres) are one point: far below what a printer makes, far
// above the rounding of single-precision coordinates on a pot of any printable size.
inline constexpr double kWeldMm = 1e-3;

// The solid's boundary in the (r, y) half plane, from the axis at the foot, round the clay with
// the clay on the left (out along the underside, up the outer wall, in over the rim, down the
// inner wall, in over the floor) and back to the axis: every point but the first and last lies
// off the axis (r > 0), and those two lie on it (r = 0).
//
// The inner wall is the outer one moved in along its normal by `wall`, below the rim's height
// (so a flaring lip keeps the pot as tall as its profile); the floor is as thick as the wall. Where the clay is thinner than two walls
// (the inner wall would cross the axis) it is solid, and so is everything below: a hollow sealed off under a solid neck could neither
// be printed nor emptied. The same holds for a pot no taller than its floor. Where the moved wall loops over itself (a bend tighter
// than the wall is thick) the loop is cut off.
std::vector<ProfilePoint> CrossSection(const std::vector<ProfilePoint>& outer, double wall);

// The volume the cross-section sweeps in a full turn about the axis (Pappus), exact for the
// straight edges between its points.
double RevolvedVolume(const std::vector<ProfilePoint>& section);

// The vertices and triangles of a closed mesh; each triangle's corners go counter-clockwise seen
// from outside.
struct Solid {
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
};

// The cross-section turned about the y axis in `sides` equal steps, starting on +x and turning
// towards +z as the pot's grid does: one vertex per point on the axis, `sides` per point off it,
// so the seam is one column shared by the triangles on both sides of it.
Solid Revolve(const std::vector<ProfilePoint>& section, int sides);

// Why a print cannot be made at this size (lower than 1 mm or taller than 2 m, where single
// precision could no longer keep its points apart; a wall thinner than 0.01 mm or thicker than
// the pot is tall), or nothing when it can.
std::optional<std::string> PrintSizeProblem(const PrintSize& size);
// The pot standing size.heightMm tall with walls and floor size.wallMm thick, in millimetres.
// The profile and size must have passed ProfileProblem and PrintSizeProblem.
Solid PrintableSolid(const MeshData& profile, const PrintSize& size);

// The volume a closed, outward-wound mesh encloses.
double EnclosedVolume(const Solid& solid);

}  // namespace Cobalune::Pottery::Exports

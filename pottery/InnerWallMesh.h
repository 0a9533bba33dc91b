#pragma once
// The inside of a hollow pot, derived from the same profile as the pot's outer mesh: a rounded
// rim that starts on the outer wall's top ring and rolls over to an inner wall a little inside
// the outer one, which follows the profile down to a floor just above the base. Vertex colours
// darken it with depth, so the pot's own material shows the same clay, shaded, inside.
//
// Every build writes into the mesh's own buffers, which keep their size from frame to frame:
// with the same ring and column counts nothing is allocated.
//
//   InnerWallMesh inside;
//   inside.Build(pot.meshData, mesh);   // once per rebuild of the pot
#include <vector>

#include "platform/render/Mesh.h"
#include "pottery/MeshData.h"

namespace Cobalune::Pottery {

class InnerWallMesh {
 public:
  static constexpr float kWallThickness = 0.04f;  // at most; a thin ring keeps 40 % of its radius
  static constexpr float kFloorHeight = 0.05f;    // the inside floor, above ring 0 and below ring 1
  static constexpr int kRimSegments = 6;          // half a turn over the rim

  // Rows of vertices from the outer top ring over the rim, down the inside and across the floor.
  static int RowCount(int rings) { return kRimSegments + rings + 2; }
  // The wall's thickness at a ring of radius r.
  static float Thickness(float r);

  // Fills `mesh` for the profile's current radii and spacing. A profile without radii, or
  // fewer than 2 rings or columns, empties it.
  void Build(const MeshData& profile, plat::Mesh& mesh);

 private:
  // One row of the profile curve: radius and height, the unit normal in the same plane, the
  // texture's v and the shade.
  struct PathPoint {
    float radius, y, normalRadius, normalY, v, shade;
  };
  void BuildPath(const std::vector<float>& radii, float spacing);
  void BuildTopology(plat::Mesh& mesh, int faces, int rings);

  std::vector<PathPoint> path_;
  std::vector<float> cos_, sin_;  // per column
  int topologyFaces_ = -1, topologyRings_ = -1;
};

}  // namespace Cobalune::Pottery

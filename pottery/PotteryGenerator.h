#pragma once
// The pot object's component: owns the current MeshData and rebuilds the pot mesh from it
// once per frame, so any change to the profile shows on the next frame. Column count, ring
// count and ring spacing change through Faces, HeightSegments and Height, which replace the
// MeshData by one of the new size: one number changes, the other two stay those of the profile
// in force, also when that profile was handed over from outside (a loaded shape). The pot
// object also carries a collider, a MeshFilter and a MeshRenderer; add those before this
// component.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/render/MeshRenderer.h"
#include "pottery/MeshData.h"

namespace Cobalune::Pottery {

class PotteryGenerator : public plat::Component {
 public:
  PotteryGenerator();

  plat::MeshFilter* Filter();
  plat::MeshRenderer* MeshRenderer();

  // The setters act only when the value differs (Height: exact float equality) and do not
  // clamp. A count below 2 throws std::out_of_range and keeps the current profile; the refused
  // count is not kept for later changes either.
  int Faces() const { return meshData.Faces(); }
  void SetFaces(int faces);
  int HeightSegments() const { return meshData.HeightSegments(); }
  void SetHeightSegments(int rings);
  float Height() const { return meshData.Height(); }
  void SetHeight(float spacing);

  // Prepares the mesh object and replaces the profile with one of the size last asked for
  // (50 x 20 at first, then the setters' counts). The next frame's rebuild fills the mesh.
  void Assemble();

  const std::shared_ptr<plat::Mesh>& mesh() const { return _mesh; }

  // The current profile and grid. Replacing it needs no call: the next frame shows it.
  MeshData meshData;
  // Raised at the end of every rebuild.
  plat::Event<> OnPotteryChange;

 protected:
  void Awake() override;
  void Update() override { Generate(); }

 private:
  void Generate();
  // Assemble at these counts, once they are known to be valid.
  void AssembleAt(int faces, int rings);
  void BuildTopology(int faces, int rings);

  plat::MeshFilter* _filter = nullptr;
  plat::MeshRenderer* _renderer = nullptr;
  std::shared_ptr<plat::Mesh> _mesh;
  int32_t _heightSegments = 0;
  int32_t _faces = 0;

  // Triangles and texture coordinates depend on the grid's size alone: built when it changes.
  std::vector<plat::Vector2> uvs_;
  std::vector<int32_t> triangles_;
  int topologyFaces_ = -1;
  int topologyRings_ = -1;
};

}  // namespace Cobalune::Pottery

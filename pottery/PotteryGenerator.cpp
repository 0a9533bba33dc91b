#include "pottery/PotteryGenerator.h"
#include "platform/engine/Debug.h"

namespace Cobalune::Pottery {

PotteryGenerator::PotteryGenerator() {
  OnPotteryChange.Add([] {});  // never empty when raised
}

plat::MeshFilter* PotteryGenerator::Filter() {
  if (!_filter) _filter = GetComponent<plat::MeshFilter>();
  return _filter;
}

plat::MeshRenderer* PotteryGenerator::MeshRenderer() {
  if (!_renderer) _renderer = GetComponent<plat::MeshRenderer>();
  return _renderer;
}

void PotteryGenerator::Awake() {
  _heightSegments = 20;
  _faces = 50;
  meshData.SetHeight(0.1f);
  Assemble();
  if (plat::MeshFilter* filter = Filter()) {
    filter->sharedMesh = _mesh;
  } else {
    plat::Debug::LogError("PotteryGenerator on '" + gameObject().name() + "' has no MeshFilter to show the pot");
  }
}

// Each setter changes one number of the profile in force and keeps the other two as they are
// now, whatever profile was handed over since the last change (a loaded shape of another size).
void PotteryGenerator::SetFaces(int faces) {
  if (faces == meshData.Faces()) return;
  AssembleAt(faces, meshData.HeightSegments());
}

void PotteryGenerator::SetHeightSegments(int rings) {
  if (rings == meshData.HeightSegments()) return;
  AssembleAt(meshData.Faces(), rings);
}

void PotteryGenerator::SetHeight(float spacing) {
  if (spacing == meshData.Height()) return;
  meshData.SetHeight(spacing);
  AssembleAt(meshData.Faces(), meshData.HeightSegments());
}

void PotteryGenerator::AssembleAt(int faces, int rings) {
  MeshData::CheckCounts(faces, rings);  // a refused count keeps the current profile and counts
  _faces = faces;
  _heightSegments = rings;
  Assemble();
}

void PotteryGenerator::Assemble() {
  if (!_mesh) {
    _mesh = std::make_shared<plat::Mesh>();
    _mesh->SetName("Procedural mesh");
    _mesh->MarkDynamic();
  } else {
    _mesh->Clear();
  }
  MeshData::CheckCounts(_faces, _heightSegments);
  if (_heightSegments == meshData.HeightSegments()) {
    // The same radius list, shared; the old grid's storage is reused when the size fits.
    const float spacing = meshData.Height();
    RadiusList radius = meshData.Radius();
    meshData = MeshData(_faces, _heightSegments, spacing, std::move(radius), meshData.TakeGrid());
  } else {
    MeshData next(_faces, _heightSegments, meshData.Height());
    for (float& r : *next.Radius()) r = 0.1f;  // a new ring count starts a thin cylinder again
    meshData = std::move(next);
  }
}

void PotteryGenerator::Generate() {
  plat::Mesh& mesh = *_mesh;
  // Straight into the mesh's own buffers, which keep their capacity from frame to frame.
  meshData.UpdateVertices(&mesh.EditVertices(), &mesh.EditNormals());
  const int F = meshData.Vertices().GetLength(0);
  const int H = meshData.Vertices().GetLength(1);
  const bool newTopology = F != topologyFaces_ || H != topologyRings_;
  if (newTopology) BuildTopology(F, H);
  // Triangles and texture coordinates depend on the grid's size only: they are written again
  // when it changes or when Assemble cleared the mesh, not every frame.
  if (newTopology || mesh.triangles().size() != triangles_.size() || mesh.uv().size() != uvs_.size()) {
    mesh.SetTriangles(triangles_);
    mesh.SetUVs(uvs_);
  }
  OnPotteryChange.Invoke();
}

void PotteryGenerator::BuildTopology(int F, int H) {
  triangles_.resize(size_t(std::max(H - 1, 0)) * size_t(std::max(F - 1, 0)) * 6);
  size_t t = 0;
  for (int i = 0; i < H - 1; ++i) {
    for (int j = 0; j < F - 1; ++j) {
      const int32_t a = i * F + j;         // V(j, i)
      const int32_t up = (i + 1) * F + j;  // V(j, i+1)
      triangles_[t++] = a;
      triangles_[t++] = up;
      triangles_[t++] = up + 1;
      triangles_[t++] = a;
      triangles_[t++] = up + 1;
      triangles_[t++] = a + 1;
    }
  }
  uvs_.resize(size_t(F) * size_t(H));
  const float du = 1.0f / float(F);
  const float dv = 1.0f / float(H);
  for (int i = 0; i < H; ++i)
    for (int j = 0; j < F; ++j) uvs_[size_t(i) * size_t(F) + size_t(j)] = {float(j) * du, float(i) * dv};
  topologyFaces_ = F;
  topologyRings_ = H;
}

}  // namespace Cobalune::Pottery

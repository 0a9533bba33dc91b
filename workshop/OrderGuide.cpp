/*
 * Each refresh turns the pot's ring radii and total height into a shape score, passes it to the
 * bar and text, then rebuilds the ghost if it is shown and the pot's height has changed. The ghost
 * needs a mesh before it can be built, so Start makes one if there is none and then refreshes
 * once. ghostHeight_ and shownPercent_ remember what was last drawn, and comparing against them
 * spares most of the mesh and text work.
 */
#include "workshop/OrderGuide.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "workshop/OrderScore.h"

namespace Cobalune::Pottery {

void OrderGuide::Start() {
  if (ghost && !ghost->sharedMesh) {
    ghost->sharedMesh = std::make_shared<plat::Mesh>();
    ghost->sharedMesh->SetName("Order ghost");
    ghost->sharedMesh->MarkDynamic();
  }
  Refresh();
}

void OrderGuide::Refresh() {
  if (!pottery) return;
  const MeshData& data = pottery->meshData;
  if (!data.Radius() || data.Radius()->size() < 2) return;
  // Height() is the spacing between rings here, so 5 rings 0.5 apart stand 2.0 high.
  const float height = ProfileHeight(int(data.Radius()->size()), data.Height());
  liveScore_ = OrderScore::Shape({*data.Radius(), height}, {order.rings, order.height});
  ShowScore(liveScore_);
  if (ghost) {
    const bool shown = !whileShown || whileShown->activeInHierarchy();
    if (ghost->gameObject().activeSelf() != shown) ghost->gameObject().SetActive(shown);
    // While hidden, the height is not recorded, so a ghost shown again after the pot grew is
    // rebuilt then.
    if (shown && height != ghostHeight_ && ghost->sharedMesh) {
      BuildGhost(order, height, *ghost->sharedMesh);
      ghostHeight_ = height;
    }
  }
}

void OrderGuide::ShowScore(float score) {
  if (meterFill) meterFill->anchorMax.x = std::clamp(score / 100, 0.0f, 1.0f);
  // Rounded down: 79.9 reads 79%, so the text does not claim 80 before the score reaches it.
  const int percent = int(std::floor(score));
  if (!meterText || percent == shownPercent_) return;
  shownPercent_ = percent;
  std::array<char, 16> text{};  // "Match 100%" fits the string's own buffer: no allocation
  std::snprintf(text.data(), text.size(), "Match %d%%", percent);
  meterText->SetText(text.data());
}

void OrderGuide::BuildGhost(const Order& order, float height, plat::Mesh& mesh) {
  // The extra column repeats the first one's position, so u can run to 1 at the seam.
  const int rings = int(order.rings.size()), columns = kGhostColumns + 1;
  if (rings < 2 || !(order.height > 0)) return;
  // With a pot 3 high and an order 2 high, scale is 3 / 2 * 1.02 = 1.53, and a target radius of
  // 0.5 is drawn at 0.765.
  const float scale = height / order.height * kGhostGap, step = height / float(rings - 1);
  std::vector<plat::Vector3>& vertices = mesh.EditVertices();
  std::vector<plat::Vector3>& normals = mesh.EditNormals();
  vertices.resize(size_t(rings) * size_t(columns));
  normals.resize(vertices.size());
  for (int i = 0; i < rings; ++i) {
    const float r = order.rings[size_t(i)] * scale;
    for (int j = 0; j < columns; ++j) {
      const float angle = float(j) / float(kGhostColumns) * 2 * float(M_PI);
      const plat::Vector3 out{std::cos(angle), 0, std::sin(angle)};
      const size_t at = size_t(i) * size_t(columns) + size_t(j);
      vertices[at] = {out.x * r, float(i) * step, out.z * r};
      normals[at] = out;
    }
  }
  if (mesh.triangles().size() == size_t(rings - 1) * size_t(kGhostColumns) * 6) return;  // the topology stands
  std::vector<plat::Vector2>& uvs = mesh.EditUVs();
  uvs.resize(vertices.size());
  for (size_t k = 0; k < uvs.size(); ++k) {
    const size_t column = k % size_t(columns), ring = k / size_t(columns);
    uvs[k] = {float(column) / float(kGhostColumns), float(ring) / float(rings - 1)};
  }
  std::vector<int32_t>& triangles = mesh.EditTriangles();
  triangles.clear();
  for (int i = 0; i + 1 < rings; ++i) {
    for (int j = 0; j < kGhostColumns; ++j) {
      // For ring 1, column 2: a = 49 + 2 = 51 and up = 100, giving triangles 51, 100, 101 and 51,
      // 101, 52.
      const int32_t a = i * columns + j, up = a + columns;
      for (int32_t v : {a, up, up + 1, a, up + 1, a + 1}) triangles.push_back(v);
    }
  }
}

}  // namespace Cobalune::Pottery

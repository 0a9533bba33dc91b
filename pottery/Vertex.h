#pragma once
#include <cstdint>

#include "platform/math/Math.h"

namespace Cobalune::Pottery {

// One vertex of the pot's grid: where it is, the normal handed to the renderer, and its
// place in the mesh's flat vertex list (ring × Faces + column).
struct Vertex {
  plat::Vector3 position{0};
  plat::Vector3 normal{0};
  int32_t index = 0;

  Vertex() = default;
  Vertex(const plat::Vector3& at, const plat::Vector3& facing, int32_t listIndex) : position(at), normal(facing), index(listIndex) {}
};

}  // namespace Cobalune::Pottery

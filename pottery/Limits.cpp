/*
 * Holds the one set of limits in force for the whole program and checks sets read from JSON.
 */
#include "pottery/Limits.h"

#include <string>

namespace Cobalune::Pottery {

namespace {
Limits& InForce() {
  // Built on first use, so it is ready even for a caller running during static initialisation.
  static Limits limits;
  return limits;
}

void AtLeast(int32_t value, int32_t least, const char* name) {
  if (value < least) {
    throw plat::json::ReadError(std::string("member '") + name + "' must be at least " + std::to_string(least) + ", not " +
                                std::to_string(value));
  }
}
}  // namespace

const Limits& Limits::Current() { return InForce(); }

// Assigns in place, so references already obtained from Current() see the new limits.
void Limits::Set(const Limits& limits) { InForce() = limits; }

void Limits::OnAfterDeserialize() const {
  // The first member below its minimum throws, and the later ones go unchecked.
  AtLeast(maxMeshRings, 2, "maxMeshRings");
  AtLeast(maxMeshColumns, 2, "maxMeshColumns");
  AtLeast(maxMeshFileBytes, 1, "maxMeshFileBytes");
  AtLeast(maxShapeScanVertices, 1, "maxShapeScanVertices");
  AtLeast(maxShapeScanBytes, 1, "maxShapeScanBytes");
  AtLeast(maxCollectionFileBytes, 1, "maxCollectionFileBytes");
  AtLeast(maxCollectionStringBytes, 1, "maxCollectionStringBytes");
  AtLeast(maxPictureFileBytes, 1, "maxPictureFileBytes");
  AtLeast(maxPictureSide, 1, "maxPictureSide");
}

}  // namespace Cobalune::Pottery

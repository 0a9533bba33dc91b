// A mesh save file, read as SavesManager::LoadAll reads each pot file (the read builds the grid).
#include "fuzz/FuzzInput.h"
#include "platform/storage/Json.h"
#include "pottery/MeshData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  std::string error;
  const auto mesh = plat::json::Read<Cobalune::Pottery::MeshData>(fuzz::Text(data, size), error);
  if (mesh) {
    // What the generator takes from a loaded profile: the flat lists of the grid.
    const auto positions = mesh->VerticesToPositionArray();
    if (positions.size() != size_t(mesh->Faces()) * size_t(mesh->HeightSegments())) __builtin_trap();
  }
  return 0;
}

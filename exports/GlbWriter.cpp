#include "exports/PotExport.h"

namespace Cobalune::Pottery::Exports {

bool WriteGlb(const PotToExport&, const std::filesystem::path&, std::string* error) {
  if (error) *error = "glTF export is not built yet";
  return false;
}

}  // namespace Cobalune::Pottery::Exports

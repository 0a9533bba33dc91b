#include "exports/PotExport.h"

namespace Cobalune::Pottery::Exports {

bool WriteStl(const PotToExport&, const PrintSize&, const std::filesystem::path&, std::string* error) {
  if (error) *error = "STL export is not built yet";
  return false;
}

}  // namespace Cobalune::Pottery::Exports

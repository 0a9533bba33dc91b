#pragma once
// A pot of the collection as the files of the data folder hold it, for taking out of the game
// with no scene: its record from the collection file, its shape from its mesh file. Nothing is
// written, so it may run beside a game that holds the folder.
#include <optional>
#include <string>

#include "exports/PotExport.h"

namespace Cobalune::Pottery::Exports {

// Nothing, with a sentence in `error`, for a name the collection does not hold (or a collection
// that cannot be read) and for a mesh file that is missing or damaged.
std::optional<PotToExport> ReadCollectionPot(const std::string& name, std::string* error);

}  // namespace Cobalune::Pottery::Exports

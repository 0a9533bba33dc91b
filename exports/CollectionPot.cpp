/*
 * Finds a pot by its exact name in two steps, first its record and then its mesh, and joins both
 * into one PotToExport. The first step that fails ends the lookup.
 */
#include "exports/CollectionPot.h"

#include <algorithm>

#include "collection/SaveData.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "pottery/Limits.h"
#include "pottery/SavesManager.h"

namespace Cobalune::Pottery::Exports {

namespace {

// A nullopt_t converts to the caller's empty optional, so each failing step can return in one
// line; a null `error` drops the sentence.
std::nullopt_t Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<PotToExport> ReadCollectionPot(const std::string& name, std::string* error) {
  const std::filesystem::path file = plat::DataFolder::Path() / SaveData::kFileName;
  std::string why;
  const std::optional<std::string> text = plat::Files::ReadText(file, &why, size_t(Limits::Current().maxCollectionFileBytes));
  if (!text) return Refuse(error, "there is no pot called '" + name + "': the collection cannot be read (" + why + ")");
  const SaveData::Reading reading = SaveData::ParseCollection(*text);
  if (!reading.collection) return Refuse(error, "there is no pot called '" + name + "': " + file.string() + " holds no collection");
  const std::vector<PotSpecs>& pots = reading.collection->pots;
  // If two records share a name, the first in the list wins.
  const auto record = std::find_if(pots.begin(), pots.end(), [&](const PotSpecs& p) { return p.potName == name; });
  if (record == pots.end()) return Refuse(error, "there is no pot called '" + name + "' in the collection " + file.string());
  std::optional<MeshData> profile = Demo::SavesManager::ReadFile(name, &why);
  if (!profile) return Refuse(error, "the shape of '" + name + "' cannot be read: " + why);
  // The record is copied because `pots` belongs to the const `reading`, which ends with this call.
  return PotToExport{*record, std::move(*profile)};
}

}  // namespace Cobalune::Pottery::Exports

#pragma once
// The mesh save files: one JSON file per pot in the data folder, named after the pot and
// holding its profile. Writes a generator's profile, lists the pot files of the folder, reads
// the shapes that the collection's records name into a store keyed by file name, hands a stored
// profile to the generator, and deletes files.
//
// So that no folder can exhaust memory or time, one scan reads at most
// Limits::maxShapeScanVertices vertices and Limits::maxShapeScanBytes bytes in all, and the
// store keeps each shape's profile, not the vertex grid its reading built. A shape past that
// bound, or one that no record names (a shape of the pot editor, a stray file), is read only
// when Load asks for it, into one slot that the next such read takes over.
//
//   saves.LoadAll(namesOfTheRecords);  // lists the folder, reads those shapes
//   saves.Load("pot_tall");           // on the generator, read now if the scan did not
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "pottery/MeshData.h"
#include "pottery/PotteryGenerator.h"

namespace plat::ui {
class InputField;
class Dropdown;
}  // namespace plat::ui

namespace Cobalune::Pottery::Demo {

class SavesManager : public plat::Component {
 public:
  static plat::Ref<SavesManager> _instance;

  plat::Ref<PotteryGenerator> _generator;
  plat::Ref<plat::ui::InputField> _fileName;
  plat::Ref<plat::ui::Dropdown> _selection;
  // The keys of every pot file the last LoadAll listed, read or not, in listing order; a file
  // found unreadable is taken out.
  std::vector<std::string> keysList;

  // Lists the pot files of the data folder anew and reads the shapes `wanted` names (the
  // collection's records, in their order) as far as the scan's bound allows.
  void LoadAll(std::vector<std::string> wanted);
  // The same for the names last wanted (none until the collection asks).
  void LoadAll();
  // Hands the generator a copy of the stored profile of that name, radius list included (read
  // first when the scan did not), so later shaping leaves the store as the folder was read.
  // Unknown names pass in silence.
  void Load(const std::string& fileName);
  // Writes the generator's profile to "<name>.json". False (a log line, the reason in `error`)
  // when it failed.
  bool Save(const std::string& name, std::string* error = nullptr);
  // Deletes the first file whose name without ".json" is fileName, then lists the folder again.
  void Delete(const std::string& fileName);

  // The profiles the last scan read (without their grids), in reading order; nothing before
  // the first LoadAll.
  using Store = std::vector<std::pair<std::string, MeshData>>;
  const std::optional<Store>& bodies() const { return _bodies; }
  // The shape stored under that key, by the scan or by Load; none when it has not been read.
  const MeshData* Stored(const std::string& key) const;

  // The shape in the mesh file "<key>.json" of the data folder, read within the file's own
  // limits, its grid built; nothing, with the reason in `error`, when it is missing or damaged.
  static std::optional<MeshData> ReadFile(const std::string& key, std::string* error);

  // Whether an entry of the data folder is a pot file of that key (its name without its
  // extension), which a new pot's name must not take.
  static bool FileHolds(const std::string& key);
  // A name that could leave the data folder (a separator, "..", a NUL) or is empty.
  static std::optional<std::string> UnsafeNameReason(const std::string& name);

 protected:
  void Awake() override;
  // The first listing, unless the collection's own call came first.
  void Start() override {
    if (!_bodies) LoadAll();
  }

 private:
  struct Listed {
    std::string key;
    std::filesystem::path file;
  };
  static void PopUp(const std::string& text);
  void List();
  void ReadWanted();
  const Listed* Find(const std::string& key) const;
  void Unlist(const std::string& key);
  const MeshData* ReadOnDemand(const std::string& key);

  std::optional<Store> _bodies;
  std::vector<Listed> _listed;
  std::vector<std::string> _wanted;
  std::optional<std::pair<std::string, MeshData>> _onDemand;  // the last shape read by Load
};

}  // namespace Cobalune::Pottery::Demo

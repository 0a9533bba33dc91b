#pragma once
// The mesh save files: one JSON file per pot in the data folder, named after the pot and
// holding its profile. Writes a generator's profile, reads every pot file into a store keyed
// by file name, hands a stored profile to the generator, and deletes files.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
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
  std::vector<std::string> keysList;

  // Rebuilds the store from the pot files of the data folder.
  void LoadAll();
  // Hands the generator a copy of the stored profile of that name, radius list included, so
  // later shaping leaves the store as the folder was read. Unknown names pass in silence.
  void Load(const std::string& fileName);
  // Writes the generator's profile to "<name>.json". False (and a log line) when it failed.
  bool Save(const std::string& name);
  // Deletes the first file whose name without ".json" is fileName, then rereads the folder.
  void Delete(const std::string& fileName);

  // The store, in reading order; nothing before the first LoadAll.
  using Store = std::vector<std::pair<std::string, MeshData>>;
  const std::optional<Store>& bodies() const { return _bodies; }

  // A name that could leave the data folder (a separator, "..", a NUL) or is empty.
  static std::optional<std::string> UnsafeNameReason(const std::string& name);

 protected:
  void Awake() override;
  void Start() override { LoadAll(); }

 private:
  std::vector<std::string> Keys() const;
  static void PopUp(const std::string& text);

  std::optional<Store> _bodies;
};

}  // namespace Cobalune::Pottery::Demo

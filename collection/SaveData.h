#pragma once
// The collection store: every record in one compact JSON file, "CharacterData.txt" in the
// data folder, read and written whole. Nobody keeps records in memory between calls.
//
// A damaged file reads as no collection and is left alone; before a save replaces it, it is
// kept beside it as "CharacterData.txt.damaged-YYYYMMDD-HHMMSS", so no pot is lost.
#include <optional>
#include <string>

#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class SaveData : public plat::Component {
 public:
  static constexpr const char* kFileName = "CharacterData.txt";
  static std::string dataPath;

  static void SavePots(const PotContainer& container) { SaveCharacter(container); }
  static std::optional<PotContainer> LoadPots() { return LoadCharacter(); }

  // Replaces the whole file. Failures are not reported to the player.
  static void SaveCharacter(const PotContainer& container);
  // The collection; nothing when the file is missing (it is then created, empty) or damaged.
  static std::optional<PotContainer> LoadCharacter();

 protected:
  void Start() override { RecomputePath(); }

 private:
  static void RecomputePath();
  static void KeepDamagedFile();
};

}  // namespace Cobalune::Pottery

#pragma once
// The collection store: every record in one compact JSON file, "CharacterData.txt" in the
// data folder, read and written whole. Nobody keeps records in memory between calls.
//
// A damaged file is left alone by reads: a record that cannot be read is left out (and
// logged), and a file that is no collection at all, or larger than
// Limits::maxCollectionFileBytes, reads as none. Before a save replaces a file that did not
// read whole, a copy of it is kept beside it as "CharacterData.txt.damaged-YYYYMMDD-HHMMSS",
// and only then is the new file renamed over it, so no pot is lost and a crash between leaves
// the old file in place; when no copy can be kept, nothing is saved.
//
// A sale spans two stores, the coins in the preferences and the record here. SellPot commits
// the coins together with a note naming the pot ("PendingSale") and where it stands
// ("PendingSaleRecord": its place in the list and a fingerprint of the records that read), then
// rewrites the file without exactly that record, then drops the note; every read of the
// collection first finishes a sale that a crash left noted. A file whose readable records
// changed since the note was written no longer holds the sold record, so a retry takes out
// nothing more, even when another record bears the same name; records that do not read (a
// damaged file) change neither the fingerprint nor the places. So a crash anywhere leaves the
// pot either kept and unpaid or gone and paid, once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class SaveData : public plat::Component {
 public:
  static constexpr const char* kFileName = "CharacterData.txt";
  static std::string dataPath;

  static void SavePots(const PotContainer& container) { SaveCharacter(container); }
  static std::optional<PotContainer> LoadPots() { return LoadCharacter(); }

  static constexpr const char* kPendingSaleKey = "PendingSale";              // the sold pot's name
  static constexpr const char* kPendingSaleRecordKey = "PendingSaleRecord";  // "<place> <fingerprint>"

  // Replaces the whole file; false (and a log line, and the reason in `error`) when it was not
  // replaced.
  static bool SaveCharacter(const PotContainer& container, std::string* error = nullptr);
  // The collection; nothing when the file is missing (it is then created, empty) or no
  // collection at all. Each thing that could not be read is logged once per state of the file.
  static std::optional<PotContainer> LoadCharacter();
  // Pays `coins` for the record at `index` of the collection as it reads now, which must be
  // `record` (the one on show), and takes out exactly that record, as one change. False (and
  // a log line) when nothing was paid: the collection no longer holds that record there, the
  // coins could not be saved, or an earlier sale is still unfinished. While a sale's rewrite
  // keeps failing, reads leave its record out.
  static bool SellPot(size_t index, const PotSpecs& record, int32_t coins);

  // What a collection file's text holds: the records that can be read, in order, and a line
  // for each problem. No collection when the text is not a JSON object with a "pots" list.
  struct Reading {
    std::optional<PotContainer> collection;
    std::vector<std::string> problems;
    // Of the records kept, in order, each as the JSON text it was read from: the same in every
    // run and build, and unchanged by the file's layout or by records left out.
    uint64_t recordsFingerprint = 0;
    bool whole() const { return collection && problems.empty(); }
  };
  // A record is left out when a member is missing or mistyped, or a text is longer than
  // Limits::maxCollectionStringBytes.
  static Reading ParseCollection(std::string_view text);

 protected:
  void Start() override { RecomputePath(); }

 private:
  static void RecomputePath();
  // False (with the reason in `error`) when the file did not read whole and no copy of it could
  // be kept aside.
  static bool KeepDamagedFile(std::string* error);
  // Takes out of the file the record a noted sale paid for, then drops the note; a file that does
  // not read keeps the note for a later read.
  static void FinishInterruptedSale();
  // Takes out of a collection just read the record of a sale whose rewrite has not happened.
  static void LeaveOutUnfinishedSale(PotContainer& collection);
};

}  // namespace Cobalune::Pottery

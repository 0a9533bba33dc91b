#include "collection/SaveData.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/storage/CrashPoints.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "pottery/Limits.h"

namespace Cobalune::Pottery {

namespace fs = std::filesystem;
namespace Preferences = plat::Preferences;

std::string SaveData::dataPath;

void SaveData::RecomputePath() { dataPath = (plat::DataFolder::Path() / kFileName).string(); }

namespace {

// FNV-1a, continued over `text`: the same texts give the same fingerprint in every run and build.
uint64_t Fingerprint(uint64_t hash, std::string_view text) {
  for (const char c : text) hash = (hash ^ uint8_t(c)) * 0x100000001b3ull;
  return hash;
}
constexpr uint64_t kFingerprintStart = 0xcbf29ce484222325ull;

// Why a record read as JSON still cannot be kept as a pot, or nothing.
std::optional<std::string> RecordProblem(const PotSpecs& pot) {
  const size_t most = size_t(Limits::Current().maxCollectionStringBytes);
  for (const std::string* text : {&pot.potName, &pot.color}) {
    if (text->size() > most) {
      return "a text of " + std::to_string(text->size()) + " bytes, more than the " + std::to_string(most) + " a record may hold";
    }
  }
  return std::nullopt;
}

// The collection file as last written or read whole by this program: a save over it needs no
// check that it is readable, which would cost a full read per save.
struct FileStamp {
  std::string path;
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> g_knownGood;

std::optional<FileStamp> StampOf(const std::string& path) {
  std::error_code ec;
  FileStamp stamp{path, fs::file_size(path, ec), {}};
  if (ec) return std::nullopt;
  stamp.written = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return stamp;
}

void RememberGood(const std::string& path) { g_knownGood = StampOf(path); }

// The file as last reported, so a damaged file is logged once, not at every read.
std::optional<FileStamp> g_reported;

SaveData::Reading ReadFile(const std::string& path) {
  std::string error;
  const auto text = plat::Files::ReadText(path, &error, size_t(Limits::Current().maxCollectionFileBytes));
  if (!text) return {std::nullopt, {error}};
  return SaveData::ParseCollection(*text);
}

void Report(const std::string& path, const SaveData::Reading& reading) {
  if (reading.whole()) return;
  const std::optional<FileStamp> stamp = StampOf(path);
  if (stamp && stamp == g_reported) return;
  g_reported = stamp;
  if (!reading.collection) {
    plat::Debug::LogError("The collection file " + path + " cannot be read: " + reading.problems.front() + "; it is left as it is");
    return;
  }
  for (const std::string& problem : reading.problems) {
    // NOLINTNEXTLINE(performance-inefficient-string-concatenation): one log line per damaged entry
    plat::Debug::LogError("The collection file " + path + ": " + problem + "; that pot is left out, the file as it is");
  }
}

}  // namespace

SaveData::Reading SaveData::ParseCollection(std::string_view text) {
  using plat::json::Document;
  const Document document = Document::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return {std::nullopt, {"it is not JSON"}};
  if (!document.is_object()) return {std::nullopt, {"it is not a JSON object"}};
  const auto list = document.find("pots");
  if (list == document.end() || !list->is_array()) return {std::nullopt, {"it has no list of pots"}};
  Reading reading{PotContainer{}, {}, kFingerprintStart};
  size_t index = 0;
  for (const Document& entry : *list) {
    ++index;
    const auto leftOut = [&](const std::string& why) {
      reading.problems.push_back("record " + std::to_string(index) + " cannot be read (" + why + ")");
    };
    if (!entry.is_object()) {
      leftOut("it is not a JSON object");
      continue;
    }
    PotSpecs pot;
    try {
      plat::json::FromDocument(entry, pot);
    } catch (const std::exception& e) {
      leftOut(e.what());
      continue;
    }
    if (const auto problem = RecordProblem(pot)) {
      leftOut(*problem);
      continue;
    }
    reading.collection->pots.push_back(std::move(pot));
    // The record's own text, not the pot written again: a texture it names may not resolve in
    // every run, and a record left out must not count.
    reading.recordsFingerprint = Fingerprint(reading.recordsFingerprint, entry.dump() + '\n');
  }
  return reading;
}

bool SaveData::KeepDamagedFile(std::string* error) {
  std::error_code ec;
  if (!fs::exists(dataPath, ec) && !ec) return true;
  if (g_knownGood && StampOf(dataPath) == g_knownGood) return true;
  if (ReadFile(dataPath).whole()) return true;
  // A copy, and the file itself stays until the new one replaces it in one rename: a crash at any
  // moment leaves every readable pot (and a sale's unfinished note) with a collection file.
  plat::Debug::LogWarning("The collection file did not read whole; a copy of it is kept before a new one is saved");
  std::string why;
  const std::optional<fs::path> aside = plat::Files::KeepCopyAside(dataPath, &why);
  if (!aside) {
    plat::Debug::LogError("The collection file did not read whole and cannot be kept aside (" + why +
                          "); the collection is not saved, so nothing in it is lost");
    if (error) *error = "the damaged collection file cannot be kept aside: " + why;
    return false;
  }
  plat::Debug::LogWarning("The collection file that did not read whole is kept as " + aside->string());
  plat::CrashPoints::Reach("collection: damaged file kept aside");
  return true;
}

bool SaveData::SaveCharacter(const PotContainer& container, std::string* error) {
  RecomputePath();
  if (!KeepDamagedFile(error)) return false;
  std::string why;
  if (!plat::Files::WriteTextAtomic(dataPath, plat::json::Write(container), &why)) {
    plat::Debug::LogError("The collection could not be saved: " + why);
    if (error) *error = why;
    return false;
  }
  RememberGood(dataPath);
  return true;
}

// ---- selling ------------------------------------------------------------------------------------

namespace {

// Where the sold record stood: its place among the records read, and their fingerprint then.
struct SalePlace {
  size_t index = 0;
  uint64_t fingerprint = 0;
};

std::string NoteOf(const SalePlace& place) {
  char text[48];
  std::snprintf(text, sizeof text, "%zu %016llx", place.index, static_cast<unsigned long long>(place.fingerprint));
  return text;
}

std::optional<SalePlace> PlaceOf(const std::string& note) {
  SalePlace place;
  unsigned long long fingerprint = 0;
  int used = 0;
  if (std::sscanf(note.c_str(), "%zu %16llx%n", &place.index, &fingerprint, &used) != 2 || size_t(used) != note.size()) {
    return std::nullopt;
  }
  place.fingerprint = fingerprint;
  return place;
}

bool SameRecord(const PotSpecs& a, const PotSpecs& b) { return plat::json::Write(a) == plat::json::Write(b); }

// The place of the noted sale's record while the readable records are as they were when the
// sale was paid; nothing once the file was written since (without that record).
std::optional<size_t> UnfinishedSaleIndex(const SaveData::Reading& reading) {
  if (!reading.collection) return std::nullopt;
  const std::vector<PotSpecs>& pots = reading.collection->pots;
  const std::string sold = Preferences::GetString(SaveData::kPendingSaleKey);
  const std::optional<SalePlace> place = PlaceOf(Preferences::GetString(SaveData::kPendingSaleRecordKey));
  if (!place) {  // a note that names the pot alone (an earlier version): its first record
    const auto first = std::find_if(pots.begin(), pots.end(), [&](const PotSpecs& pot) { return pot.potName == sold; });
    return first == pots.end() ? std::nullopt : std::optional<size_t>(size_t(first - pots.begin()));
  }
  if (place->fingerprint != reading.recordsFingerprint || place->index >= pots.size() || pots[place->index].potName != sold) {
    return std::nullopt;
  }
  return place->index;
}

void DropSaleNote() {
  Preferences::WriteTogether([] {
    Preferences::DeleteKey(SaveData::kPendingSaleKey);
    Preferences::DeleteKey(SaveData::kPendingSaleRecordKey);
  });
}

}  // namespace

bool SaveData::SellPot(size_t index, const PotSpecs& record, int32_t coins) {
  // One sale at a time: a note still standing (its collection could not be rewritten) would be
  // replaced, and that pot kept although paid.
  FinishInterruptedSale();
  if (Preferences::HasKey(kPendingSaleKey)) {
    plat::Debug::LogError("The sale of " + record.potName + " waits: the collection still holds the unfinished sale of " +
                          Preferences::GetString(kPendingSaleKey));
    return false;
  }
  RecomputePath();
  const Reading reading = ReadFile(dataPath);
  const std::vector<PotSpecs>* pots = reading.collection ? &reading.collection->pots : nullptr;
  if (!pots || index >= pots->size() || !SameRecord((*pots)[index], record)) {
    plat::Debug::LogError("The sale of " + record.potName +
                          " is refused: the collection no longer holds that record where it was shown");
    return false;
  }
  const bool paid = Preferences::WriteTogether([&] {
    Preferences::AddInt("Coins", coins);
    Preferences::SetString(kPendingSaleKey, record.potName);
    Preferences::SetString(kPendingSaleRecordKey, NoteOf({index, reading.recordsFingerprint}));
  });
  if (!paid) {
    plat::Debug::LogError("The sale of " + record.potName + " could not be saved; the pot stays in the collection");
    return false;
  }
  plat::CrashPoints::Reach("sale: coins paid");
  FinishInterruptedSale();
  return true;
}

void SaveData::FinishInterruptedSale() {
  if (!Preferences::HasKey(kPendingSaleKey)) return;
  RecomputePath();
  std::error_code ec;
  if (fs::exists(dataPath, ec) || ec) {
    Reading reading = ReadFile(dataPath);
    if (!reading.collection) return;  // the note stays until the file reads again
    if (const std::optional<size_t> sold = UnfinishedSaleIndex(reading)) {
      std::vector<PotSpecs>& pots = reading.collection->pots;
      pots.erase(pots.begin() + long(*sold));
      if (!SaveCharacter(*reading.collection)) return;
    }
  }
  plat::CrashPoints::Reach("sale: collection written");
  DropSaleNote();
}

void SaveData::LeaveOutUnfinishedSale(PotContainer& collection) {
  if (!Preferences::HasKey(kPendingSaleKey)) return;
  const std::optional<size_t> sold = UnfinishedSaleIndex(ReadFile(dataPath));
  if (sold && *sold < collection.pots.size()) collection.pots.erase(collection.pots.begin() + long(*sold));
}

std::optional<PotContainer> SaveData::LoadCharacter() {
  RecomputePath();
  FinishInterruptedSale();
  std::error_code ec;
  if (!fs::exists(dataPath, ec) && !ec) {
    SaveCharacter(PotContainer{});
    return std::nullopt;
  }
  Reading reading = ReadFile(dataPath);
  Report(dataPath, reading);
  if (reading.whole()) RememberGood(dataPath);
  // A sale whose rewrite failed is paid: its pot is gone for the player although still written.
  if (reading.collection) LeaveOutUnfinishedSale(*reading.collection);
  return std::move(reading.collection);
}

}  // namespace Cobalune::Pottery

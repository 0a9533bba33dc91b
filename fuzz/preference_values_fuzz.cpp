// Preference values as the game reads them back from a store that another program (or a hand
// edit) wrote: rows of any SQLite type under the game's keys, in the game's table or in one of
// a looser shape, then read the ways the game reads them. Integers always read within the
// 32-bit limits, a change of one stops there, and a sale's note, however damaged, takes out at
// most one record of the collection.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>

#include "collection/SaveData.h"
#include "fuzz/FuzzInput.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

namespace {

namespace fs = std::filesystem;
namespace Preferences = plat::Preferences;
using Cobalune::Pottery::SaveData;

constexpr const char* kKeys[] = {
    "Coins", "ratePopupCount", "Item Lock", SaveData::kPendingSaleKey, SaveData::kPendingSaleRecordKey, "MarbelUnlockList"};

// A folder of this process's own, in memory where the system has one (the store syncs each write).
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
    const fs::path made = base / ("pottery-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(made, ec);
    plat::DataFolder::SetOverride(made);
    return made;
  }();
  return folder;
}

void Bind(FuzzedDataProvider& input, sqlite3_stmt* insert) {
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: sqlite3_bind_int64(insert, 2, input.ConsumeIntegral<int64_t>()); break;
    case 1: sqlite3_bind_double(insert, 2, input.ConsumeFloatingPoint<double>()); break;
    case 2: {
      const std::string text = input.ConsumeRandomLengthString(64);
      sqlite3_bind_text(insert, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string bytes = input.ConsumeRandomLengthString(64);
      sqlite3_bind_blob(insert, 2, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(insert, 2); break;
  }
}

// The store as the input describes it, written with SQLite directly.
void WriteStore(FuzzedDataProvider& input, const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  // The game's own table, or one without its constraints (NULLs, repeated keys).
  const bool loose = input.ConsumeBool();
  sqlite3_exec(db, loose ? "CREATE TABLE prefs (key, value)" : "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
  for (int row = input.ConsumeIntegralInRange(0, 12); row > 0 && insert; --row) {
    const std::string key = input.ConsumeBool() ? std::string(kKeys[input.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)])
                                                : input.ConsumeRandomLengthString(16);
    sqlite3_reset(insert);
    sqlite3_bind_text(insert, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    Bind(input, insert);
    sqlite3_step(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

int Saturated(long long value) {
  return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  FuzzedDataProvider input(data, size);
  const fs::path store = Folder() / "prefs.sqlite";
  Preferences::UseFile(store);  // closes the last run's store; the next read opens this one
  WriteStore(input, store);

  for (const char* key : kKeys) {
    (void)Preferences::GetString(key);
    (void)Preferences::HasKey(key);
    const int before = Preferences::GetInt(key, 7);
    const long long delta = input.ConsumeIntegral<int32_t>();
    const std::optional<int> after = Preferences::AddInt(key, delta, 7);
    if (after && (*after != Saturated(before + delta) || Preferences::GetInt(key, 7) != *after)) __builtin_trap();
  }
  (void)Preferences::Entries();

  // Two records of one name: whatever the note says, a read takes out at most one.
  const std::string record = R"({"potName":"pot_a","Id":-1,"potTexture":{"name":""},"potXTiles":1,"potYTiles":1,)"
                             R"("color":"FFFFFF","category":0,"glow":false,"isNormalActive":false,"potNomalTexture":{"name":""}})";
  if (!plat::Files::WriteTextAtomic(Folder() / SaveData::kFileName, R"({"pots":[)" + record + "," + record + "]}")) return 0;
  const auto left = SaveData::LoadPots();
  if (!left || left->pots.empty() || left->pots.size() > 2) __builtin_trap();
  return 0;
}

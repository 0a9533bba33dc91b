#pragma once
// The preferences store: integers and strings under keys, kept in SQLite ("prefs.sqlite" in
// the data folder, WAL journal). Every write is committed at once, so coins are never lost
// to a crash. Keys are bound as parameters, never spliced into SQL.
//
//   Preferences::SetInt("Coins", 300);
//   int coins = Preferences::GetInt("Coins", 0);
//   Preferences::AddInt("Coins", 100);  // a reward: never past the largest int
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::Preferences {

// A stored integer beyond the 32-bit limits (a store edited by hand or by another program) is
// read as the nearest limit, with a log line.
int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
// Adds `delta` to the integer under `key` (`defaultValue` when there is none) as one
// read-modify-write transaction, stopping at the 32-bit limits instead of wrapping: the way
// every coin and counter changes. Inside WriteTogether it joins that transaction. The new
// value, or nothing (and a log line) when the change was not kept.
std::optional<int> AddInt(std::string_view key, long long delta, int defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// Runs `writes` (sets and deletes) as one transaction: a crash keeps all of them or none. For an
// operation that changes more than one key, such as coins spent on a design and its unlock list.
// Inside, further WriteTogether calls join the outer one; an exception undoes every write.
// False (and a log line) when nothing was kept: the transaction could not begin, a write in it
// failed, or it could not commit; the store is then as it was before.
bool WriteTogether(const std::function<void()>& writes);

// Whether the store is in use; false when its file cannot be opened (no permission, not a
// regular file), which is left as it is: this run then reads defaults and keeps nothing.
bool Available();

// A number that changes whenever this program writes, deletes or rolls back a value, or opens
// another store: a reader polling a key every frame asks the store only when it changed.
uint64_t Version();

// One stored key with its value as the store holds it.
struct Entry {
  std::string key;
  std::string value;  // an integer in decimal, or the string
  bool isInt = false;
};
// Every stored key in key order (diagnostics: the scenario runner's dump and expectations).
std::vector<Entry> Entries();

// Closes the store, finishing its journal; the next call opens it again. The application does
// this before it lets go of the data folder, so no write of this game follows another's start.
void Close();

// Opens the store at `file` instead of the data folder's (tests); an empty path closes it so
// the next call opens the data folder's again.
void UseFile(const std::filesystem::path& file);

}  // namespace plat::Preferences

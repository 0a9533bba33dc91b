#include "platform/storage/Preferences.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace plat::Preferences {

namespace {

// One open database with its prepared statements. Only a file that opens and is no SQLite
// database, or a broken one, is damaged: it is moved with its journals to
// "prefs.sqlite.damaged-YYYYMMDD-HHMMSS" and a fresh store made. One that cannot be opened at
// all (no permission, a folder, a FIFO, a symlink loop) is the player's and stays where it is;
// the game then runs without saving preferences. Either way the game keeps running.
class Store {
 public:
  explicit Store(const std::filesystem::path& file) {
    std::string whyNot;
    switch (Examine(file, whyNot)) {
      case Found::Unopenable:
        Debug::LogError("The preferences file " + file.string() + " cannot be opened (" + whyNot +
                        "); it is left as it is and nothing is saved in this run");
        return;
      case Found::NotADatabase:
        // Set aside before SQLite opens it, since SQLite would delete the journal files beside it.
        if (SetAside(file)) break;
        RunWithout(file);
        return;
      case Found::DatabaseOrNothing: break;
    }
    const int opened = Open(file);
    if (opened == SQLITE_OK) return;
    // Only a file that is no database, or a broken one, is set aside: a locked or unreadable
    // store is the player's and stays where it is.
    if ((opened != SQLITE_NOTADB && opened != SQLITE_CORRUPT) || !SetAside(file) || Open(file) != SQLITE_OK) RunWithout(file);
  }
  ~Store() { Close(); }

  bool ok() const { return db_ != nullptr; }

  std::optional<std::string> Text(std::string_view key) { return Lookup(key, false); }
  std::optional<long long> Int(std::string_view key) {
    const auto v = Lookup(key, true);
    if (!v) return std::nullopt;
    return std::stoll(*v);  // SQLite's integers are 64-bit, as is long long
  }

  // Tells once per key and store that a stored integer lies outside what the game keeps.
  void ReportOutOfRange(std::string_view key, long long stored, int used) {
    if (!reportedOutOfRange_.emplace(key).second) return;
    Debug::LogWarning("Preferences: " + std::string(key) + " holds " + std::to_string(stored) +
                      ", beyond the 32-bit limits; it is read as " + std::to_string(used));
  }

  void Put(std::string_view key, std::string_view text, std::optional<long long> number) {
    if (!writable()) return;
    sqlite3_reset(put_);
    Bind(put_, 1, key);
    if (number) {
      sqlite3_bind_int64(put_, 2, *number);
    } else {
      Bind(put_, 2, text);
    }
    Step(put_, "write");
  }

  void Remove(std::string_view key) {
    if (!writable()) return;
    sqlite3_reset(remove_);
    Bind(remove_, 1, key);
    Step(remove_, "delete");
  }

  void RemoveAll() {
    if (writable() && !Exec("DELETE FROM prefs")) failed_ = depth_ > 0;
  }

  // Only the outermost pair opens and closes the transaction. A transaction that could not
  // begin takes no writes (each would commit alone), and one in which a write failed is rolled
  // back whole: either way End says false.
  void Begin() {
    if (!ok() || depth_++ > 0) return;
    failed_ = !Exec("BEGIN IMMEDIATE");
  }
  bool End(bool commit) {
    if (!ok()) return false;
    if (--depth_ > 0) return !failed_;
    const bool keep = commit && !failed_;
    bool committed = keep && Exec("COMMIT");
    if (!committed && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");  // still open: undo it
    committed = committed && sqlite3_get_autocommit(db_);
    failed_ = false;
    return committed;
  }

  std::vector<Entry> All() {
    std::vector<Entry> entries;
    if (!ok()) return entries;
    sqlite3_reset(list_);
    while (sqlite3_step(list_) == SQLITE_ROW) {
      const auto text = [this](int column) {
        const unsigned char* t = sqlite3_column_text(list_, column);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
      };
      entries.push_back({text(0), text(1), text(2) == "integer"});
    }
    sqlite3_reset(list_);
    return entries;
  }

 private:
  // SQLITE_OK, or the primary result code of the first step that failed.
  int Open(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      Report("open");
      const int code = db_ ? sqlite3_errcode(db_) & 0xFF : SQLITE_CANTOPEN;
      Close();
      return code;
    }
    sqlite3_busy_timeout(db_, 2000);
    const bool ready = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
                       Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)") &&
                       Prepare("SELECT value FROM prefs WHERE key = ?1", &get_) &&
                       Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                               &put_) &&
                       Prepare("DELETE FROM prefs WHERE key = ?1", &remove_) &&
                       Prepare("SELECT key, value, typeof(value) FROM prefs ORDER BY key", &list_);
    const int code = ready ? SQLITE_OK : sqlite3_errcode(db_) & 0xFF;
    if (!ready) Close();
    return code;
  }

  void Close() {
    for (sqlite3_stmt** s : {&get_, &put_, &remove_, &list_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  enum class Found { DatabaseOrNothing, NotADatabase, Unopenable };

  // What stands at the store's path, read without blocking: a FIFO or a device is never opened.
  static Found Examine(const std::filesystem::path& file, std::string& whyNot) {
    static constexpr char kHeader[16] = "SQLite format 3";  // with its NUL
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return Found::DatabaseOrNothing;
    if (ec) {
      whyNot = ec.message();
      return Found::Unopenable;
    }
    if (!std::filesystem::is_regular_file(status)) {
      whyNot = "it is not a regular file";
      return Found::Unopenable;
    }
    // Non-blocking, in case a FIFO took the file's place since it was looked at.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      whyNot = std::strerror(errno);
      return Found::Unopenable;
    }
    char start[sizeof kHeader] = {};
    size_t got = 0;
    int readError = 0;
    while (got < sizeof start) {
      const ssize_t n = ::read(fd, start + got, sizeof start - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) readError = errno;
      if (n <= 0) break;
      got += size_t(n);
    }
    ::close(fd);
    if (readError != 0) {
      whyNot = std::strerror(readError);
      return Found::Unopenable;
    }
    if (got == 0) return Found::DatabaseOrNothing;  // empty: SQLite makes it a store
    return got == sizeof start && std::memcmp(start, kHeader, sizeof kHeader) == 0 ? Found::DatabaseOrNothing : Found::NotADatabase;
  }

  static void RunWithout(const std::filesystem::path& file) {
    Debug::LogError("Preferences cannot be kept in " + file.string() + " in this run; the game goes on without them");
  }

  // Moves the damaged store, with its journal files, to a dated backup beside it; false when
  // it could not be moved, so no fresh store may take its place.
  static bool SetAside(const std::filesystem::path& file) {
    std::string error;
    const std::optional<std::filesystem::path> aside = Files::KeepAside(file, &error);
    if (!aside) {
      Debug::LogError("The preferences file " + file.string() + " is damaged and cannot be moved aside: " + error);
      return false;
    }
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
      const std::filesystem::path journal = file.string() + suffix;
      if (std::filesystem::exists(journal, ec)) std::filesystem::rename(journal, aside->string() + suffix, ec);
    }
    Debug::LogError("The preferences file " + file.string() + " is damaged; it was moved to " + aside->string() +
                    " and a new one started");
    return true;
  }

  std::optional<std::string> Lookup(std::string_view key, bool wantNumber) {
    if (!ok()) return std::nullopt;
    sqlite3_reset(get_);
    Bind(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW) return std::nullopt;
    // Reset on every way out: a statement left on a row holds a read transaction open.
    const bool isNumber = sqlite3_column_type(get_, 0) == SQLITE_INTEGER;
    std::optional<std::string> value;
    if (isNumber == wantNumber) {  // a string key is not read as a number, nor the other way
      const unsigned char* text = sqlite3_column_text(get_, 0);
      value = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_reset(get_);
    return value;
  }

  static void Bind(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  }

  void Step(sqlite3_stmt* s, const char* what) {
    if (sqlite3_step(s) != SQLITE_DONE) {
      Report(what);
      failed_ = depth_ > 0;
    }
    sqlite3_reset(s);
  }
  bool writable() const { return ok() && !(depth_ > 0 && failed_); }

  bool Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Report(sql);
    return false;
  }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK) return true;
    Report(sql);
    return false;
  }

  void Report(const char* what) const {
    Debug::LogError(std::string("Preferences: ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot open"));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::set<std::string, std::less<>> reportedOutOfRange_;
  int depth_ = 0;        // WriteTogether calls under way
  bool failed_ = false;  // a step of the open transaction failed (or it did not begin)
};

constexpr long long kLongMin = std::numeric_limits<long long>::min();
constexpr long long kLongMax = std::numeric_limits<long long>::max();

// The game keeps 32-bit integers: a value beyond them stops at the nearest limit.
int Saturated(long long value) {
  return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct State {  // kept by the engine context
  std::filesystem::path file;
  std::unique_ptr<Store> store;
  uint64_t version = 0;
};
State& S() { return EngineContext::Current().Slot<State>(); }

Store& TheStore() {
  if (!S().store) S().store = std::make_unique<Store>(S().file.empty() ? DataFolder::Path() / "prefs.sqlite" : S().file);
  return *S().store;
}

}  // namespace

void UseFile(const std::filesystem::path& file) {
  S().store.reset();
  S().file = file;
  ++S().version;
}

void Close() {
  S().store.reset();
  ++S().version;
}

uint64_t Version() { return S().version; }

bool Available() { return TheStore().ok(); }

int GetInt(std::string_view key, int defaultValue) {
  const auto v = TheStore().Int(key);
  if (!v) return defaultValue;
  const int value = Saturated(*v);
  if (value != *v) TheStore().ReportOutOfRange(key, *v, value);
  return value;
}

std::optional<int> AddInt(std::string_view key, long long delta, int defaultValue) {
  int sum = 0;
  const bool kept = WriteTogether([&] {
    // Both terms are within 64 bits' reach of each other: a 32-bit value and a clamped change.
    sum = Saturated(GetInt(key, defaultValue) + std::clamp(delta, kLongMin / 2, kLongMax / 2));
    SetInt(key, sum);
  });
  if (!kept) {
    Debug::LogError("Preferences: the change of " + std::string(key) + " by " + std::to_string(delta) + " was not kept");
    return std::nullopt;
  }
  return sum;
}

void SetInt(std::string_view key, int value) {
  TheStore().Put(key, {}, value);
  ++S().version;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  const auto v = TheStore().Text(key);
  return v ? *v : std::string(defaultValue);
}

void SetString(std::string_view key, std::string_view value) {
  TheStore().Put(key, value, std::nullopt);
  ++S().version;
}

bool HasKey(std::string_view key) { return TheStore().Text(key) || TheStore().Int(key); }

void DeleteKey(std::string_view key) {
  TheStore().Remove(key);
  ++S().version;
}

void DeleteAll() {
  TheStore().RemoveAll();
  ++S().version;
}

bool WriteTogether(const std::function<void()>& writes) {
  Store& store = TheStore();
  store.Begin();
  try {
    writes();
  } catch (...) {
    store.End(false);
    ++S().version;  // rolled back
    throw;
  }
  const bool kept = store.End(true);
  ++S().version;  // kept, or rolled back
  return kept;
}

std::vector<Entry> Entries() { return TheStore().All(); }

}  // namespace plat::Preferences

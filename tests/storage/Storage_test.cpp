#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "platform/engine/Debug.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "tests/CrashInChild.h"
#include "tests/TempDataFolder.h"

using namespace plat;

TEST(Files, AnAtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  const TempDataFolder folder;
  const auto file = folder / "CharacterData.txt";
  ASSERT_TRUE(Files::WriteTextAtomic(file, "old"));
  ASSERT_TRUE(Files::WriteTextAtomic(file, "new content"));
  EXPECT_EQ(Files::ReadText(file).value_or(""), "new content");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(Files, AFailedWriteKeepsTheOldContent) {
  const TempDataFolder folder;
  const auto file = folder / "pot.json";
  ASSERT_TRUE(Files::WriteTextAtomic(file, "kept"));
  // A file size limit makes the write fail part-way, for root too.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  const bool wrote = Files::WriteTextAtomic(file, std::string(4096, 'x'), &error);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(wrote);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(Files::ReadText(file).value_or(""), "kept");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++entries;
  EXPECT_EQ(entries, 1) << "the temporary file is gone";
}

// Written piece by piece, the file appears whole at Commit and not before; a writer dropped
// before it (a failure or an exception on the way) leaves the old file and no temporary one.
TEST(Files, AnAtomicWriterPutsItsPiecesInPlaceOnlyWhenCommitted) {
  const TempDataFolder folder;
  const auto file = folder / "pot.stl";
  ASSERT_TRUE(Files::WriteTextAtomic(file, "old"));
  {
    Files::AtomicWriter out(file);
    EXPECT_TRUE(out.Write("ne", 2));
    EXPECT_EQ(Files::ReadText(file).value_or(""), "old");
  }
  EXPECT_EQ(Files::ReadText(file).value_or(""), "old");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++entries;
  EXPECT_EQ(entries, 1) << "the dropped writer's temporary file is gone";

  Files::AtomicWriter out(file);
  EXPECT_TRUE(out.Write("ne", 2) && out.Write("w", 1));
  std::string error;
  EXPECT_TRUE(out.Commit(&error)) << error;
  EXPECT_EQ(Files::ReadText(file).value_or(""), "new");
}

TEST(Files, AReadRefusesFoldersAndFilesOverItsLimitUnread) {
  const TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "ten.txt", "0123456789"));
  std::filesystem::create_directories(folder / "CharacterData.txt");
  ASSERT_EQ(::mkfifo((folder / "prefs.sqlite").c_str(), 0600), 0);
  struct Case {
    const char* file;
    size_t maxBytes;
    bool read;
    const char* mentions;
  };
  const Case cases[] = {
      {"ten.txt", 10, true, ""},
      {"ten.txt", 9, false, "more than the 9"},
      // A folder reads as endless on ext4: it must be refused, not sized.
      {"CharacterData.txt", Files::kNoSizeLimit, false, "not a regular file"},
      // A pipe would keep the read waiting for a writer that never comes.
      {"prefs.sqlite", Files::kNoSizeLimit, false, "not a regular file"},
      {"missing.txt", Files::kNoSizeLimit, false, "cannot open"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Files::ReadText(folder / c.file, &error, c.maxBytes).has_value(), c.read) << c.file;
    EXPECT_EQ(Files::ReadBytes(folder / c.file, nullptr, c.maxBytes).has_value(), c.read) << c.file;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.file << ": " << error;
  }
}

TEST(Files, AMappedFileHoldsTheBytesAndRefusesWhatIsNoPlainFile) {
  const TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "ten.txt", "0123456789"));
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "empty.txt", ""));
  std::filesystem::create_directories(folder / "fonts");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const auto mapped = Files::MappedFile::Open(folder / "ten.txt");
  ASSERT_TRUE(mapped.has_value());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->data()), mapped->size()), "0123456789");
  const std::pair<const char*, const char*> refused[] = {
      {"empty.txt", "empty"}, {"fonts", "not a regular file"}, {"pipe", "not a regular file"}, {"missing", "cannot open"}};
  for (const auto& [file, mentions] : refused) {
    std::string error;
    EXPECT_FALSE(Files::MappedFile::Open(folder / file, &error).has_value()) << file;
    EXPECT_NE(error.find(mentions), std::string::npos) << file << ": " << error;
  }
}

TEST(Files, KeepAsideGivesEachDamagedFileItsOwnName) {
  const TempDataFolder folder;
  std::set<std::string> names;
  for (const std::string text : {"first", "second", "third"}) {
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "CharacterData.txt", text));
    const auto aside = Files::KeepAside(folder / "CharacterData.txt");
    ASSERT_TRUE(aside);
    EXPECT_EQ(Files::ReadText(*aside).value_or(""), text);
    EXPECT_EQ(aside->filename().string().rfind("CharacterData.txt.damaged-", 0), 0u);
    names.insert(aside->string());
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(folder / "CharacterData.txt"));
  std::string error;
  EXPECT_FALSE(Files::KeepAside(folder / "CharacterData.txt", &error));
  EXPECT_NE(error.find("cannot rename"), std::string::npos);
}

// The copy is whole or absent and the file itself never leaves its place, so a crash while a
// damaged file is kept aside leaves it where the game looks for it.
TEST(Files, KeepCopyAsideCopiesBesideAndLeavesTheFileInPlace) {
  const TempDataFolder folder;
  const std::string large(300'000, 'x');  // more than one chunk of the copy
  std::set<std::string> names;
  for (const std::string& text : {std::string("first"), large}) {
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "CharacterData.txt", text));
    const auto aside = Files::KeepCopyAside(folder / "CharacterData.txt");
    ASSERT_TRUE(aside);
    EXPECT_EQ(Files::ReadText(*aside).value_or(""), text);
    EXPECT_EQ(Files::ReadText(folder / "CharacterData.txt").value_or(""), text) << "the file stays";
    EXPECT_EQ(aside->filename().string().rfind("CharacterData.txt.damaged-", 0), 0u);
    names.insert(aside->string());
  }
  EXPECT_EQ(names.size(), 2u);
  std::filesystem::create_directory(folder / "folder.txt");
  for (const char* missing : {"none.txt", "folder.txt"}) {
    std::string error;
    EXPECT_FALSE(Files::KeepCopyAside(folder / missing, &error)) << missing;
    EXPECT_NE(error.find(missing), std::string::npos) << error;
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++entries;
  EXPECT_EQ(entries, 4) << "the file, its two copies and the folder; no temporary left";
}

// What a crash leaves of an atomic write goes at the next start, once old enough that no write
// can still be under way; finished files, and dotted names that are no temporaries, stay.
TEST(DataFolder, LeftoverTemporariesOfCutShortWritesAreRemovedWhenOld) {
  const TempDataFolder folder;
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  const auto write = [&](const std::filesystem::path& path, bool aged) {
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(Files::WriteTextAtomic(path, "x"));
    if (aged) std::filesystem::last_write_time(path, old);
  };
  write(folder / ".CharacterData.txt.tmp-123", true);
  write(folder / "Vantorro" / ".pot_a.png.tmp-9", true);
  write(folder / ".pot_b.json.tmp-77", false);  // a write that may still be going on
  write(folder / "CharacterData.txt", true);
  write(folder / ".hidden-settings", true);
  write(folder / ".pot.tmp-1.json", true);  // a dotted name, not one a write makes

  EXPECT_EQ(DataFolder::RemoveLeftoverTemporaries(std::chrono::minutes(10)), 2);
  EXPECT_FALSE(std::filesystem::exists(folder / ".CharacterData.txt.tmp-123"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Vantorro" / ".pot_a.png.tmp-9"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".pot_b.json.tmp-77"));
  EXPECT_TRUE(std::filesystem::exists(folder / "CharacterData.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".hidden-settings"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".pot.tmp-1.json"));
}

TEST(Png, RoundTripsRgbAndRgbaAndRefusesDamage) {
  for (const int channels : {3, 4}) {
    Image image{3, 2, channels, {}};
    for (int i = 0; i < 3 * 2 * channels; ++i) image.pixels.push_back(uint8_t(i * 13));
    const auto decoded = DecodePng(EncodePng(image));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    for (int p = 0; p < 6; ++p) {
      for (int c = 0; c < channels; ++c) EXPECT_EQ(decoded->pixels[size_t(p * 4 + c)], image.pixels[size_t(p * channels + c)]);
    }
  }
  EXPECT_FALSE(DecodePng({0x89, 'P', 'N', 'G', 1, 2, 3}));
  EXPECT_FALSE(DecodePng({}));
}

TEST(Preferences, KeepIntegersAndStringsAcrossAReopen) {
  const TempDataFolder folder;
  Preferences::SetInt("Coins", 300);
  Preferences::SetString("privacy", "accepted");
  Preferences::SetString("a'); DROP TABLE prefs; --", "harmless");
  Preferences::UseFile({});  // close; the next call reopens the file
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 300);
  EXPECT_EQ(Preferences::GetString("privacy"), "accepted");
  EXPECT_EQ(Preferences::GetString("a'); DROP TABLE prefs; --"), "harmless");
  EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
  EXPECT_EQ(Preferences::GetInt("privacy", 5), 5) << "a string is not read as a number";
  EXPECT_TRUE(Preferences::HasKey("Coins"));
  Preferences::DeleteKey("Coins");
  EXPECT_FALSE(Preferences::HasKey("Coins"));
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
}

namespace {
// The data folder's files whose names start with `prefix`, with their contents.
std::map<std::string, std::string> FilesStartingWith(const TempDataFolder& folder, const std::string& prefix) {
  std::map<std::string, std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(folder.path)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) found[name] = Files::ReadText(e.path()).value_or("<unreadable>");
  }
  return found;
}
}  // namespace

TEST(Preferences, ADamagedFileIsSetAsideAndANewStoreStarts) {
  const TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "prefs.sqlite", std::string(4096, 'x')));
  Debug::SetEcho(false);
  Preferences::SetInt("Coins", 5);
  Debug::SetEcho(true);
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 5);
  const auto kept = FilesStartingWith(folder, "prefs.sqlite.damaged-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->second, std::string(4096, 'x'));
}

TEST(Preferences, EveryDamagedStoreKeepsItsOwnBackupWithItsJournal) {
  const TempDataFolder folder;
  std::string log;
  const int listener = Debug::AddLogListener([&](LogType, std::string_view m) { log += std::string(m) + "\n"; });
  Debug::SetEcho(false);
  for (const std::string damaged : {"first damaged store", "second damaged store"}) {
    Preferences::UseFile({});
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "prefs.sqlite", damaged + std::string(600, '.')));
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "prefs.sqlite-wal", "journal of the " + damaged));
    Preferences::SetInt("Coins", 5);
  }
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
  // Two stores, each beside its journal, none overwritten by the next.
  const auto kept = FilesStartingWith(folder, "prefs.sqlite.damaged-");
  ASSERT_EQ(kept.size(), 4u) << log;
  std::set<std::string> stores;
  for (const auto& [name, text] : kept) {
    if (name.ends_with("-wal")) continue;
    stores.insert(text.substr(0, text.find('.')));
    const auto journal = kept.find(name + "-wal");
    ASSERT_NE(journal, kept.end()) << name;
    EXPECT_EQ(journal->second, "journal of the " + text.substr(0, text.find('.')));
  }
  EXPECT_EQ(stores, (std::set<std::string>{"first damaged store", "second damaged store"}));
  EXPECT_NE(log.find("moved to"), std::string::npos);
}

// A folder, a FIFO or a symbolic link loop where the store should be: no database, and not the
// store's to move. The game goes on without preferences, and never waits on the FIFO.
TEST(Preferences, AnEntryThatIsNoFileIsLeftAsItIsAndTheGameGoesOnWithout) {
  const TempDataFolder folder;
  const std::filesystem::path store = folder / "prefs.sqlite";
  const std::pair<const char*, std::function<void()>> entries[] = {
      {"folder", [&] { std::filesystem::create_directories(store); }},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0); }},
      {"symbolic link loop", [&] { std::filesystem::create_symlink(store.filename(), store); }},
  };
  for (const auto& [what, make] : entries) {
    SCOPED_TRACE(what);
    Preferences::UseFile({});
    std::filesystem::remove_all(store);
    make();
    std::string log;
    const int listener = Debug::AddLogListener([&](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Debug::SetEcho(false);
    Preferences::SetInt("Coins", 5);
    EXPECT_EQ(Preferences::GetInt("Coins", 7), 7) << "the game goes on without preferences";
    EXPECT_FALSE(Preferences::Available());
    Debug::SetEcho(true);
    Debug::RemoveLogListener(listener);
    EXPECT_NE(log.find("prefs.sqlite cannot be opened"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(store)));
    EXPECT_TRUE(FilesStartingWith(folder, "prefs.sqlite.damaged").empty());
  }
  Preferences::UseFile({});
}

// A transaction whose writes cannot all be kept (here the disk is full) keeps none of them and
// says so; the store takes writes again once there is room.
TEST(Preferences, WritesTogetherThatCannotAllBeKeptKeepNoneAndSaySo) {
  const TempDataFolder folder;
  Preferences::SetInt("Coins", 40);
  Preferences::SetString("Marble", "AQ==");
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  Debug::SetEcho(false);
  const bool kept = Preferences::WriteTogether([] {
    Preferences::SetInt("Coins", 10);
    Preferences::SetString("Marble", std::string(20000, 'A'));  // more pages than the cache holds back
  });
  Debug::SetEcho(true);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(kept);
  Preferences::UseFile({});  // what the file holds, not what a connection remembers
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 40);
  EXPECT_EQ(Preferences::GetString("Marble"), "AQ==");
  EXPECT_TRUE(Preferences::WriteTogether([] { Preferences::SetInt("Coins", 12); }));
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 12);
}

TEST(Preferences, WritesTogetherSurviveACrashAllOrNone) {
  const TempDataFolder folder;
  Preferences::SetInt("Coins", 300);
  const auto spend = [] {
    Preferences::WriteTogether([] {
      Preferences::SetInt("Coins", 50);
      CrashPoints::Reach("between the writes");
      Preferences::SetString("PaintingUnlockList", "AQQAAAA=");
    });
    CrashPoints::Reach("after the writes");
  };
  ASSERT_TRUE(CrashesAt("between the writes", spend));
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 300);
  EXPECT_FALSE(Preferences::HasKey("PaintingUnlockList"));
  ASSERT_TRUE(CrashesAt("after the writes", spend));
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 50);
  EXPECT_EQ(Preferences::GetString("PaintingUnlockList"), "AQQAAAA=");

  EXPECT_THROW(Preferences::WriteTogether([] {
                 Preferences::SetInt("Coins", 0);
                 throw std::runtime_error("stopped");
               }),
               std::runtime_error);
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 50) << "a failure part-way undoes the writes before it";
}

namespace {
// Writes `sqlValue` (an SQL literal) under `key` straight into the store's file, as another
// program or a hand edit would: the store is closed first and reopened by the next call.
void StoreRaw(const std::filesystem::path& file, const std::string& key, const std::string& sqlValue) {
  Preferences::SetInt("created", 1);  // the table exists
  Preferences::UseFile({});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql = "INSERT OR REPLACE INTO prefs (key, value) VALUES ('" + key + "', " + sqlValue + ")";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
}  // namespace

// Coins and counters once wrapped: 2,147,483,600 coins plus a sale became negative, and a
// stored 2^63 - 1 read as -1 and was then written back. Every change now stops at the 32-bit
// limits, and a stored value beyond them reads as the nearest limit.
TEST(Preferences, ChangesStopAtTheIntegerLimitsAndValuesBeyondThemReadAsTheNearestLimit) {
  struct Case {
    const char* stored;  // an SQL literal; nullptr for no value
    int reads;           // as GetInt gives it (default 1)
    long long delta;
    int after;
  };
  const Case cases[] = {
      {"2147483600", 2147483600, 100, kMax},
      {"2147483647", kMax, 1, kMax},
      {"-2147483600", -2147483600, -100, kMin},
      {"9223372036854775807", kMax, 100, kMax},
      {"-9223372036854775808", kMin, 100, kMin + 100},
      {"4294967296", kMax, -1, kMax - 1},
      {"5", 5, -static_cast<long long>(kMin), kMax},
      {"0", 0, std::numeric_limits<long long>::min(), kMin},
      {"0", 0, std::numeric_limits<long long>::max(), kMax},
      {nullptr, 1, 1, 2},
  };
  const TempDataFolder folder;
  std::string log;
  const int listener = Debug::AddLogListener([&](LogType, std::string_view m) { log += std::string(m) + "\n"; });
  Debug::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no value");
    if (c.stored) StoreRaw(folder / "prefs.sqlite", "Counter", c.stored);
    else Preferences::DeleteKey("Counter");
    EXPECT_EQ(Preferences::GetInt("Counter", 1), c.reads);
    EXPECT_EQ(Preferences::AddInt("Counter", c.delta, 1), std::optional<int>(c.after));
    Preferences::UseFile({});  // what the file holds now
    EXPECT_EQ(Preferences::GetInt("Counter", 1), c.after);
  }
  Debug::SetEcho(true);
  Debug::RemoveLogListener(listener);
  EXPECT_NE(log.find("Counter holds 9223372036854775807, beyond the 32-bit limits; it is read as 2147483647"), std::string::npos)
      << log;
}

namespace {
// Runs `work` where the file's permissions apply: in a child process that, when this one is
// root (whom permissions do not stop), becomes the unprivileged user "nobody" first. The
// child's exit code; 77 when it could not give up root.
int AsUnprivilegedUser(const std::function<int()>& work) {
  Preferences::UseFile({});  // no database connection crosses the fork
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    ::_exit(work());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
}  // namespace

// A store the game may not open (no permission) was once moved aside as damaged, so the player
// saw 0 coins and the next run began a fresh store. It is the player's: it stays, whole.
TEST(Preferences, AStoreTheGameMayNotOpenStaysWhereItIsAndNothingIsKeptThisRun) {
  const TempDataFolder folder;
  Preferences::SetInt("Coins", 300);
  Preferences::UseFile({});
  const std::string before = Files::ReadText(folder / "prefs.sqlite").value_or("");
  ASSERT_FALSE(before.empty());
  // The folder may be written (a set-aside could happen), the store may not be read.
  std::filesystem::permissions(folder.path, std::filesystem::perms::all);
  std::filesystem::permissions(folder / "prefs.sqlite", std::filesystem::perms::none);
  const int code = AsUnprivilegedUser([] {
    std::string log;
    Debug::AddLogListener([&](LogType, std::string_view m) { log += std::string(m) + "\n"; });
    Debug::SetEcho(false);
    if (Preferences::Available()) return 1;
    if (Preferences::GetInt("Coins", 7) != 7) return 2;
    Preferences::SetInt("Coins", 5);
    if (Preferences::AddInt("Coins", 1)) return 3;  // nothing is kept in this run
    return log.find("prefs.sqlite cannot be opened (Permission denied); it is left as it is") == std::string::npos ? 4 : 0;
  });
  std::filesystem::permissions(folder / "prefs.sqlite", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  if (code == 77) GTEST_SKIP() << "cannot become an unprivileged user here";
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(FilesStartingWith(folder, "prefs.sqlite.damaged").empty()) << "the store was set aside";
  EXPECT_TRUE(Files::ReadText(folder / "prefs.sqlite") == before) << "the store changed";
  EXPECT_EQ(Preferences::GetInt("Coins", 0), 300);
}

// Two games on one folder each overwrote what the other kept. The folder is held by one game
// at a time, against this process and others, and a game killed outright frees it.
TEST(DataFolder, OneGameAtATimeHoldsTheFolderAndAKilledOneLetsGo) {
  const TempDataFolder folder;
  std::string why;
  std::optional<DataFolder::Hold> first = DataFolder::Hold::Take(why);
  ASSERT_TRUE(first) << why;
  EXPECT_FALSE(DataFolder::Hold::Take(why));
  EXPECT_EQ(why, "the data folder " + folder.path.string() + " is in use by another game; close it first");
  first.reset();

  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    std::string childWhy;
    const auto held = DataFolder::Hold::Take(childWhy);
    const char answer = held ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    ::pause();  // until killed
    ::_exit(0);
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(answer, 'y');
  EXPECT_FALSE(DataFolder::Hold::Take(why)) << "held by the other process";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(DataFolder::Hold::Take(why)) << why;
}

TEST(DataFolder, AFolderThatCannotBeMadeCannotBeHeldAndSaysWhy) {
  const TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "file", "x"));
  std::filesystem::create_symlink("loop", folder / "loop");
  for (const std::string inside : {"file/pottery", "loop"}) {
    SCOPED_TRACE(inside);
    DataFolder::SetOverride(folder / inside);
    Debug::SetEcho(false);
    std::string why;
    EXPECT_FALSE(DataFolder::Hold::Take(why));
    Debug::SetEcho(true);
    EXPECT_EQ(why.rfind("the data folder " + (folder / inside).string() + " cannot be used: ", 0), 0u) << why;
  }
  DataFolder::SetOverride(folder.path);
}

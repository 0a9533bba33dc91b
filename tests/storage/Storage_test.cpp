#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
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

TEST(Preferences, AStoreThatCannotBeOpenedIsNotSetAside) {
  const TempDataFolder folder;
  // A folder where the file should be: no database, and not the store's to move.
  std::filesystem::create_directories(folder / "prefs.sqlite");
  Debug::SetEcho(false);
  Preferences::SetInt("Coins", 5);
  EXPECT_EQ(Preferences::GetInt("Coins", 7), 7) << "the game goes on without preferences";
  Debug::SetEcho(true);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "prefs.sqlite"));
  EXPECT_TRUE(FilesStartingWith(folder, "prefs.sqlite.damaged").empty());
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

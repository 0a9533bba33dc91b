// The game started through the scenario runner on a data folder full of damaged and hostile
// files: it starts, names each file it cannot use in the log, keeps every readable pot, and
// leaves every file of the player's as it was (a damaged one is kept aside, never overwritten).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "collection/SaveData.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/engine/Background.h"
#include "platform/net/Reachability.h"
#include "platform/render/Assets.h"
#include "platform/services/Audio.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "pottery/SavesManager.h"
#include "tests/TempDataFolder.h"
#include "tests/game/GameRun.h"
#include "tests/render/OffscreenGl.h"
#include "tests/shell/PromoTestFiles.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

namespace fs = std::filesystem;

// Random bytes; past 64 KiB the first 64 KiB again, so fifty megabytes come fast.
std::string Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string block(std::min<size_t>(size, 64 << 10), '\0');
  for (char& c : block) c = char(random() & 0xFF);
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes.append(block, 0, std::min(block.size(), size - bytes.size()));
  return bytes;
}

std::string Profile(int rings, int columns) {
  std::string radius;
  for (int i = 0; i < rings; ++i) radius += (i ? "," : "") + std::string("0.5");
  return R"({"_radius":[)" + radius + R"(],"_height":0.1,"_heightSegments":)" + std::to_string(rings) + R"(,"_faces":)" +
         std::to_string(columns) + "}";
}

std::string Record(const std::string& name, int id, int category, const std::string& color) {
  return R"({"potName":")" + name + R"(","Id":)" + std::to_string(id) +
         R"(,"potTexture":{"name":""},"potXTiles":3,"potYTiles":2,"color":")" + color + R"(","category":)" + std::to_string(category) +
         R"(,"glow":true,"isNormalActive":false,"potNomalTexture":{"name":""}})";
}

std::string SmallPng() {
  Image image{8, 8, 4, std::vector<uint8_t>(8 * 8 * 4, 0x80)};
  const std::vector<uint8_t> bytes = EncodePng(image);
  return {bytes.begin(), bytes.end()};
}

std::map<std::string, std::string> Contents(const TempDataFolder& folder, const std::vector<std::string>& names) {
  std::map<std::string, std::string> contents;
  for (const std::string& name : names) contents[name] = Files::ReadText(folder / name).value_or("<gone>");
  return contents;
}

// The text of the one file whose name starts with `prefix`, or why there is none.
std::string KeptAside(const TempDataFolder& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder.path)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
  }
  if (found.size() != 1) return "<" + std::to_string(found.size()) + " files called " + prefix + "*>";
  return Files::ReadText(found[0]).value_or("<unreadable>");
}

}  // namespace

TEST(HostileDataFolder, TheGameStartsNamesEachDamagedFileAndKeepsEveryReadablePot) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  TempDataFolder folder;
  const std::string megabyte(1 << 20, 'x');
  // Readable: the first, the second (no design picked) and the third (a design the catalogue
  // does not have). Not: one whose name and colour are a megabyte each, one with a mistyped Id.
  const std::string collection = R"({"pots":[)" + Record("pot_first", 2, 3, "FFDA9B") + "," +
                                 Record("pot_" + megabyte, 1, 0, megabyte) + "," + Record("pot_second", -1, 0, "CBCBCB") + "," +
                                 Record("pot_third", 999, 2, "FF8000") + "," + R"({"potName":"pot_typo","Id":"one"})" + "]}";
  const std::string picture = SmallPng();
  const std::map<std::string, std::string> hostile = {
      {"CharacterData.txt", collection},
      {"pot_first.json", Profile(3, 4)},
      {"pot_second.json", Profile(5, 6)},
      {"pot_negative.json", R"({"_radius":[-1,-2],"_height":-0.1,"_heightSegments":-2,"_faces":-4})"},
      {"pot_huge.json", R"({"_radius":[1e300,1],"_height":0.1,"_heightSegments":2,"_faces":2147483647})"},
      {"pot_nan.json", R"({"_radius":[NaN,1],"_height":0.1,"_heightSegments":2,"_faces":3})"},
      {"pot_missing.json", R"({"_radius":[1,1],"_heightSegments":2,"_faces":3})"},
      {"pot_rings.json", Profile(100'000, 2)},
      {"prefs.sqlite", Noise(5000, 7)},
      {"remote_settings.json", "<html>not the settings</html>"},
      {"Norrith_GifData.json", "{\"Version\": 3, \"AppsList-Android\": [tru"},
      {"Norrith_SelfCrossPromo.json",
       R"({"Version":3,"AppsList-Android":[{"AppTitle":"Bricks","IconUrl":"http://127.0.0.1:9/0.png","Id":"com.x.bricks"}]})"},
      {"SelfCrossPromo_0.png", picture.substr(0, picture.size() / 2)},
      {"Vantorro/pot_first.png", picture},
      {"Vantorro/pot_second.png", picture.substr(0, 40)},
  };
  for (const auto& [name, text] : hostile) ASSERT_TRUE(Files::WriteTextAtomic(folder / name, text)) << name;
  ASSERT_TRUE(Files::WriteTextAtomic(folder.path.string() + "-remote.json", R"({"showAds":true})"));
  std::vector<std::string> names;
  names.reserve(std::size(hostile));
  for (const auto& [name, text] : hostile) names.push_back(name);

  std::string log;
  std::vector<std::string> shapes;
  const auto readShapes = [&](World&) {
    if (!Demo::SavesManager::_instance || !Demo::SavesManager::_instance->bodies()) return;
    for (const auto& [key, data] : *Demo::SavesManager::_instance->bodies()) shapes.push_back(key);
  };
  const int code = RunGame(folder, R"(scene MainMenu
frames 3
click "Collection Button"
frames 3
expect-shown "Slot 0"
expect-shown "Slot 2"
expect-hidden "Slot 3"
click "Slot 2"
click "Slot 1"
click "Sell Button"
wait 6
click "Back Button"
frames 2
expect-shown "Slot 1"
expect-hidden "Slot 2"
)",
                           log, {"--remote-settings", folder.path.string() + "-remote.json"}, readShapes);
  fs::remove(folder.path.string() + "-remote.json");
  EXPECT_EQ(code, 0) << log;
  std::sort(shapes.begin(), shapes.end());
  // Read once the sale is over: pot_second is sold, so no record names its shape any more.
  EXPECT_EQ(shapes, (std::vector<std::string>{"pot_first"})) << "every readable shape a record names is loaded";

  // A line for each file that could not be used, naming it. The damaged shapes no record names
  // are never read there (tests/pottery/SavesManager_test.cpp reads them).
  for (const char* line :
       {"CharacterData.txt: record 2 cannot be read (a text of 1048580 bytes",
        "CharacterData.txt: record 5 cannot be read (member 'Id' is not an integer)", "pot_third names design 999 of family 2",
        "prefs.sqlite is damaged; it was moved to", "Cached remote settings", "Gif Ads: Json parse error",
        "SelfCrossPromo_0.png cannot be shown: it is damaged", "pot_second.png cannot be shown"}) {
    EXPECT_NE(log.find(line), std::string::npos) << "no line saying: " << line;
  }
  EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;

  // Every file is as it was but three: the preferences that were no database and the collection
  // the sale replaced are kept aside whole, and the settings cache took the fresh settings.
  std::map<std::string, std::string> found = Contents(folder, names);
  std::map<std::string, std::string> expected = hostile;
  for (const char* replaced : {"prefs.sqlite", "CharacterData.txt", "remote_settings.json"}) {
    expected.erase(replaced);
    found.erase(replaced);
  }
  EXPECT_TRUE(found == expected) << "a file of the player's changed";
  EXPECT_EQ(KeptAside(folder, "prefs.sqlite.damaged-"), hostile.at("prefs.sqlite"));
  EXPECT_TRUE(KeptAside(folder, "CharacterData.txt.damaged-") == collection) << "the collection before the sale is lost";
  const auto after = SaveData::ParseCollection(Files::ReadText(folder / "CharacterData.txt").value_or(""));
  ASSERT_TRUE(after.whole());
  ASSERT_EQ(after.collection->pots.size(), 2u) << "the readable pots that were not sold stay";
  EXPECT_EQ(after.collection->pots[0].potName, "pot_first");
  EXPECT_EQ(after.collection->pots[1].potName, "pot_third");
}

TEST(HostileDataFolder, ACollectionFileOfNoiseOrFiftyMegabytesIsNamedAndLeftAsItIs) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  struct Case {
    const char* what;
    size_t size;
    const char* line;
  };
  const Case cases[] = {
      {"noise", 4096, "CharacterData.txt cannot be read: it is not JSON"},
      {"fifty megabytes", 50u << 20, "more than the 16777216 it may have"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataFolder folder;
    const std::string noise = Noise(c.size, 11);
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "CharacterData.txt", noise));
    std::string log;
    EXPECT_EQ(RunGame(folder, "scene Pottery_LoadingAndSeling\nframes 3\nexpect-shown \"No Items\"\n", log), 0) << log;
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_TRUE(Files::ReadText(folder / "CharacterData.txt") == noise) << "the damaged collection was changed";
  }
}

// ---- entries that are no readable file ----------------------------------------------------------

namespace {

// Runs `work` in a child process as the unprivileged user "nobody" when this one is root, whom
// file permissions do not stop; as this user otherwise. Its exit code, or 77 when root could
// not be given up. What the child logs comes back in `log`.
int AsUnprivilegedUser(const TempDataFolder& folder, std::string& log, const std::function<int(std::string&)>& work) {
  const fs::path logFile = folder.path.string() + "-child.log";
  Preferences::UseFile({});  // no database connection crosses the fork
  // Nor a thread's lock: an audio device an earlier test opened in this process (its mixing
  // thread holds the device's lock now and then) and pictures still decoding.
  plat::Audio::Close();
  plat::Background::WaitForAll();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
    std::string childLog;
    const int code = work(childLog);
    if (FILE* out = std::fopen(logFile.c_str(), "w")) {
      std::fwrite(childLog.data(), 1, childLog.size(), out);
      std::fclose(out);
    }
    ::_exit(code);
  }
  int status = 0;
  const bool ended = child > 0 && ::waitpid(child, &status, 0) == child;
  log += Files::ReadText(logFile).value_or("");
  fs::remove(logFile);
  return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A readable data folder: one pot with its shape and picture, and each cross-promotion's
// descriptor with its picture. Each entry names the line that tells of it when it cannot be read.
struct GameFile {
  const char* name;
  std::string content;  // empty: the game makes it
  const char* line;     // what the log says when it cannot be read
  bool first;           // read first (the others are read only through these)
  // Found by listing the folder, whose scan passes over an entry that is no regular file
  // without a word: only a file it may not open is named.
  bool listed = false;
};

std::vector<GameFile> GameFiles() {
  const std::string png = SmallPng();
  const std::vector<uint8_t> gif = promotest::WriteGif(2, 2, {{255, 0, 0, 255}}, {{0, 0, 2, 2, 10, 0, {0, 0, 0, 0}}});
  const auto descriptor = [](const char* id) {
    return R"({"Version":3,"AppsList-Android":[{"AppTitle":"Bricks","IconUrl":"http://127.0.0.1:9/0.png","Id":")" + std::string(id) +
           R"("}]})";
  };
  return {
      {"CharacterData.txt", R"({"pots":[)" + Record("pot_a", 2, 3, "FFDA9B") + "]}", "CharacterData.txt cannot be read", true},
      {"prefs.sqlite", "", "prefs.sqlite cannot be opened", true},
      {"remote_settings.json", R"({"showAds":true})", "Cached remote settings", true},
      {"Norrith_SelfCrossPromo.json", descriptor("com.x.bricks"), "SelfCrossPromo: The cached descriptor is damaged", true},
      {"Norrith_GifData.json", descriptor("com.x.gif"), "Gif Ads: The cached descriptor is damaged", true},
      {"Norrith_NativeAds.json", descriptor("com.x.native"), "NativeAds: The cached descriptor is damaged", true},
      {"pot_a.json", Profile(3, 4), "pot_a.json cannot be read", false, true},
      {"Vantorro/pot_a.png", png, "pot_a.png cannot be shown", false},
      {"SelfCrossPromo_0.png", png, "SelfCrossPromo_0.png cannot be shown", false},
      {"NativeGifAds_0.gif", promotest::AsText(gif), "NativeGifAds_0.gif", false},
      {"NativeAds_0.png", png, "NativeAds_0.png cannot be shown", false},
  };
}

// The menu, the collection with its pot, and the making scene: every file above is read.
constexpr const char* kEveryScene = R"(scene MainMenu
frames 5
click "Collection Button"
frames 5
scene PotteryMaking_Scene
frames 5
)";

}  // namespace

// A FIFO, a folder, a symbolic link loop or a file the game may not open, in place of each file
// the game reads: each is named in the log, the game goes on, and no entry is moved or changed.
TEST(HostileDataFolder, EveryFileTheGameReadsMayBeAnEntryItCannotReadAndTheGameGoesOn) {
  struct Kind {
    const char* what;
    std::function<void(const fs::path&, const std::string&)> make;
    bool unprivileged = false;
  };
  const Kind kinds[] = {
      {"FIFO", [](const fs::path& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; }},
      {"folder", [](const fs::path& p, const std::string&) { fs::create_directory(p); }},
      {"symbolic link loop", [](const fs::path& p, const std::string&) { fs::create_symlink(p.filename(), p); }},
      {"file without permission",
       [](const fs::path& p, const std::string& content) {
         ASSERT_TRUE(Files::WriteTextAtomic(p, content.empty() ? std::string(4096, 'x') : content));
         fs::permissions(p, fs::perms::none);
       },
       true},
  };
  const std::vector<GameFile> files = GameFiles();
  for (const Kind& kind : kinds) {
    for (const bool first : {true, false}) {
      SCOPED_TRACE(std::string(kind.what) + (first ? " in place of the files read first" : " in place of the others"));
      TempDataFolder folder;
      fs::create_directories(folder / "Vantorro");
      for (const GameFile& f : files) {
        if (f.first == first) {
          kind.make(folder / f.name, f.content);
        } else if (!f.content.empty()) {
          ASSERT_TRUE(Files::WriteTextAtomic(folder / f.name, f.content));
        }
      }
      // The game may write beside what it cannot read.
      fs::permissions(folder.path, fs::perms::all);
      fs::permissions(folder / "Vantorro", fs::perms::all);
      std::string log;
      const auto play = [&](std::string& into) {
        return RunGame(folder, kEveryScene, into, {"--backend", "null", "--remote-settings", folder.path.string() + "-remote.json"});
      };
      ASSERT_TRUE(Files::WriteTextAtomic(folder.path.string() + "-remote.json", R"({"showAds":true})"));
      const int code = kind.unprivileged ? AsUnprivilegedUser(folder, log, play) : play(log);
      fs::remove(folder.path.string() + "-remote.json");
      if (code == 77) GTEST_SKIP() << "cannot become an unprivileged user here";
      EXPECT_EQ(code, 0) << log;
      EXPECT_EQ(log.find("[exception]"), std::string::npos) << log;
      for (const GameFile& f : files) {
        if (f.first != first) continue;
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / f.name))) << f.name << " was moved";
        if (f.listed && !kind.unprivileged) continue;
        EXPECT_NE(log.find(f.line), std::string::npos) << f.name << ": no line saying " << f.line << "\n" << log;
      }
    }
  }
}

// ---- the folder held by another game --------------------------------------------------------------

namespace {
// Every entry of the folder with its size and time of last change.
std::map<std::string, std::string> Listing(const TempDataFolder& folder) {
  std::map<std::string, std::string> listing;
  for (const auto& e : fs::recursive_directory_iterator(folder.path)) {
    const auto written = fs::last_write_time(e.path()).time_since_epoch().count();
    listing[fs::relative(e.path(), folder.path).string()] = std::to_string(e.is_regular_file() ? e.file_size() : 0) + "@" +
                                                            std::to_string(written);
  }
  return listing;
}
}  // namespace

// Two games on one folder each overwrote the pots and coins the other kept, without a word. A
// second game now says that the folder is held and writes nothing; so does one whose folder
// cannot be used at all (it once aborted).
TEST(HostileDataFolder, ASecondGameOnAHeldFolderSaysSoAndWritesNothing) {
  TempDataFolder folder;
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "CharacterData.txt", R"({"pots":[)" + Record("pot_a", 2, 3, "FFDA9B") + "]}"));
  ASSERT_TRUE(Files::WriteTextAtomic(folder / "pot_a.json", Profile(3, 4)));
  std::string why;
  const std::optional<DataFolder::Hold> firstGame = DataFolder::Hold::Take(why);
  ASSERT_TRUE(firstGame) << why;
  const auto before = Listing(folder);
  std::string log;
  EXPECT_EQ(RunGame(folder, kEveryScene, log, {"--backend", "null"}), kExitDataFolderUnusable);
  EXPECT_NE(log.find("The game cannot start: the data folder " + folder.path.string() + " is in use by another game"),
            std::string::npos)
      << log;
  EXPECT_EQ(Listing(folder), before) << "the second game wrote to the folder";

  fs::create_symlink("loop", folder / "loop");
  log.clear();
  EXPECT_EQ(RunGame(folder, kEveryScene, log, {"--backend", "null", "--data-dir", (folder / "loop").string()}),
            kExitDataFolderUnusable);
  EXPECT_NE(log.find("The game cannot start: the data folder " + (folder / "loop").string() + " cannot be used"), std::string::npos)
      << log;
}

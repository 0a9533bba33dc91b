// The game started through the scenario runner on a data folder full of damaged and hostile
// files: it starts, names each file it cannot use in the log, keeps every readable pot, and
// leaves every file of the player's as it was (a damaged one is kept aside, never overwritten).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>

#include "collection/SaveData.h"
#include "game/Scenes.h"
#include "platform/app/Application.h"
#include "platform/net/Reachability.h"
#include "platform/render/Assets.h"
#include "platform/services/RemoteSettings.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "pottery/SavesManager.h"
#include "tests/TempDataFolder.h"
#include "tests/game/GameRun.h"
#include "tests/render/OffscreenGl.h"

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
  return R"({"_radius":[)" + radius + R"(],"_height":0.1,"_heightSegments":)" + std::to_string(rings) +
         R"(,"_faces":)" + std::to_string(columns) + "}";
}

std::string Record(const std::string& name, int id, int category, const std::string& color) {
  return R"({"potName":")" + name + R"(","Id":)" + std::to_string(id) +
         R"(,"potTexture":{"name":""},"potXTiles":3,"potYTiles":2,"color":")" + color + R"(","category":)" +
         std::to_string(category) + R"(,"glow":true,"isNormalActive":false,"potNomalTexture":{"name":""}})";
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
  EXPECT_EQ(shapes, (std::vector<std::string>{"pot_first", "pot_second"})) << "every readable shape is loaded";

  // A line for each file that could not be used, naming it.
  for (const char* line : {"pot_negative.json cannot be read",
                           "pot_huge.json cannot be read",
                           "pot_nan.json cannot be read",
                           "pot_missing.json cannot be read: member '_height' is missing",
                           "pot_rings.json cannot be read: member '_heightSegments' asks for 100000 rings",
                           "CharacterData.txt: record 2 cannot be read (a text of 1048580 bytes",
                           "CharacterData.txt: record 5 cannot be read (member 'Id' is not an integer)",
                           "pot_third names design 999 of family 2",
                           "prefs.sqlite is damaged; it was moved to",
                           "Cached remote settings",
                           "Gif Ads: Json parse error",
                           "SelfCrossPromo_0.png cannot be shown: it is damaged",
                           "pot_second.png cannot be shown"}) {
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

/*
 * Exercises shapes kept as files in a temporary data folder: scanning, loading into the generator,
 * saving and deleting. LoadAll must run first; it lists the keys and reads shapes up to a bound,
 * and Load then hands a profile to the generator. Problems are reported through the log, so the
 * fixture collects its text and the tests search it. The limits are shared by the whole process,
 * so a test that lowers them puts the defaults back.
 */
#include "pottery/SavesManager.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "pottery/Limits.h"
#include "tests/TempDataFolder.h"

using namespace plat;
using Cobalune::Pottery::Limits;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotteryGenerator;
using Cobalune::Pottery::Demo::SavesManager;

namespace {

// Three columns by two rings make 6 vertices in 67 bytes, the sizes the bounds below are worked
// out from. The 3 faces also tell it apart from the generator's default 50.
constexpr const char* kProfile = R"({"_radius":[0.5,0.25],"_height":0.1,"_heightSegments":2,"_faces":3})";

struct SavesFixture : ::testing::Test {
  TempDataFolder folder;
  World world;
  PotteryGenerator* generator = nullptr;
  SavesManager* saves = nullptr;
  std::string log;
  // Registered while the fixture is constructed, before SetUp creates the manager, so the message
  // logged on waking is caught. It captures this, so TearDown has to remove it before the fixture
  // is gone.
  int listener = Debug::AddLogListener([this](LogType, std::string_view m) { log += std::string(m) + "\n"; });

  void SetUp() override {
    Debug::SetEcho(false);
    GameObject& pot = world.CreateGameObject("pot");
    pot.AddComponent<MeshFilter>();
    pot.AddComponent<MeshRenderer>();
    generator = &pot.AddComponent<PotteryGenerator>();
    saves = &world.CreateGameObject("saves").AddComponent<SavesManager>([&](SavesManager& s) { s._generator = generator; });
  }
  void TearDown() override {
    Debug::SetEcho(true);
    Debug::RemoveLogListener(listener);
  }
  void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(Files::WriteTextAtomic(folder / name, text)); }
  // A folder is listed in no fixed order, so the keys are sorted, on a copy, before they are
  // compared.
  std::vector<std::string> SortedKeys() const {
    auto keys = saves->keysList;
    std::sort(keys.begin(), keys.end());
    return keys;
  }
};

}  // namespace

TEST_F(SavesFixture, TakesTheInstanceAndLogsItsWaking) {
  EXPECT_EQ(SavesManager::_instance.get(), saves);
  EXPECT_NE(log.find("Awake Called"), std::string::npos);
}

TEST_F(SavesFixture, LoadBeforeAnyScanSaysThereIsNothingToLoad) {
  saves->Load("pot_a");
  EXPECT_NE(log.find("You have nothing to load"), std::string::npos);
}

TEST_F(SavesFixture, ReadsFilesWhoseNameHoldsPotWhateverTheExtension) {
  Write("pot_a.json", kProfile);
  Write("teapot.txt", kProfile);
  Write("Pot_b.json", kProfile);
  // The match is on the file name and is case-sensitive: this file has "pot" only in its text, and
  // Pot_b has a capital. The key is the name without its extension.
  Write("CharacterData.txt", R"({"pots":[]})");
  std::filesystem::create_directories(folder / "Vantorro");
  saves->LoadAll();
  EXPECT_EQ(SortedKeys(), (std::vector<std::string>{"pot_a", "teapot"}));
}

TEST_F(SavesFixture, EachDamagedFileIsNamedAndLeftOutAndTheScanGoesOn) {
  Write("pot_good.json", kProfile);
  saves->LoadAll({"pot_good"});
  ASSERT_EQ(saves->bodies()->size(), 1u);
  Limits small = Limits::Current();
  // At most 4 rings and 200 bytes: the good profile passes both, pot_rings has 5 rings, and
  // pot_large is valid JSON made too long by 201 leading spaces.
  small.maxMeshRings = 4;
  small.maxMeshFileBytes = 200;
  Limits::Set(small);
  struct Case {
    const char* file;
    std::string text;
    const char* mentions;
  };
  const Case damaged[] = {
      {"pot_short.json", R"({"_radius":[0.5],"_height":0.1,"_heightSegments":2,"_faces":3})", "'_radius' has 1 entries"},
      {"pot_rings.json", R"({"_radius":[1,1,1,1,1],"_height":0.1,"_heightSegments":5,"_faces":3})", "5 rings, more than the 4"},
      {"pot_large.json", std::string(201, ' ') + kProfile, "more than the 200"},
      {"pot_noise.json", "\x89PNG", "invalid JSON"},
  };
  // Readable shapes among them, wherever the folder lists them.
  for (const char* good : {"pot_a.json", "pot_b.json", "pot_c.json"}) Write(good, kProfile);
  for (const Case& c : damaged) Write(c.file, c.text);
  // Every one of them named by a record, so the scan reads them all.
  saves->LoadAll({"pot_good", "pot_a", "pot_short", "pot_b", "pot_rings", "pot_large", "pot_c", "pot_noise"});
  // The defaults return before the checks, because a failed ASSERT leaves the test early and would
  // carry the small limits into later tests.
  Limits::Set(Limits{});
  EXPECT_EQ(SortedKeys(), (std::vector<std::string>{"pot_a", "pot_b", "pot_c", "pot_good"}));
  EXPECT_EQ(saves->bodies()->size(), 4u);
  for (const Case& c : damaged) {
    const size_t line = log.find(std::string("Mesh file ") + c.file + " cannot be read");
    ASSERT_NE(line, std::string::npos) << c.file;
    // The search starts at this file's own line, so a reason logged earlier for another file does
    // not count.
    EXPECT_NE(log.find(c.mentions, line), std::string::npos) << c.file << ": " << log.substr(line, 200);
    EXPECT_EQ(Files::ReadText(folder / c.file).value_or("<gone>"), c.text) << "a damaged file is left as it is";
  }
}

// A crash during a save leaves the write's temporary file behind, torn or whole: it is no shape
// (it once was read as one, named ".pot_a.json", or reported as damaged at every scan).
TEST_F(SavesFixture, ATemporaryFileACrashLeftBehindIsNoShape) {
  Write("pot_a.json", kProfile);
  // This one holds a complete profile, so it can be told from a shape only by its name.
  Write(".pot_a.json.tmp-123", kProfile);
  Write(".pot_b.json.tmp-456", R"({"_radius":[0.5,0.2)");
  saves->LoadAll();
  EXPECT_EQ(SortedKeys(), (std::vector<std::string>{"pot_a"}));
  EXPECT_EQ(log.find(".tmp-"), std::string::npos) << log;
}

TEST_F(SavesFixture, LoadHandsOverTheFilesProfileEveryTimeWhateverWasShapedSince) {
  Write("pot_a.json", kProfile);
  saves->LoadAll({"pot_a"});
  saves->Load("nobody");
  EXPECT_EQ(generator->Faces(), 50) << "an unknown name passes in silence";
  saves->Load("pot_a");
  EXPECT_EQ(generator->Faces(), 3);
  world.StepFrame(0.02f);
  // The mesh follows on the next frame: 3 columns × 2 rings.
  EXPECT_EQ(generator->mesh()->vertexCount(), 6u);

  (*generator->meshData.Radius())[0] = 0.9f;  // shaped, then stretched
  generator->SetHeight(0.3f);
  // SetHeight keeps the radius list, so the 0.9 was written into the very list Load handed over.
  // Load must therefore give out a copy, or the stored shape would have changed too.
  saves->Load("pot_a");
  EXPECT_EQ(*generator->meshData.Radius(), (std::vector<float>{0.5f, 0.25f})) << "the radii as the file holds them";
  EXPECT_FLOAT_EQ(generator->Height(), 0.1f);
  ASSERT_TRUE(saves->Stored("pot_a"));
  const MeshData& stored = *saves->Stored("pot_a");
  EXPECT_EQ(*stored.Radius(), (std::vector<float>{0.5f, 0.25f})) << "shaping never reaches the store";
  EXPECT_NE(generator->meshData.Radius(), stored.Radius());
}

// A folder of large shapes once took gigabytes: each file had a bound, the folder none, and
// every file was read whether a record named it or not.
TEST_F(SavesFixture, TheScanReadsOnlyTheRecordsShapesAndStopsAtItsBound) {
  for (const char* name : {"pot_a.json", "pot_b.json", "pot_c.json", "pot_stray.json"}) Write(name, kProfile);
  Write("pot_torn.json", R"({"_radius":[0.5,0.2)");
  const int64_t fileBytes = int64_t(std::string(kProfile).size());
  struct Case {
    const char* bound;
    int32_t vertices, bytes;  // room for two of the 6-vertex files
  };
  // Each case tightens one bound and leaves the other wide. Two files use 12 vertices or 2 × 67 =
  // 134 bytes, just within 12 and 135; a third would need 18 or 201.
  const Case cases[] = {{"vertices", 12, 1 << 20}, {"bytes", 1'000'000, int32_t(2 * fileBytes + 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    Limits bounded = Limits::Current();
    bounded.maxShapeScanVertices = c.vertices;
    bounded.maxShapeScanBytes = c.bytes;
    Limits::Set(bounded);
    // Without this, the second case could be satisfied by messages from the first.
    log.clear();
    saves->LoadAll({"pot_a", "pot_b", "pot_c"});
    std::vector<std::string> read;
    for (const auto& [key, data] : *saves->bodies()) read.push_back(key);
    EXPECT_EQ(read, (std::vector<std::string>{"pot_a", "pot_b"})) << "in the records' order, up to the bound";
    EXPECT_NE(log.find("1 more, the first pot_c, are read when shown"), std::string::npos) << log;
    EXPECT_EQ(log.find("pot_torn"), std::string::npos) << "a file no record names is not read";
    // Listing needs only the file name, so the stray and the torn file appear here although
    // neither has been read.
    EXPECT_EQ(SortedKeys(), (std::vector<std::string>{"pot_a", "pot_b", "pot_c", "pot_stray", "pot_torn"}));

    // On demand, one at a time: the next such read takes the slot over.
    saves->Load("pot_c");
    EXPECT_EQ(generator->Faces(), 3);
    EXPECT_TRUE(saves->Stored("pot_c"));
    saves->Load("pot_stray");
    EXPECT_TRUE(saves->Stored("pot_stray"));
    EXPECT_FALSE(saves->Stored("pot_c"));
    EXPECT_TRUE(saves->Stored("pot_a")) << "the records' shapes stay";
    saves->Load("pot_torn");
    EXPECT_NE(log.find("Mesh file pot_torn.json cannot be read"), std::string::npos) << log;
    // The damage shows only when the file is read. The file itself stays in the folder, so the
    // next case's scan lists it again.
    EXPECT_EQ(std::count(saves->keysList.begin(), saves->keysList.end(), "pot_torn"), 0) << "found unreadable, it is unlisted";
  }
  Limits::Set(Limits{});
}

TEST_F(SavesFixture, SaveWritesTheProfileAndRefusesEmptyAndUnsafeNames) {
  EXPECT_TRUE(saves->Save("pot_x"));
  std::string error;
  const auto back = json::Read<MeshData>(Files::ReadText(folder / "pot_x.json").value_or(""), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->Faces(), 50);

  EXPECT_FALSE(saves->Save(""));
  EXPECT_NE(log.find("File name is empty."), std::string::npos);
  // The length 5 keeps the zero character inside the name; without it the string would end at
  // "pot", an acceptable name. The last one looks like a temporary file, which a scan passes over.
  for (const std::string& bad : std::vector<std::string>{"../escape", "a/b", std::string("pot\0x", 5), "pot..x", ".pot.tmp-1"}) {
    EXPECT_FALSE(saves->Save(bad)) << bad;
  }
  // The name "../escape" would have landed here, one level above the data folder.
  EXPECT_FALSE(std::filesystem::exists(folder.path.parent_path() / "escape.json"));
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path)) ++files;
  EXPECT_EQ(files, 1) << "only pot_x.json was written";
}

TEST_F(SavesFixture, DeleteRemovesTheFileAndRereadsTheFolder) {
  Write("pot_a.json", kProfile);
  Write("pot_b.json", kProfile);
  saves->LoadAll();
  saves->Delete("pot_a");
  EXPECT_FALSE(std::filesystem::exists(folder / "pot_a.json"));
  // No second scan is asked for here: Delete rereads the folder itself, so the key goes with the
  // file.
  EXPECT_EQ(saves->keysList, (std::vector<std::string>{"pot_b"}));
  saves->Delete("nobody");
  EXPECT_TRUE(std::filesystem::exists(folder / "pot_b.json"));
}

// The game's storage against nlohmann-json alone: the collection file written and read
// (time per record), every mesh save file read by SavesManager::LoadAll (time per file), and
// how both grow from 1,000 to 10,000 records or files.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bench/GoalReporter.h"
#include "bench/PlainReaders.h"
#include "bench/RunFolder.h"
#include "collection/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/render/Assets.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "pottery/SavesManager.h"

namespace {

using benchplain::MeshStore;

namespace fs = std::filesystem;
using namespace plat;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotContainer;
using Cobalune::Pottery::PotSpecs;
using Cobalune::Pottery::PotteryGenerator;
using Cobalune::Pottery::SaveData;
using Cobalune::Pottery::TextureCategory;
using Cobalune::Pottery::VertexGrid;
using Cobalune::Pottery::Demo::SavesManager;

constexpr int kSmall = 1'000;
constexpr int kLarge = 10'000;
constexpr int kDesignsPerFamily = 12;
constexpr const char* kFamilies[] = {"Marbel", "BlueMarble", "Painting", "Ancient", "Vintage"};

// ---- fixtures -----------------------------------------------------------------------------

// One data folder for the whole run, a subfolder per data set.
const bench::RunFolder* g_folder = nullptr;

std::string DesignName(int family, int design) { return std::string(kFamilies[family]) + "_" + std::to_string(design); }

// The design textures a collection refers to, made in code and findable by name, as the
// catalogue's are once loaded.
void RegisterDesignTextures() {
  for (int family = 0; family < Cobalune::Pottery::kTextureCategoryCount; ++family) {
    for (int design = 0; design < kDesignsPerFamily; ++design) {
      const float shade = float(design) / kDesignsPerFamily;
      Assets::Register(Texture2D::Solid(Color{shade, 0.5f, 1 - shade, 1}, DesignName(family, design)));
      Assets::Register(Texture2D::Solid(Color{0.5f, 0.5f, 1, 1}, DesignName(family, design) + "_normal"));
    }
  }
}

// A collection as players build it: every record names its design, colour and finish.
PotContainer MakeCollection(int count) {
  std::mt19937_64 rng{0xC0FFEE + uint64_t(count)};
  PotContainer container;
  container.pots.reserve(size_t(count));
  for (int n = 0; n < count; ++n) {
    PotSpecs pot;
    pot.potName = benchplain::RandomPotName(rng);
    const int family = int(rng() % Cobalune::Pottery::kTextureCategoryCount);
    pot.Id = int32_t(rng() % kDesignsPerFamily);
    pot.category = family;
    pot.potTexture = Assets::Texture(DesignName(family, pot.Id));
    pot.potXTiles = int32_t(1 + rng() % 6);
    pot.potYTiles = int32_t(1 + rng() % 3);
    pot.color = benchplain::RandomColour(rng);
    pot.glow = rng() % 3 == 0;
    pot.isNormalActive = rng() % 2 == 0;
    if (pot.isNormalActive) pot.potNomalTexture = Assets::Texture(DesignName(family, pot.Id) + "_normal");
    container.pots.push_back(std::move(pot));
  }
  return container;
}

const PotContainer& Collection(int count) {
  static std::map<int, PotContainer> made;
  auto it = made.find(count);
  if (it == made.end()) it = made.emplace(count, MakeCollection(count)).first;
  return it->second;
}

// A collection file written by the game, for the readers.
fs::path CollectionFolder(int count) {
  fs::path folder = g_folder->Use("collection-" + std::to_string(count));
  if (!fs::exists(folder / SaveData::kFileName)) SaveData::SaveCharacter(Collection(count));
  return folder;
}

// Folders of pot files "pot_00001.json" …, each the text the game writes for a profile
// (json::Write, what SavesManager::Save writes). They are written without the atomic
// writer's fsyncs, which would only slow the set-up: the bytes are the same.
fs::path MeshFolder(int count) {
  fs::path folder = g_folder->Use("meshes-" + std::to_string(count));
  if (fs::exists(folder / "pot_00001.json")) return folder;
  std::mt19937 rng{uint32_t(count)};
  char name[32];
  for (int n = 1; n <= count; ++n) {
    std::snprintf(name, sizeof name, "pot_%05d.json", n);
    std::ofstream(folder / name, std::ios::binary) << json::Write(benchplain::ShapedPot(rng));
  }
  return folder;
}

// The keys of MeshFolder's files, as the records of a collection would name them.
std::vector<std::string> MeshNames(int count) {
  std::vector<std::string> names;
  char name[32];
  for (int n = 1; n <= count; ++n) {
    std::snprintf(name, sizeof name, "pot_%05d", n);
    names.push_back(name);
  }
  return names;
}

// Every benchmark below does its work once untimed before its loop, so both sides find the
// files in the page cache and the heap already grown.
void CountRecords(benchmark::State& state, int count) {
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
  state.counters["records"] = count;
}

// ---- the collection file --------------------------------------------------------------------

// Saving over an existing collection, the usual case in play: one save before timing.
void BM_SaveCharacter(benchmark::State& state) {
  const int count = int(state.range(0));
  const PotContainer& collection = Collection(count);
  g_folder->Use("write-game-" + std::to_string(count));
  SaveData::SaveCharacter(collection);
  for (auto _ : state) SaveData::SaveCharacter(collection);
  CountRecords(state, count);
}
BENCHMARK(BM_SaveCharacter)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

json::Document TextureReference(const std::shared_ptr<Texture2D>& texture) {
  json::Document reference = json::Document::object();
  reference["name"] = texture ? texture->name() : std::string();
  return reference;
}

// The same document built by hand, dumped, and written through the same atomic writer.
bool WriteCollectionWithNlohmann(const PotContainer& collection, const fs::path& file) {
  nlohmann::ordered_json pots = nlohmann::ordered_json::array();
  for (const PotSpecs& pot : collection.pots) {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    record["potName"] = pot.potName;
    record["Id"] = pot.Id;
    record["potTexture"] = TextureReference(pot.potTexture);
    record["potXTiles"] = pot.potXTiles;
    record["potYTiles"] = pot.potYTiles;
    record["color"] = pot.color;
    record["category"] = pot.category;
    record["glow"] = pot.glow;
    record["isNormalActive"] = pot.isNormalActive;
    record["potNomalTexture"] = TextureReference(pot.potNomalTexture);
    pots.push_back(std::move(record));
  }
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  document["pots"] = std::move(pots);
  return Files::WriteTextAtomic(file, document.dump());
}

void BM_WriteCollectionWithNlohmann(benchmark::State& state) {
  const int count = int(state.range(0));
  const PotContainer& collection = Collection(count);
  const fs::path file = g_folder->Use("write-nlohmann-" + std::to_string(count)) / SaveData::kFileName;
  WriteCollectionWithNlohmann(collection, file);
  for (auto _ : state) {
    if (!WriteCollectionWithNlohmann(collection, file)) state.SkipWithError("cannot write the collection");
  }
  CountRecords(state, count);
}
BENCHMARK(BM_WriteCollectionWithNlohmann)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_LoadCharacter(benchmark::State& state) {
  const int count = int(state.range(0));
  CollectionFolder(count);
  SaveData::LoadCharacter();
  for (auto _ : state) {
    const auto collection = SaveData::LoadCharacter();
    if (!collection || collection->pots.size() != size_t(count)) state.SkipWithError("the collection did not read back");
    benchmark::DoNotOptimize(collection);
  }
  CountRecords(state, count);
}
BENCHMARK(BM_LoadCharacter)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void BM_ReadCollectionWithNlohmann(benchmark::State& state) {
  const int count = int(state.range(0));
  const fs::path file = CollectionFolder(count) / SaveData::kFileName;
  benchplain::ReadCollectionPlain(file);
  for (auto _ : state) {
    const PotContainer collection = benchplain::ReadCollectionPlain(file);
    if (collection.pots.size() != size_t(count)) state.SkipWithError("the collection did not read back");
    benchmark::DoNotOptimize(collection);
  }
  CountRecords(state, count);
}
BENCHMARK(BM_ReadCollectionWithNlohmann)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// ---- the mesh save files --------------------------------------------------------------------

void BM_LoadAll(benchmark::State& state) {
  const int count = int(state.range(0));
  MeshFolder(count);
  World world;
  GameObject& potObject = world.CreateGameObject("pot");
  potObject.AddComponent<MeshFilter>();
  potObject.AddComponent<MeshRenderer>();
  PotteryGenerator& generator = potObject.AddComponent<PotteryGenerator>();
  SavesManager& saves = world.CreateGameObject("saves").AddComponent<SavesManager>(
      [&](SavesManager& s) { s._generator = &generator; });
  saves.LoadAll(MeshNames(count));  // every file named by a record, so every one is read
  for (auto _ : state) {
    saves.LoadAll();
    if (saves.bodies()->size() != size_t(count)) state.SkipWithError("not every pot file was read");
  }
  CountRecords(state, count);
}
BENCHMARK(BM_LoadAll)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// A hostile folder: kHugeFiles shapes each at the vertex limit of one file (10,000 columns of 400
// rings, padded to 2 MB). Once every one was read and kept (4.9 GB, 10 s); now the scan stops at
// its bound when records name them all (arg 1), reads none when no record does (arg 0), and
// keeps profiles, not grids.
constexpr int kHugeFiles = 40;
fs::path HugeMeshFolder() {
  fs::path folder = g_folder->Use("huge-meshes");
  if (fs::exists(folder / "pot_00001.json")) return folder;
  MeshData huge(10'000, 400, 0.01f);
  const std::string text = json::Write(huge);
  const std::string padded = text.substr(0, text.size() - 1) + std::string((2 << 20) - text.size(), ' ') + "}";
  char name[32];
  for (int n = 1; n <= kHugeFiles; ++n) {
    std::snprintf(name, sizeof name, "pot_%05d.json", n);
    std::ofstream(folder / name, std::ios::binary) << padded;
  }
  return folder;
}

// What the store's shapes hold: their grids and their radius lists.
double StoredBytes(const SavesManager& saves) {
  double bytes = 0;
  for (const auto& [key, data] : *saves.bodies()) {
    bytes += double(data.Vertices().cells().size() * sizeof(Cobalune::Pottery::Vertex));
    bytes += double((data.Radius() ? data.Radius()->size() : 0) * sizeof(float));
  }
  return bytes;
}

void BM_LoadAllHugeFolder(benchmark::State& state) {
  const bool named = state.range(0) != 0;
  HugeMeshFolder();
  World world;
  SavesManager& saves = world.CreateGameObject("saves").AddComponent<SavesManager>();
  const std::vector<std::string> names = named ? MeshNames(kHugeFiles) : std::vector<std::string>{};
  for (auto _ : state) saves.LoadAll(names);
  state.counters["bytes_held"] = StoredBytes(saves);
  state.counters["shapes_read"] = double(saves.bodies()->size());
}
BENCHMARK(BM_LoadAllHugeFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadMeshFilesWithNlohmann(benchmark::State& state) {
  const int count = int(state.range(0));
  const fs::path folder = MeshFolder(count);
  benchplain::ReadMeshFolderPlain(folder);
  for (auto _ : state) {
    const MeshStore store = benchplain::ReadMeshFolderPlain(folder);
    if (store.size() != size_t(count)) state.SkipWithError("not every pot file was read");
    benchmark::DoNotOptimize(store);
  }
  CountRecords(state, count);
}
BENCHMARK(BM_ReadMeshFilesWithNlohmann)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

// ---- goals ----------------------------------------------------------------------------------

std::string At(const char* benchmark, int count) { return std::string(benchmark) + "/" + std::to_string(count); }

// Microseconds per record (or file) of a run; 0 when it did not run.
double MicrosPerRecord(const bench::Results& r, const std::string& name) {
  const bench::Result* run = r.Find(name);
  const double records = run ? run->Counter("records", 0) : 0;
  return records > 0 ? run->seconds * 1e6 / records : 0;
}

// Time per record of the game's code and of nlohmann-json alone, at 10,000, and their ratio.
void Compare(const bench::Results& r, const std::string& what, const std::string& unit, const char* game, const char* alone) {
  const double ours = MicrosPerRecord(r, At(game, kLarge)), theirs = MicrosPerRecord(r, At(alone, kLarge));
  const double ratio = theirs > 0 ? ours / theirs : 0;
  bench::GoalTable::Info(what + ", us per " + unit + " (10,000)", ours);
  bench::GoalTable::Info(what + ", nlohmann alone, us per " + unit, theirs);
  bench::GoalTable::Goal(what + " / nlohmann alone", ratio, "<= 1.5x", ours > 0 && ratio <= 1.5);
}

// Time per record of the game's code at 1,000 and at 10,000, and their ratio.
void Growth(const bench::Results& r, const std::string& what, const std::string& unit, const char* game) {
  const double small = MicrosPerRecord(r, At(game, kSmall)), large = MicrosPerRecord(r, At(game, kLarge));
  const double ratio = small > 0 ? large / small : 0;
  bench::GoalTable::Info(what + ", us per " + unit + " at 1,000", small);
  bench::GoalTable::Info(what + ", us per " + unit + " at 10,000", large);
  bench::GoalTable::Goal(what + ", per " + unit + " 10,000 / 1,000", ratio, "<= 1.5x", large > 0 && ratio <= 1.5);
}

// The scan of 40 shapes at a file's vertex limit: its time, and the memory its store holds.
void HugeFolder(const bench::Results& r, const std::string& name, const std::string& how) {
  const bench::Result* run = r.Find(name);
  const bool ran = run && run->counters.count("bytes_held");
  const double millis = ran ? run->seconds * 1e3 : 0, mib = ran ? run->Counter("bytes_held") / (1 << 20) : 0;
  bench::GoalTable::Goal("40 shapes at the vertex limit, " + how + ": LoadAll, ms", millis, "<= 1000", ran && millis <= 1000);
  bench::GoalTable::Goal("  the same: memory the store holds, MiB", mib, "<= 16", ran && mib <= 16);
}

void PrintGoals(const bench::Results& r) {
  Compare(r, "collection write: SaveCharacter", "record", "BM_SaveCharacter", "BM_WriteCollectionWithNlohmann");
  Compare(r, "collection read: LoadCharacter", "record", "BM_LoadCharacter", "BM_ReadCollectionWithNlohmann");
  Compare(r, "mesh files read: LoadAll", "file", "BM_LoadAll", "BM_ReadMeshFilesWithNlohmann");
  Growth(r, "collection write: SaveCharacter", "record", "BM_SaveCharacter");
  Growth(r, "collection read: LoadCharacter", "record", "BM_LoadCharacter");
  Growth(r, "mesh files read: LoadAll", "file", "BM_LoadAll");
  HugeFolder(r, "BM_LoadAllHugeFolder/0", "no record names them");
  HugeFolder(r, "BM_LoadAllHugeFolder/1", "records name them all");
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  const bench::RunFolder folder("storage");
  g_folder = &folder;
  RegisterDesignTextures();
  bench::RunWithGoals(argc, argv, PrintGoals);
  g_folder = nullptr;
  return 0;
}

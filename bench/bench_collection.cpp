// Entering the collection scene with 1,000 saved pots: a fresh world, the scene loaded and its
// first frame (null backend, nothing drawn), against reading and parsing the same files alone
// with nlohmann-json and stb_image. The first frame is where the scene reads the collection
// file, every mesh save file and the pictures of the slots it fills.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// The picture decoder the game's DecodePng wraps, compiled here on its own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "collection/GameController.h"
#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "game/DesignCatalogue.h"
#include "game/GameConfig.h"
#include "game/Scenes.h"
#include "platform/app/Backend.h"
#include "platform/engine/Background.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "pottery/SavesManager.h"

#include "bench/AllocationCounter.h"
#include "bench/CollectionSlots.h"
#include "bench/FreshContext.h"
#include "bench/GoalReporter.h"
#include "bench/PlainReaders.h"
#include "bench/RunFolder.h"

namespace {

using benchplain::MeshStore;

namespace fs = std::filesystem;
using namespace plat;
using Clock = std::chrono::steady_clock;
using Cobalune::Pottery::Designs;
using Cobalune::Pottery::GameController;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotContainer;
using Cobalune::Pottery::PotSpecs;
using Cobalune::Pottery::SaveData;
using Cobalune::Pottery::ScreenCaptureAndLoad;
using Cobalune::Pottery::VertexGrid;
using Cobalune::Pottery::Demo::SavesManager;
namespace Scenes = Cobalune::Pottery::Scenes;

constexpr int kPots = 1'000;
// The slots the scene fills with a picture: kSlots in game/CollectionScene.cpp (GameController::
// LoadPots fills min(records, slots) of them). Checked after every entry.
constexpr int kSlotsFilled = 24;
// How many times the scene's start-up reads the whole mesh folder: SavesManager::Start only
// lists it, GameController::Start → LoadPots reads the shapes its records name. Checked below
// against the scene, and mirrored by the reading alone.
constexpr int kMeshFolderReads = 1;
constexpr int kPictureSide = ScreenCaptureAndLoad::kPictureSide;
constexpr float kFrame = 1.0f / 60.0f;  // the null backend's frame

// ---- fixtures -----------------------------------------------------------------------------

// The data folder of the whole run.
const bench::RunFolder* g_folder = nullptr;
std::vector<std::string> g_names;  // the records' names, in collection order

// A collection as players build it: each record is a catalogue design (its texture, tiles and
// normal map) with the player's colour and finish.
PotContainer MakeCollection() {
  const auto catalogue = Designs().ToContainers();
  std::mt19937_64 rng{0xC0FFEE};
  PotContainer container;
  container.pots.reserve(kPots);
  for (int n = 0; n < kPots; ++n) {
    const int family = int(rng() % Cobalune::Pottery::kTextureCategoryCount);
    const auto& designs = catalogue.at(size_t(family)).PotsTexture;
    PotSpecs pot = designs.at(size_t(rng() % designs.size()));  // Id 0–3, category, textures, tiles
    pot.potName = benchplain::RandomPotName(rng);
    pot.color = benchplain::RandomColour(rng);
    pot.glow = rng() % 2 == 0;
    container.pots.push_back(std::move(pot));
  }
  return container;
}

// A pot picture as the capture camera leaves it: a warm backdrop, the pot's silhouette shaded
// from left to right with a marbled design on it. Row 0 at the bottom, as textures hold it.
std::unique_ptr<Texture2D> PotPicture() {
  auto picture = std::make_unique<Texture2D>(kPictureSide, kPictureSide);
  std::vector<uint8_t>& rgba = picture->mutableRgba();
  for (int y = 0; y < kPictureSide; ++y) {
    const float v = float(y) / kPictureSide;  // 0 at the foot
    const float halfWidth = v < 0.08f || v > 0.9f ? 0 : 90 + 110 * std::sin((v - 0.08f) / 0.82f * 3.1415927f) * (1 - 0.35f * v);
    for (int x = 0; x < kPictureSide; ++x) {
      uint8_t* p = &rgba[(size_t(y) * kPictureSide + size_t(x)) * 4];
      const float dx = float(x) - kPictureSide / 2.0f;
      float r = 0.42f + 0.18f * v, g = 0.30f + 0.12f * v, b = 0.22f + 0.08f * v;
      if (std::abs(dx) < halfWidth) {
        const float across = dx / halfWidth;  // -1 … 1
        const float light = 0.35f + 0.65f * std::max(0.0f, 0.8f - 0.6f * across) * std::sqrt(1 - across * across);
        const float vein = 0.5f + 0.5f * std::sin(float(x) * 0.07f + 6 * std::sin(float(y) * 0.031f + float(x) * 0.011f));
        r = light * (0.78f + 0.16f * vein), g = light * (0.74f + 0.12f * vein), b = light * (0.70f + 0.10f * vein);
      }
      p[0] = uint8_t(std::clamp(r, 0.0f, 1.0f) * 255), p[1] = uint8_t(std::clamp(g, 0.0f, 1.0f) * 255);
      p[2] = uint8_t(std::clamp(b, 0.0f, 1.0f) * 255), p[3] = 255;
    }
  }
  return picture;
}

// The collection file (written by the game), a mesh file per record and a picture per record.
// Mesh files are the game's text (json::Write, what SavesManager::Save writes) without the atomic
// writer's fsyncs, which would only slow the set-up; the picture is written once by the game's
// WritePicture and copied under every other name.
void WriteDataFolder() {
  const PotContainer collection = MakeCollection();
  SaveData::SavePots(collection);
  std::mt19937 rng{kPots};
  for (const PotSpecs& pot : collection.pots) {
    g_names.push_back(pot.potName);
    std::ofstream(g_folder->root / (pot.potName + ".json"), std::ios::binary) << json::Write(benchplain::ShapedPot(rng));
  }
  const auto first = Cobalune::Pottery::WritePicture(*PotPicture(), ScreenCaptureAndLoad::kFolder, g_names[0]);
  if (!first) {
    std::fprintf(stderr, "bench_collection: the picture could not be written\n");
    std::exit(1);
  }
  const fs::path pictures = g_folder->root / ScreenCaptureAndLoad::kFolder;
  for (size_t n = 1; n < g_names.size(); ++n) fs::copy_file(*first, pictures / (g_names[n] + ".png"));
}

// ---- entering the scene -----------------------------------------------------------------------

// What an entry left behind, checked after the timed part.
struct Entry {
  size_t bodies = 0;
  int pictures = 0;
};

// Seconds of the entries' two halves, summed: the world made and the scene built, and the
// first frame (every Start: the files are read here).
double g_buildSeconds = 0, g_frameSeconds = 0;

// A fresh world with the game's scenes, the collection loaded and its first frame, as
// Application::Run does with the null backend. The world's destruction is not timed.
double EnterCollection(Entry* entry) {
  const Clock::time_point start = Clock::now();
  double seconds = 0;
  {
    std::unique_ptr<Backend> backend = MakeNullBackend();
    std::string error;
    backend->Open(AppOptions{}, error);
    const bench::FreshContext context(1234);  // fresh state, a fixed seed, the art and data folder kept
    World world;
    Scenes::RegisterAll(world);
    world.hooks().render = [&backend](World&) { backend->Render(); };
    gui::Install(world);
    backend->PumpEvents(Input::State());  // the screen size before the scene wakes
    if (!world.LoadSceneNow(Scenes::kCollection)) {
      std::fprintf(stderr, "bench_collection: there is no scene %s\n", Scenes::kCollection);
      std::exit(1);
    }
    backend->PumpEvents(Input::State());
    const Clock::time_point built = Clock::now();
    world.StepFrame(kFrame);
    const Clock::time_point framed = Clock::now();
    seconds = std::chrono::duration<double>(framed - start).count();
    g_buildSeconds += std::chrono::duration<double>(built - start).count();
    g_frameSeconds += std::chrono::duration<double>(framed - built).count();
    if (entry) {
      // The pictures arrive from their reading thread in a later frame.
      Background::WaitForAll();
      world.StepFrame(kFrame);
      const auto& bodies = SavesManager::_instance ? SavesManager::_instance->bodies() : std::nullopt;
      entry->bodies = bodies ? bodies->size() : 0;
      entry->pictures = bench::SlotPicturesShown(world);
    }
    world.hooks().render = nullptr;
    world.hooks().gui = nullptr;
  }
  Background::WaitForAll();  // no picture of this entry is read during the next one
  return seconds;
}

void BM_EnterCollectionScene(benchmark::State& state) {
  Entry entry;
  EnterCollection(&entry);  // the design textures, the font and the page cache warm, as in play
  if (entry.bodies != size_t(kPots)) state.SkipWithError("the scene did not read every mesh file");
  if (entry.pictures != kSlotsFilled) state.SkipWithError("the scene did not fill every slot with its picture");
  long allocations = 0, entries = 0;
  g_buildSeconds = g_frameSeconds = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    state.SetIterationTime(EnterCollection(nullptr));
    allocations += g_allocations.load() - before;
    ++entries;
  }
  const double n = double(std::max(entries, 1L));
  state.counters["allocs"] = double(allocations) / n;
  state.counters["build_ms"] = g_buildSeconds * 1e3 / n;
  state.counters["frame_ms"] = g_frameSeconds * 1e3 / n;
}
BENCHMARK(BM_EnterCollectionScene)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the game's readers alone, for the breakdown ------------------------------------------------

void BM_GameLoadPots(benchmark::State& state) {
  SaveData::LoadPots();
  for (auto _ : state) {
    const auto collection = SaveData::LoadPots();
    if (!collection || collection->pots.size() != size_t(kPots)) state.SkipWithError("the collection did not read back");
    benchmark::DoNotOptimize(collection);
  }
}
BENCHMARK(BM_GameLoadPots)->Unit(benchmark::kMillisecond);

// One LoadAll (the scene calls it kMeshFolderReads times).
void BM_GameLoadAll(benchmark::State& state) {
  World world;
  SavesManager& saves = world.CreateGameObject("saves").AddComponent<SavesManager>();
  saves.LoadAll(g_names);
  for (auto _ : state) {
    saves.LoadAll();
    if (saves.bodies()->size() != size_t(kPots)) state.SkipWithError("not every pot file was read");
  }
}
BENCHMARK(BM_GameLoadAll)->Unit(benchmark::kMillisecond);

void BM_GameLoadImages(benchmark::State& state) {
  World world;
  std::vector<ui::Image*> images;
  images.reserve(size_t(kSlotsFilled));
  for (int i = 0; i < kSlotsFilled; ++i) images.push_back(&world.CreateGameObject("picture").AddComponent<ui::Image>());
  for (auto _ : state) {
    // A fresh loader each time: one keeps the pictures it has read.
    GameObject& capture = world.CreateGameObject("capture");
    ScreenCaptureAndLoad& loader = capture.AddComponent<ScreenCaptureAndLoad>();
    for (int i = 0; i < kSlotsFilled; ++i) loader.LoadImage(g_names[size_t(i)], images[size_t(i)]);
    loader.FinishLoading();  // read one after another on the reading thread
    if (!images.back()->sprite.texture) state.SkipWithError("no picture was loaded");
    world.Destroy(capture);
    world.StepFrame(kFrame);
  }
}
BENCHMARK(BM_GameLoadImages)->Unit(benchmark::kMillisecond);

// ---- reading and parsing alone ----------------------------------------------------------------

// A slot's picture read and decoded to RGBA, the form the game's texture holds.
struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Decoded DecodePictureAlone(const fs::path& file) {
  Decoded out;
  const auto bytes = Files::ReadBytes(file);
  if (!bytes) return out;
  int channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes->data(), int(bytes->size()), &out.width, &out.height, &channels, 4);
  if (!pixels) return out;
  out.rgba.assign(pixels, pixels + size_t(out.width) * size_t(out.height) * 4);
  stbi_image_free(pixels);
  return out;
}

std::vector<Decoded> DecodePicturesAlone(const fs::path& folder) {
  std::vector<Decoded> pictures;
  pictures.reserve(kSlotsFilled);
  for (int i = 0; i < kSlotsFilled; ++i) pictures.push_back(DecodePictureAlone(folder / (g_names[size_t(i)] + ".png")));
  return pictures;
}

void BM_ReadCollectionAlone(benchmark::State& state) {
  const fs::path file = g_folder->root / SaveData::kFileName;
  benchplain::ReadCollectionPlain(file);
  for (auto _ : state) {
    const PotContainer collection = benchplain::ReadCollectionPlain(file);
    if (collection.pots.size() != size_t(kPots)) state.SkipWithError("the collection did not read back");
    benchmark::DoNotOptimize(collection);
  }
}
BENCHMARK(BM_ReadCollectionAlone)->Unit(benchmark::kMillisecond);

// One read of the mesh folder.
void BM_ReadMeshFolderAlone(benchmark::State& state) {
  benchplain::ReadMeshFolderPlain(g_folder->root);
  for (auto _ : state) {
    const MeshStore store = benchplain::ReadMeshFolderPlain(g_folder->root);
    if (store.size() != size_t(kPots)) state.SkipWithError("not every pot file was read");
    benchmark::DoNotOptimize(store);
  }
}
BENCHMARK(BM_ReadMeshFolderAlone)->Unit(benchmark::kMillisecond);

void BM_DecodePicturesAlone(benchmark::State& state) {
  const fs::path folder = g_folder->root / ScreenCaptureAndLoad::kFolder;
  DecodePicturesAlone(folder);
  for (auto _ : state) {
    const auto pictures = DecodePicturesAlone(folder);
    if (pictures.back().width != kPictureSide) state.SkipWithError("a picture did not decode");
    benchmark::DoNotOptimize(pictures);
  }
}
BENCHMARK(BM_DecodePicturesAlone)->Unit(benchmark::kMillisecond);

// Everything the scene's start-up reads, as often as it reads it: the collection once, the mesh
// folder kMeshFolderReads times (the store emptied before each read, as LoadAll empties its
// own), the filled slots' pictures once each. As for the entry, whose world is destroyed after
// the clock stops, what was read is freed after the clock stops.
struct ReadAlone {
  PotContainer collection;
  MeshStore store;
  std::vector<Decoded> pictures;
};

double ReadAndParseAlone(ReadAlone& out) {
  const Clock::time_point start = Clock::now();
  out.collection = benchplain::ReadCollectionPlain(g_folder->root / SaveData::kFileName);
  for (int read = 0; read < kMeshFolderReads; ++read) {
    out.store = MeshStore{};
    out.store = benchplain::ReadMeshFolderPlain(g_folder->root);
  }
  out.pictures = DecodePicturesAlone(g_folder->root / ScreenCaptureAndLoad::kFolder);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReadAndParseAlone(benchmark::State& state) {
  {
    ReadAlone warm;
    ReadAndParseAlone(warm);
  }
  long allocations = 0, runs = 0;
  for (auto _ : state) {
    ReadAlone read;
    const long before = g_allocations.load();
    state.SetIterationTime(ReadAndParseAlone(read));
    allocations += g_allocations.load() - before;
    ++runs;
    if (read.collection.pots.size() != size_t(kPots) || read.store.size() != size_t(kPots) ||
        read.pictures.size() != size_t(kSlotsFilled) || read.pictures.back().width != kPictureSide) {
      state.SkipWithError("the files did not read back");
    }
  }
  state.counters["allocs"] = double(allocations) / double(std::max(runs, 1L));
}
BENCHMARK(BM_ReadAndParseAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the table ----------------------------------------------------------------------------------

void PrintGoals(const bench::Results& r) {
  const auto millis = [&r](const char* name) { return r.Seconds(name) * 1e3; };
  const auto counter = [&r](const char* name, const char* key) { return r.Counter(name, key, 0); };
  const auto row = [](const std::string& figure, double value) { bench::GoalTable::Info(figure, value); };
  const double entry = millis("BM_EnterCollectionScene/manual_time"), alone = millis("BM_ReadAndParseAlone/manual_time");
  const double ratio = alone > 0 ? entry / alone : 0;
  const std::string folderReads = " x " + std::to_string(kMeshFolderReads), slots = " x " + std::to_string(kSlotsFilled);
  row("collection scene entry to first frame, ms (1,000 pots)", entry);
  row("  world made and scene built, ms", counter("BM_EnterCollectionScene/manual_time", "build_ms"));
  row("  first frame (every Start: the files are read), ms", counter("BM_EnterCollectionScene/manual_time", "frame_ms"));
  row("  the game's readers on their own: LoadPots, ms", millis("BM_GameLoadPots"));
  row("  the game's readers on their own: LoadAll" + folderReads + ", ms", millis("BM_GameLoadAll") * kMeshFolderReads);
  row("  the game's readers on their own: LoadImage" + slots + ", ms", millis("BM_GameLoadImages"));
  row("reading and parsing alone, ms", alone);
  row("  alone: collection file, ms", millis("BM_ReadCollectionAlone"));
  row("  alone: mesh folder" + folderReads + ", ms", millis("BM_ReadMeshFolderAlone") * kMeshFolderReads);
  row("  alone: pictures" + slots + ", ms", millis("BM_DecodePicturesAlone"));
  // What the scene would cost against files each read once (the mesh folder is read twice).
  const double aloneOnce = alone - millis("BM_ReadMeshFolderAlone") * (kMeshFolderReads - 1);
  row("reading and parsing alone, mesh folder read once, ms", aloneOnce);
  row("first frame / reading alone with the folder read once", aloneOnce > 0 ? entry / aloneOnce : 0);
  row("heap allocations per entry", counter("BM_EnterCollectionScene/manual_time", "allocs"));
  row("heap allocations, reading and parsing alone", counter("BM_ReadAndParseAlone/manual_time", "allocs"));
  bench::GoalTable::Goal("first frame / reading and parsing alone", ratio, "<= 2x", entry > 0 && ratio <= 2);
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  Assets::SetDirectory(bench::AssetFolder());
  if (!fs::exists(Assets::Directory() / "config" / "designs.json")) {
    std::fprintf(stderr, "bench_collection: no assets in %s (set POTTERY_ASSETS)\n", Assets::Directory().string().c_str());
    return 1;
  }
  {
    const bench::RunFolder folder("collection");
    g_folder = &folder;
    Cobalune::Pottery::LoadAppConfig();
    WriteDataFolder();
    bench::RunWithGoals(argc, argv, PrintGoals);
    g_folder = nullptr;
  }
  return 0;
}

// Taking a pot out of the game: the printable solid (binary STL) and the model (glTF binary) of
// pots from the wheel's 50 × 20 grid to the largest grid a mesh file may hold (2000 × 2000, four
// million vertices). Figures: each file of the largest pot against writing as many bytes with
// one fwrite (both flushed to the file system and synced, as an export must be), and the time
// per grid vertex at 50 × 20 and at 400 × 160, which a writer linear in the vertices keeps level.
//
// Files go to a folder in /dev/shm where there is one, so the figures measure the writers and
// not the disk; elsewhere to the temporary folder.
#include <benchmark/benchmark.h>

#include "platform/engine/EngineContext.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exports/PotExport.h"
#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"

#include "bench/GoalReporter.h"
#include "bench/RunFolder.h"

namespace {

namespace fs = std::filesystem;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotSpecs;
namespace Exports = Cobalune::Pottery::Exports;

constexpr int kLargestColumns = 2000, kLargestRings = 2000;
static_assert(int64_t(kLargestColumns) * kLargestRings == MeshData::kMaxGridVertices);
constexpr double kRatioGoal = 3, kGrowthGoal = 1.5;

// /dev/shm where there is one: the figures measure the writers, not the disk.
std::filesystem::path FastFolder() { return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(); }
const bench::RunFolder* g_folder = nullptr;

// A pot widest low down, drawn in to a neck and opening to a lip, as tall as the wheel's.
MeshData Pot(int columns, int rings) {
  MeshData profile(columns, rings, 1.9f / float(rings - 1));
  for (int i = 0; i < rings; ++i) {
    const float t = float(i) / float(rings - 1);
    (*profile.Radius())[size_t(i)] = 0.25f + 0.65f * std::exp(-std::pow((t - 0.35f) / 0.28f, 2.0f)) +
                                     0.25f * std::exp(-std::pow((t - 1.0f) / 0.12f, 2.0f));
  }
  return profile;
}

// A pot of the first marble design, its picture and normal map as the game generates them
// (when the art is built); `pictures` false leaves them out, so only the mesh is timed.
PotSpecs Record(bool pictures) {
  PotSpecs record;
  record.potName = "pot_0123456789abcdef0123456789abcdef";
  record.potXTiles = 2;
  record.potYTiles = 1;
  record.color = "C8643C";
  record.glow = true;
  record.isNormalActive = pictures;
  if (pictures) {
    record.potTexture = plat::Assets::Texture("design_marble_1");
    record.potNomalTexture = plat::Assets::Texture("design_marble_1_normal");
  }
  return record;
}

void Count(benchmark::State& state, const MeshData& profile, const fs::path& file) {
  state.counters["vertices"] = double(int64_t(profile.Faces()) * profile.HeightSegments());
  state.counters["bytes"] = double(fs::file_size(file));
}

template <class Write>
void Export(benchmark::State& state, bool pictures, const char* extension, const Write& write) {
  const Exports::PotToExport pot{Record(pictures), Pot(int(state.range(0)), int(state.range(1)))};
  const fs::path file = g_folder->root / (std::string("pot") + extension);
  std::string error;
  if (!write(pot, file, &error)) {  // once untimed: the file's pages and the heap are grown
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!write(pot, file, &error)) state.SkipWithError(error.c_str());
  }
  Count(state, pot.profile, file);
}

void BM_WriteStl(benchmark::State& state) {
  Export(state, false, ".stl", [](const Exports::PotToExport& pot, const fs::path& file, std::string* error) {
    return Exports::WriteStl(pot, Exports::PrintSize{}, file, error);
  });
}
void BM_WriteGlb(benchmark::State& state) {
  Export(state, state.range(2) != 0, ".glb", [](const Exports::PotToExport& pot, const fs::path& file, std::string* error) {
    return Exports::WriteGlb(pot, file, error);
  });
}
BENCHMARK(BM_WriteStl)->Args({50, 20})->Args({400, 160})->Args({kLargestColumns, kLargestRings})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteGlb)
    ->Args({50, 20, 0})
    ->Args({400, 160, 0})
    ->Args({50, 20, 1})
    ->Args({kLargestColumns, kLargestRings, 1})
    ->Unit(benchmark::kMillisecond);

// The same bytes as a file of the largest pot, written with one fwrite from memory already
// touched, flushed and synced.
void BM_Fwrite(benchmark::State& state, int64_t size) {
  const std::vector<char> bytes(size_t(size), 'p');
  const fs::path file = g_folder->root / "plain.bin";
  for (auto _ : state) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
      state.SkipWithError("cannot create the file");
      return;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
                         ::fsync(fileno(out)) == 0;
    std::fclose(out);
    if (!written) state.SkipWithError("cannot write the file");
  }
  state.counters["bytes"] = double(bytes.size());
}

double NanosPerVertex(const bench::Result* run) {
  const double vertices = run ? run->Counter("vertices", 0) : 0;
  return vertices > 0 ? run->seconds * 1e9 / vertices : 0;
}

// A format's figures: time per vertex at two sizes and their growth, and the largest pot's file
// against one fwrite of as many bytes.
void PrintFormat(const bench::Results& r, const std::string& what, const char* small, const char* medium, const char* largest,
                 const char* plain) {
  using bench::GoalTable::Goal;
  using bench::GoalTable::Info;
  const double atSmall = NanosPerVertex(r.Find(small)), atMedium = NanosPerVertex(r.Find(medium));
  Info(what + ", ns per vertex at 50 x 20", atSmall);
  Info(what + ", ns per vertex at 400 x 160", atMedium);
  const double growth = atSmall > 0 ? atMedium / atSmall : 0;
  Goal(what + ", per vertex 400 x 160 / 50 x 20", growth, "<= 1.5x", atSmall > 0 && growth <= kGrowthGoal);
  const double big = r.Seconds(largest), fwrite = r.Seconds(plain);
  Info(what + " of the largest pot (2000 x 2000), ms", big * 1e3);
  Info("  one fwrite of its " + std::to_string(int64_t(r.Counter(largest, "bytes", 0)) >> 20) + " MiB, ms", fwrite * 1e3);
  const double ratio = fwrite > 0 ? big / fwrite : 0;
  Goal(what + " of the largest pot / one fwrite of its bytes", ratio, "<= 3x", fwrite > 0 && ratio <= kRatioGoal);
}

void PrintGoals(const bench::Results& r) {
  PrintFormat(r, "STL", "BM_WriteStl/50/20", "BM_WriteStl/400/160", "BM_WriteStl/2000/2000", "BM_Fwrite/stl");
  PrintFormat(r, "glb", "BM_WriteGlb/50/20/0", "BM_WriteGlb/400/160/0", "BM_WriteGlb/2000/2000/1", "BM_Fwrite/glb");
  if (const bench::Result* withPictures = r.Find("BM_WriteGlb/50/20/1")) {
    bench::GoalTable::Info("glb of a 50 x 20 pot with its two 512 x 512 pictures, ms", withPictures->seconds * 1e3);
  }
}

// The size of each format's file of the largest pot, so the plain writes match it byte for byte.
int64_t BytesOfLargest(const char* extension) {
  const Exports::PotToExport pot{Record(std::string(extension) == ".glb"), Pot(kLargestColumns, kLargestRings)};
  const fs::path file = g_folder->root / (std::string("size") + extension);
  std::string error;
  const bool written = std::string(extension) == ".stl" ? Exports::WriteStl(pot, Exports::PrintSize{}, file, &error)
                                                        : Exports::WriteGlb(pot, file, &error);
  if (!written) return 0;
  const int64_t bytes = int64_t(fs::file_size(file));
  fs::remove(file);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  plat::Debug::SetEcho(false);
  const bench::RunFolder folder("exports", FastFolder());
  g_folder = &folder;
  plat::Assets::SetDirectory(bench::AssetFolder());
  for (const char* format : {"stl", "glb"}) {
    const int64_t bytes = BytesOfLargest((std::string(".") + format).c_str());
    benchmark::RegisterBenchmark((std::string("BM_Fwrite/") + format).c_str(), BM_Fwrite, bytes)->Unit(benchmark::kMillisecond);
  }
  bench::RunWithGoals(argc, argv, PrintGoals);
  g_folder = nullptr;
  return 0;
}

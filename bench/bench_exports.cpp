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
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exports/PotExport.h"
#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"

#include "bench/GoalTable.h"

namespace {

namespace fs = std::filesystem;
using Cobalune::Pottery::MeshData;
using Cobalune::Pottery::PotSpecs;
namespace Exports = Cobalune::Pottery::Exports;

constexpr int kLargestColumns = 2000, kLargestRings = 2000;
static_assert(int64_t(kLargestColumns) * kLargestRings == MeshData::kMaxGridVertices);
constexpr double kRatioGoal = 3, kGrowthGoal = 1.5;

struct Folder {
  fs::path path;
  Folder() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = base / ("pottery-bench-exports-" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};
Folder* g_folder = nullptr;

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
  const fs::path file = g_folder->path / (std::string("pot") + extension);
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
  const fs::path file = g_folder->path / "plain.bin";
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

class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      Figures& f = figures_[run.benchmark_name()];
      f.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.counters.count("vertices")) f.vertices = run.counters.at("vertices");
      if (run.counters.count("bytes")) f.bytes = run.counters.at("bytes");
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    bench::GoalTable::Header();
    Format("STL", "BM_WriteStl/50/20", "BM_WriteStl/400/160", "BM_WriteStl/2000/2000", "BM_Fwrite/stl");
    Format("glb", "BM_WriteGlb/50/20/0", "BM_WriteGlb/400/160/0", "BM_WriteGlb/2000/2000/1", "BM_Fwrite/glb");
    const auto withPictures = figures_.find("BM_WriteGlb/50/20/1");
    if (withPictures != figures_.end()) {
      bench::GoalTable::Info("glb of a 50 x 20 pot with its two 512 x 512 pictures, ms", withPictures->second.seconds * 1e3);
    }
  }

 private:
  struct Figures {
    double seconds = 0, vertices = 0, bytes = 0;
  };
  Figures Of(const std::string& name) const {
    const auto it = figures_.find(name);
    return it == figures_.end() ? Figures{} : it->second;
  }
  static double NanosPerVertex(const Figures& f) { return f.vertices > 0 ? f.seconds * 1e9 / f.vertices : 0; }

  void Format(const std::string& what, const std::string& small, const std::string& medium, const std::string& largest,
              const std::string& plain) const {
    const double atSmall = NanosPerVertex(Of(small)), atMedium = NanosPerVertex(Of(medium));
    bench::GoalTable::Info(what + ", ns per vertex at 50 x 20", atSmall);
    bench::GoalTable::Info(what + ", ns per vertex at 400 x 160", atMedium);
    const double growth = atSmall > 0 ? atMedium / atSmall : 0;
    bench::GoalTable::Goal(what + ", per vertex 400 x 160 / 50 x 20", growth, "<= 1.5x", atSmall > 0 && growth <= kGrowthGoal);
    const Figures big = Of(largest), fwrite = Of(plain);
    bench::GoalTable::Info(what + " of the largest pot (2000 x 2000), ms", big.seconds * 1e3);
    bench::GoalTable::Info("  one fwrite of its " + std::to_string(int64_t(big.bytes) >> 20) + " MiB, ms", fwrite.seconds * 1e3);
    const double ratio = fwrite.seconds > 0 ? big.seconds / fwrite.seconds : 0;
    bench::GoalTable::Goal(what + " of the largest pot / one fwrite of its bytes", ratio, "<= 3x",
                           fwrite.seconds > 0 && ratio <= kRatioGoal);
  }

  std::map<std::string, Figures> figures_;
};

// The size of each format's file of the largest pot, so the plain writes match it byte for byte.
int64_t BytesOfLargest(const char* extension) {
  const Exports::PotToExport pot{Record(std::string(extension) == ".glb"), Pot(kLargestColumns, kLargestRings)};
  const fs::path file = g_folder->path / (std::string("size") + extension);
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
  benchmark::Initialize(&argc, argv);
  Folder folder;
  g_folder = &folder;
  plat::Assets::SetDirectory(POTTERY_BENCH_ASSETS);
  for (const char* format : {"stl", "glb"}) {
    const int64_t bytes = BytesOfLargest((std::string(".") + format).c_str());
    benchmark::RegisterBenchmark((std::string("BM_Fwrite/") + format).c_str(), BM_Fwrite, bytes)->Unit(benchmark::kMillisecond);
  }
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_folder = nullptr;
  return 0;
}

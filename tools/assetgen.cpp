// assetgen <outdir>: paints the game's textures, backdrops, sprites and icons procedurally and
// synthesises its sounds, writing PNG and WAV files, so the repository holds no binary art.
// Every output comes from fixed seeds: it is the same on every run and machine.
// `assetgen --times <outdir>` also prints how long each output took, slowest first.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tools/Picture.h"
#include "tools/Sound.h"

namespace {

using namespace assetgen;

struct Job {
  std::string file;
  std::function<bool(const std::filesystem::path&)> write;
};

// The dither of a picture is seeded by its name, so adding a picture changes no other.
uint32_t NameSeed(const std::string& name) {
  uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

std::vector<Job> AllJobs() {
  std::vector<Job> jobs;
  for (const auto& list : {SurfacePictures(), DesignPictures(), WorkshopPictures(), SpritePictures(), InterfacePictures()}) {
    for (const PictureAsset& asset : list) {
      jobs.push_back({asset.file, [asset](const std::filesystem::path& dir) {
                        return WritePng(dir / asset.file, asset.paint(), NameSeed(asset.file));
                      }});
    }
  }
  for (const SoundAsset& asset : Sounds()) {
    jobs.push_back({asset.file, [asset](const std::filesystem::path& dir) { return WriteWav(dir / asset.file, asset.make()); }});
  }
  return jobs;
}

}  // namespace

int main(int argc, char** argv) {
  const bool times = argc == 3 && std::string(argv[1]) == "--times";
  if (argc != 2 && !times) {
    std::fprintf(stderr, "usage: assetgen [--times] <outdir>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[argc - 1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.string().c_str(), error.message().c_str());
    return 1;
  }
  // The outputs are independent: a worker per core takes the next one until none is left.
  PreparePngWriting();
  const std::vector<Job> jobs = AllJobs();
  std::vector<char> written(jobs.size(), 0);
  std::vector<double> seconds(jobs.size(), 0.0);
  std::atomic<size_t> next{0};
  const size_t workerCount = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, jobs.size());
  std::vector<std::thread> workers;
  for (size_t w = 0; w < workerCount; ++w) {
    workers.emplace_back([&] {
      for (size_t i = next++; i < jobs.size(); i = next++) {
        const auto start = std::chrono::steady_clock::now();
        written[i] = jobs[i].write(dir) ? 1 : 0;
        seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    });
  }
  for (std::thread& t : workers) t.join();
  if (times) {
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return seconds[a] > seconds[b]; });
    double total = 0;
    for (const size_t i : order) {
      std::printf("%8.3f s  %s\n", seconds[i], jobs[i].file.c_str());
      total += seconds[i];
    }
    std::printf("%8.3f s  in all, on %zu threads\n", total, workerCount);
  }
  int failures = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (written[i]) continue;
    std::fprintf(stderr, "assetgen: cannot write %s\n", (dir / jobs[i].file).string().c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

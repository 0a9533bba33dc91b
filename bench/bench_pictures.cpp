// Pictures while the game runs: the collection scene's GIF promotion changing its app (files
// within the caps, a 4096-pixel screen among them) and the collection opened on five pot
// pictures of 4096 x 4096. For each: the longest frame while the pictures come (the frame loop
// must never wait on their decoding) and the memory the process held at its peak above what it
// held before. The same GIF work done the old way, decoded whole and made into full-size
// textures within one frame, is timed beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include "platform/engine/EngineContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "collection/SaveData.h"
#include "collection/ScreenCaptureAndLoad.h"
#include "game/Scenes.h"
#include "platform/app/Backend.h"
#include "platform/engine/Background.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Png.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Builders.h"
#include "platform/ui/GifImage.h"
#include "platform/ui/RectTransform.h"
#include "tests/shell/PromoTestFiles.h"

#include "bench/CollectionSlots.h"
#include "bench/FreshContext.h"
#include "bench/GoalReporter.h"
#include "bench/PlainReaders.h"
#include "bench/RunFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;
using Clock = std::chrono::steady_clock;
using Cobalune::Pottery::PotContainer;
using Cobalune::Pottery::PotSpecs;
using Cobalune::Pottery::SaveData;
using Cobalune::Pottery::ScreenCaptureAndLoad;
namespace Scenes = Cobalune::Pottery::Scenes;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kStallGoalMs = 50;
constexpr int kRotations = 6;
constexpr int kPotPictures = 5;
constexpr int kPotPictureSide = 4096;
constexpr auto kGiveUp = std::chrono::seconds(30);

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// ---- memory -------------------------------------------------------------------------------------

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return 0;
}

// The peak so far becomes what the process holds now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct MemoryWatch {
  long startKb = StatusKb("VmRSS:");
  MemoryWatch() { ResetPeak(); }
  double PeakAboveStartMb() const { return double(StatusKb("VmHWM:") - startKb) / 1024.0; }
};

// ---- files --------------------------------------------------------------------------------------

// A GIF within the caps: a `side` x `side` screen (4096 at most) and as many frames as the
// decoded budget allows, each a patch of colour over the one before, as banners are drawn.
std::vector<uint8_t> PromotionGif(int side, int frames) {
  std::vector<promotest::TestGifFrame> list;
  for (int i = 0; i < frames; ++i) {
    const int patch = 64;
    list.push_back({(i * 97) % (side - patch), (i * 53) % (side - patch), patch, patch, 8, 1,
                    std::vector<uint8_t>(size_t(patch) * patch, uint8_t(1 + i % 6))});
  }
  return promotest::WriteGif(side, side,
                             {{250, 240, 220, 255},
                              {200, 40, 40, 255},
                              {40, 160, 60, 255},
                              {40, 60, 200, 255},
                              {230, 180, 30, 255},
                              {120, 40, 160, 255},
                              {20, 20, 20, 255}},
                             list);
}

// A pot picture as big as the limits let one be: a shaded disc on a warm backdrop, RGB.
std::vector<uint8_t> BigPotPicture(int side) {
  Image image{side, side, 3, std::vector<uint8_t>(size_t(side) * size_t(side) * 3)};
  const float half = float(side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = (float(x) - half) / half, dy = (float(y) - half) / half;
      const float d = dx * dx + dy * dy;
      uint8_t* p = &image.pixels[(size_t(y) * size_t(side) + size_t(x)) * 3];
      const float light = d < 0.6f ? 0.5f + 0.5f * (1 - d / 0.6f) : 0.35f;
      p[0] = uint8_t(210 * light), p[1] = uint8_t(170 * light), p[2] = uint8_t(120 * light);
    }
  }
  return EncodePng(image);
}

// ---- the GIF promotion --------------------------------------------------------------------------

struct Figures {
  double stallMs = 0;      // the longest frame
  double firstShowMs = 0;  // from the load asked for to the animation on screen, the longest
  double peakMb = 0;
  bool shown = true;
};

// The promotion's view as the collection scene places it, on a 1080 x 1920 screen, changing its
// GIF kRotations times between the files, each shown ~half a second.
Figures RotateGifs(const std::vector<fs::path>& files) {
  Figures figures;
  const MemoryWatch memory;
  {
    Input::State().screen = {1080, 1920};
    World world;
    GameObject& canvas = ui::CreateCanvas(world, "Canvas");
    ui::RectTransform& promotion = ui::CreateElement(canvas, "Gif Promotion");
    promotion.Place({1, 1}, {-30, -180}, {220, 220});
    ui::Image& picture = ui::CreateImage(promotion.gameObject(), "Gif Promo Image", Color::White());
    picture.GetComponent<ui::RectTransform>()->Fill();
    ui::GifImage& view = picture.gameObject().AddComponent<ui::GifImage>();
    world.StepFrame(kFrame);
    for (int rotation = 0; rotation < kRotations; ++rotation) {
      struct Outcome {
        bool done = false, loaded = false;
        Clock::time_point at;
      };
      const auto outcome = std::make_shared<Outcome>();
      const Clock::time_point asked = Clock::now();
      view.LoadFile(files[size_t(rotation) % files.size()], [outcome](bool ok) {
        outcome->done = true, outcome->loaded = ok;
        outcome->at = Clock::now();
      });
      for (int frame = 0; (frame < 30 || !outcome->done) && Clock::now() - asked < kGiveUp; ++frame) {
        const Clock::time_point start = Clock::now();
        world.StepFrame(kFrame);
        figures.stallMs = std::max(figures.stallMs, Millis(Clock::now() - start));
      }
      const bool loaded = outcome->loaded;
      figures.firstShowMs = std::max(figures.firstShowMs, Millis(outcome->at - asked));
      figures.shown = figures.shown && loaded;
    }
    figures.peakMb = memory.PeakAboveStartMb();
  }
  Background::WaitForAll();
  return figures;
}

// What one rotation cost before, all in one frame: every frame decoded at the file's size and
// each made into a texture of that size.
Figures RotateGifsAsBefore(const std::vector<fs::path>& files) {
  Figures figures;
  const MemoryWatch memory;
  for (int rotation = 0; rotation < kRotations; ++rotation) {
    const Clock::time_point start = Clock::now();
    const auto bytes = Files::ReadBytes(files[size_t(rotation) % files.size()]);
    std::optional<GifAnimation> animation = bytes ? DecodeGif(*bytes) : std::nullopt;
    std::vector<std::shared_ptr<Texture2D>> textures;
    if (animation) {
      for (GifFrame& frame : animation->frames) {
        textures.push_back(std::make_shared<Texture2D>(animation->width, animation->height));
        textures.back()->LoadTopDown(frame.rgba.data(), animation->width, animation->height);
        std::vector<uint8_t>().swap(frame.rgba);
      }
    }
    figures.shown = figures.shown && !textures.empty();
    figures.stallMs = std::max(figures.stallMs, Millis(Clock::now() - start));
  }
  figures.peakMb = memory.PeakAboveStartMb();
  return figures;
}

// ---- the collection -----------------------------------------------------------------------------

// The data folder: kPotPictures pots, their mesh files and their 4096-pixel pictures.
void WriteCollection(const bench::RunFolder& folder) {
  PotContainer collection;
  std::mt19937 rng{7};
  const std::vector<uint8_t> picture = BigPotPicture(kPotPictureSide);
  for (int i = 0; i < kPotPictures; ++i) {
    PotSpecs pot;
    pot.potName = "pot_big_" + std::to_string(i);
    pot.Id = -1;
    pot.color = "CBCBCB";
    collection.pots.push_back(pot);
    std::ofstream(folder.root / (pot.potName + ".json"), std::ios::binary) << json::Write(benchplain::ShapedPot(rng));
    Files::WriteBytesAtomic(folder.root / ScreenCaptureAndLoad::kFolder / (pot.potName + ".png"), picture);
  }
  SaveData::SavePots(collection);
}

// The collection scene entered on the null backend, frames run until every slot shows its
// picture.
Figures OpenCollection() {
  Figures figures;
  const MemoryWatch memory;
  {
    std::unique_ptr<Backend> backend = MakeNullBackend();
    std::string error;
    AppOptions options;
    options.width = 1080, options.height = 1920;
    backend->Open(options, error);
    const bench::FreshContext context(1234);  // fresh state, a fixed seed, the art and data folder kept
    World world;
    Scenes::RegisterAll(world);
    world.hooks().render = [&backend](World&) { backend->Render(); };
    gui::Install(world);
    backend->PumpEvents(Input::State());
    const Clock::time_point asked = Clock::now();
    world.LoadSceneNow(Scenes::kCollection);
    while (bench::SlotPicturesShown(world) < kPotPictures && Clock::now() - asked < kGiveUp) {
      const Clock::time_point start = Clock::now();
      world.StepFrame(kFrame);
      figures.stallMs = std::max(figures.stallMs, Millis(Clock::now() - start));
    }
    figures.firstShowMs = Millis(Clock::now() - asked);
    figures.shown = bench::SlotPicturesShown(world) == kPotPictures;
    figures.peakMb = memory.PeakAboveStartMb();
    world.hooks().render = nullptr;
    world.hooks().gui = nullptr;
  }
  Background::WaitForAll();
  return figures;
}

// ---- the benchmarks -----------------------------------------------------------------------------

const bench::RunFolder* g_folder = nullptr;
std::vector<fs::path> g_gifs;
Figures g_gif, g_gifBefore, g_collection;

void BM_GifRotation(benchmark::State& state) {
  for (auto _ : state) g_gif = RotateGifs(g_gifs);
  if (!g_gif.shown) state.SkipWithError("a GIF did not play");
}
BENCHMARK(BM_GifRotation)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GifRotationAsBefore(benchmark::State& state) {
  for (auto _ : state) g_gifBefore = RotateGifsAsBefore(g_gifs);
  if (!g_gifBefore.shown) state.SkipWithError("a GIF did not decode");
}
BENCHMARK(BM_GifRotationAsBefore)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OpenCollectionOfBigPictures(benchmark::State& state) {
  OpenCollection();  // the scene's own textures and the files warm, as in play
  for (auto _ : state) g_collection = OpenCollection();
  if (!g_collection.shown) state.SkipWithError("a slot did not get its picture");
}
BENCHMARK(BM_OpenCollectionOfBigPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintGoals(const bench::Results&) {
  using bench::GoalTable::Goal;
  using bench::GoalTable::Info;
  const std::string stallGoal = "<= " + std::to_string(int(kStallGoalMs)) + " ms";
  Goal("GIF rotation: longest frame, ms", g_gif.stallMs, stallGoal, g_gif.shown && g_gif.stallMs <= kStallGoalMs);
  Goal("GIF rotation: peak memory above the start, MB", g_gif.peakMb, "<= 150 MB", g_gif.peakMb <= 150);
  Info("GIF rotation: a load asked for until it plays, longest, ms", g_gif.firstShowMs);
  Info("GIF rotation decoded whole in the frame (before): longest frame, ms", g_gifBefore.stallMs);
  Info("GIF rotation decoded whole in the frame (before): peak memory, MB", g_gifBefore.peakMb);
  Goal("collection of five 4096-pixel pictures: longest frame, ms", g_collection.stallMs, stallGoal,
       g_collection.shown && g_collection.stallMs <= kStallGoalMs);
  Goal("collection of five 4096-pixel pictures: peak memory above the start, MB", g_collection.peakMb, "<= 200 MB",
       g_collection.peakMb <= 200);
  Info("collection of five 4096-pixel pictures: entry until all are shown, ms", g_collection.firstShowMs);
}

}  // namespace

int main(int argc, char** argv) {
  plat::EngineContext engine;  // the state of every benchmark that needs no fresh one
  Debug::SetEcho(false);
  const bench::RunFolder folder("pictures");
  g_folder = &folder;
  std::filesystem::create_directories(folder.root / ScreenCaptureAndLoad::kFolder);
  // 4096 a side: the decoded budget (128 MiB) takes two frames; 1024: thirty-two.
  const std::pair<int, int> gifs[] = {{4096, 2}, {1024, 32}};
  for (const auto& [side, frames] : gifs) {
    g_gifs.push_back(folder.root / ("NativeGifAds_" + std::to_string(g_gifs.size()) + ".gif"));
    Files::WriteBytesAtomic(g_gifs.back(), PromotionGif(side, frames));
  }
  WriteCollection(folder);
  bench::RunWithGoals(argc, argv, PrintGoals);
  return 0;
}

/*
 * Exports one collection pot from the command line and returns the process exit code. The
 * extension of the output path picks the format: STL and GLB go straight to their writers, while a
 * GIF needs an offscreen Application running a one-scene world until its exporter quits. Failures
 * go to stderr through Failed, and success prints a line to stdout.
 */
#include "game/ExportCommand.h"

#include <cstdio>
#include <memory>

#include "exports/CollectionPot.h"
#include "exports/PotExporter.h"
#include "game/TurntableSet.h"
#include "platform/engine/Quit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataFolder.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery {

using namespace plat;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTurntableScene = "Turntable Export";

// Hands the code back so that callers can report and return in one statement.
int Failed(const std::string& why, int code = kExitExportFailed) {
  std::fprintf(stderr, "pottery: %s\n", why.c_str());
  return code;
}

// The turntable scene: the collection's light and pedestal, the pot, and its export into `out`,
// which quits when it ends.
void BuildTurntableExport(World& world, const Exports::PotToExport& pot, const fs::path& out,
                          const std::shared_ptr<Exports::PotExporter::Outcome>& result) {
  Scenes::AddShowingLight(world);
  GameObject& potObject = Scenes::AddRecordPot(world, pot.record);
  const Ref<PotteryGenerator> generator(potObject.GetComponent<PotteryGenerator>());
  const Scenes::TurntableSet set = Scenes::BuildTurntableSet(world, potObject);
  auto& exporter = world.CreateGameObject("Exporter").AddComponent<Exports::PotExporter>();
  exporter.potOnShow = [pot] { return std::optional(pot); };
  exporter.buildTurntable = [generator, shot = set.shot](const Exports::PotToExport& toFilm) {
    if (generator) Scenes::GiveProfile(*generator, toFilm.profile);  // awake by now: its own first profile is behind it
    return shot;
  };
  const Ref<Exports::PotExporter> self(&exporter);
  // The outcome is copied out before quitting because ExportGif reads it only after the run has
  // ended. The handler holds a Ref to the exporter and tests it before use.
  exporter.OnFinished.Add([self, result] {
    if (self && self->outcome()) *result = *self->outcome();
    plat::Quit();
  });
  // Comes last, so that the pot source, the turntable builder and the finish handler are all in
  // place when the export starts.
  exporter.ExportTo(Exports::Format::Gif, out);
}

int ExportGif(const Exports::PotToExport& pot, const AppOptions& options) {
  // Starts with an error text, so a run that ends before OnFinished fires has something to report.
  // The scene's handler shares ownership of it.
  const auto result = std::make_shared<Exports::PotExporter::Outcome>(Exports::PotExporter::Outcome{"the export did not run", {}});
  World world;
  const fs::path out = options.exportOut;
  // The pot can be captured by reference because the scene is built and run inside this call.
  world.RegisterScene(kTurntableScene, [&pot, out, result](World& w) { BuildTurntableExport(w, pot, out, result); });
  AppOptions run;
  run.backend = BackendKind::Offscreen;
  run.tool = true;
  run.width = run.height = 64;  // the turntable draws into its own target; the screen shows nothing
  run.dataDir = options.dataDir;
  run.seed = options.seed;
  Application app(run);
  const int code = app.Run(world, kTurntableScene);
  // A failed run keeps the application's own exit code, whereas a failed export below gets the
  // default one.
  if (code != 0) return Failed("cannot draw the turntable with no window", code);
  if (!result->ok()) return Failed("cannot write " + options.exportOut + ": " + result->error);
  return 0;
}

int Written(const AppOptions& options) {
  std::printf("Exported %s to %s\n", options.exportPot.c_str(), options.exportOut.c_str());
  return 0;
}

}  // namespace

int RunExportCommand(const AppOptions& options) {
  const std::optional<Exports::Format> format = Exports::FormatOf(options.exportOut);
  if (!format) {
    return Failed("cannot export to " + options.exportOut + ": its extension names no format (.stl, .glb or .gif)",
                  kExitExportRefused);
  }
  std::error_code ec;
  // The error_code overload returns false on a file system error instead of throwing, so an
  // unreadable path is refused like a missing one. An empty dataDir skips both this check and the
  // override.
  if (!options.dataDir.empty() && !fs::is_directory(options.dataDir, ec)) {
    return Failed("there is no data folder " + options.dataDir, kExitExportRefused);
  }
  // Must precede ReadCollectionPot, so that the pot is looked up in the folder given.
  if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
  std::string error;
  const std::optional<Exports::PotToExport> pot = Exports::ReadCollectionPot(options.exportPot, &error);
  if (!pot) return Failed(error);
  if (*format == Exports::Format::Gif) {
    const int code = ExportGif(*pot, options);
    return code == 0 ? Written(options) : code;
  }
  // GIF has already returned, so whatever is not STL is written as GLB; a further format needs its
  // own branch here. Height and wall thickness are passed to the STL writer alone.
  const bool written = *format == Exports::Format::Stl
                           ? Exports::WriteStl(*pot, {options.heightMm, options.wallMm}, options.exportOut, &error)
                           : Exports::WriteGlb(*pot, options.exportOut, &error);
  if (!written) return Failed("cannot write " + options.exportOut + ": " + error);
  return Written(options);
}

}  // namespace Cobalune::Pottery

#pragma once
// Runs one export at a time from a scene: a print (STL), a model (glTF binary) or a turntable
// (GIF) of the pot on show. Into the player's exports folder (ExportFolder.h) it writes under a
// scratch name, then moves the file to a name of its own that replaces nothing, says so in a
// toast naming the file and shows the folder (ShareSheet::ShowFolder); a failure is a toast
// naming the reason, and nothing is left under the file's name. Into a given path (the command
// line) it writes just that file.
//
//   exporter.potOnShow = [] { return PotToExport{record, profile}; };
//   exporter.buildTurntable = ...;   // the set a GIF is filmed on (game/TurntableSet.h)
//   exporter.Export(Format::Gif);    // progress() and progressText() while busy()
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "exports/PotExport.h"
#include "exports/Turntable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Cobalune::Pottery::Exports {

// ".stl", ".glb" or ".gif".
const char* ExtensionOf(Format format);

class PotExporter : public plat::Component {
 public:
  // The pot to take out; nothing when there is none on show.
  std::function<std::optional<PotToExport>()> potOnShow;
  // Builds the set a turntable of that pot is filmed on, and takes it down again.
  std::function<TurntableShot(const PotToExport& pot)> buildTurntable;
  std::function<void()> takeDownTurntable;
  PrintSize printSize;

  // Into the exports folder under a new name, with a toast either way. False (nothing started)
  // while an export is running.
  bool Export(Format format);
  // Into `out` exactly, replacing it, with no toast.
  bool ExportTo(Format format, std::filesystem::path out);

  bool busy() const { return running_; }
  // From 0 to 1 while busy.
  float progress() const;
  // What it is doing, for the player: "Filming the turn: 12 of 36".
  std::string progressText() const;

  struct Outcome {
    std::string error;           // empty when it was written
    std::filesystem::path file;  // the file written
    bool ok() const { return error.empty(); }
  };
  // The last export's, once it ended.
  const std::optional<Outcome>& outcome() const { return outcome_; }
  plat::Event<> OnFinished;  // raised when an export ends, either way

 protected:
  void OnDestroy() override;

 private:
  plat::Routine Run(Format format, std::optional<std::filesystem::path> out);
  void End(Outcome outcome, bool toast);
  void TakeDownTurntable();

  bool running_ = false;
  bool filming_ = false;
  Format format_ = Format::Stl;
  TurntableProgress turntable_;
  std::optional<Outcome> outcome_;
};

}  // namespace Cobalune::Pottery::Exports

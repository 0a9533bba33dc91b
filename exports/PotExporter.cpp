/*
 * Runs an export as a coroutine that ends by reporting one outcome. Export and ExportTo claim
 * running_ and start Run, which fetches the pot, settles on a target, writes it and hands the
 * result to End. Each way out of Run goes through End, since nothing else clears running_: a path
 * that skipped it would have later exports refused.
 */
#include "exports/PotExporter.h"

#include "collection/GameController.h"
#include "exports/ExportFolder.h"
#include "platform/engine/Debug.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Toast.h"

namespace Cobalune::Pottery::Exports {

namespace fs = std::filesystem;

const char* ExtensionOf(Format format) {
  switch (format) {
    case Format::Stl: return ".stl";
    case Format::Glb: return ".glb";
    case Format::Gif: return ".gif";
  }
  return "";
}

bool PotExporter::Export(Format format) {
  if (running_) return false;
  running_ = true;  // at once: a second press in the same frame starts nothing
  StartCoroutine(Run(format, std::nullopt));
  return true;
}

bool PotExporter::ExportTo(Format format, fs::path out) {
  if (running_) return false;
  running_ = true;
  StartCoroutine(Run(format, std::move(out)));
  return true;
}

float PotExporter::progress() const {
  if (!running_) return 0;
  // A GIF starts at 0.05 and follows the filming, so a fraction of 0.5 shows 0.525; the other
  // formats have no steps to measure and stay at 0.5.
  return format_ == Format::Gif ? 0.05f + 0.95f * turntable_.Fraction() : 0.5f;
}

std::string PotExporter::progressText() const {
  if (!running_) return "";
  if (format_ != Format::Gif) return format_ == Format::Stl ? "Making the print..." : "Making the 3D model...";
  if (turntable_.framesTaken < Turntable::kFrames) {
    return "Filming the turn: " + std::to_string(turntable_.framesTaken) + " of " + std::to_string(Turntable::kFrames);
  }
  return "Writing the GIF...";
}

plat::Routine PotExporter::Run(Format format, std::optional<fs::path> out) {
  format_ = format;
  turntable_ = {};
  outcome_.reset();
  // A given path means the caller reads outcome() or OnFinished instead of a toast.
  const bool toast = !out;
  // From the next frame: the panel shows the progress first, and a scene that asks while it is
  // being built has every component awake.
  co_await plat::NextFrame{};
  const std::optional<PotToExport> pot = potOnShow ? potOnShow() : std::nullopt;
  if (!pot) {
    End({"there is no pot on show", {}}, toast);
    co_return;
  }
  std::string error;
  std::optional<fs::path> folder;
  if (!out) {
    folder = ExportFolder(&error);
    if (!folder) {
      End({error, {}}, toast);
      co_return;
    }
  }
  const fs::path target = out ? *out : ScratchPath(*folder, ExtensionOf(format));
  bool written = false;
  if (format == Format::Gif) {
    if (!buildTurntable) {
      End({"there is nothing to film the pot with here", {}}, toast);
      co_return;
    }
    // Set before the wait, so that OnDestroy takes the set down if the component goes while
    // filming is under way.
    filming_ = true;
    co_await RecordTurntable(buildTurntable(*pot), target, turntable_);
    TakeDownTurntable();
    written = turntable_.error.empty();
    error = turntable_.error;
  } else {
    written = format == Format::Stl ? WriteStl(*pot, printSize, target, &error) : WriteGlb(*pot, target, &error);
  }
  if (!written) {
    End({error, {}}, toast);
    co_return;
  }
  // The folder is empty exactly when the caller gave a path: the file is already in its place and
  // needs no Publish.
  if (!folder) {
    End({{}, target}, toast);
    co_return;
  }
  const std::optional<fs::path> file = Publish(target, *folder, pot->record.potName, ExtensionOf(format), &error);
  End(file ? Outcome{{}, *file} : Outcome{error, {}}, toast);
  if (file) plat::ShareSheet::ShowFolder(*folder);
}

void PotExporter::End(Outcome outcome, bool toast) {
  if (outcome.ok()) {
    plat::Debug::Log("Exported " + outcome.file.string());
    if (toast) plat::Toast::Show("Saved " + outcome.file.filename().string() + " in " + outcome.file.parent_path().string());
  } else {
    plat::Debug::LogError("The export failed: " + outcome.error);
    if (toast) plat::Toast::Show("The export failed: " + GameController::SystemWords(outcome.error));
  }
  // The outcome is stored and running_ cleared before the event, so a listener can read the result
  // and start the next export from its handler.
  outcome_ = std::move(outcome);
  running_ = false;
  OnFinished.Invoke();
}

void PotExporter::TakeDownTurntable() {
  if (!filming_) return;
  // Cleared before the callback, so the set comes down once even though both Run and OnDestroy
  // call this.
  filming_ = false;
  if (takeDownTurntable) takeDownTurntable();
}

void PotExporter::OnDestroy() { TakeDownTurntable(); }

}  // namespace Cobalune::Pottery::Exports

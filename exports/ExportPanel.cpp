#include "exports/ExportPanel.h"

namespace Cobalune::Pottery {

void ExportPanel::Open() {
  if (panel) panel->SetActive(true);
  following_ = exporter && exporter->busy();  // one that ended while the panel was closed is over
  ShowWorking(following_);
}

void ExportPanel::Choose(Exports::Format format) {
  if (!exporter || !exporter->Export(format)) return;
  following_ = true;
  shownProgress_ = -1;
  ShowWorking(true);
  Update();
}

void ExportPanel::Update() {
  if (!following_) return;
  if (!exporter || !exporter->busy()) {
    following_ = false;
    ShowWorking(false);
    if (panel) panel->SetActive(false);
    return;
  }
  // Redrawn only as the export moves on: the line is a new text each time.
  const float progress = exporter->progress();
  if (progress == shownProgress_) return;
  shownProgress_ = progress;
  if (bar) bar->fillAmount = progress;
  if (status) status->SetText(exporter->progressText());
}

void ExportPanel::ShowWorking(bool busy) {
  if (choices) choices->SetActive(!busy);
  if (working) working->SetActive(busy);
}

}  // namespace Cobalune::Pottery

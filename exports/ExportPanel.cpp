#include "exports/ExportPanel.h"

namespace Cobalune::Pottery {

void ExportPanel::ListWiring(plat::Wiring& w) const {
  w.Need({{"exporter", exporter}, {"panel", panel}, {"choices", choices}, {"working", working}, {"bar", bar}, {"status", status}});
}

void ExportPanel::Open() {
  panel->SetActive(true);
  following_ = exporter->busy();  // one that ended while the panel was closed is over
  ShowWorking(following_);
}

void ExportPanel::Choose(Exports::Format format) {
  if (!exporter->Export(format)) return;
  following_ = true;
  shownProgress_ = -1;
  ShowWorking(true);
  Update();
}

void ExportPanel::Update() {
  if (!following_) return;
  if (!exporter->busy()) {
    following_ = false;
    ShowWorking(false);
    panel->SetActive(false);
    return;
  }
  // Redrawn only as the export moves on: the line is a new text each time.
  const float progress = exporter->progress();
  if (progress == shownProgress_) return;
  shownProgress_ = progress;
  bar->fillAmount = progress;
  status->SetText(exporter->progressText());
}

void ExportPanel::ShowWorking(bool busy) {
  choices->SetActive(!busy);
  working->SetActive(busy);
}

}  // namespace Cobalune::Pottery

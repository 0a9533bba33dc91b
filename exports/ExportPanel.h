#pragma once
// The collection scene's export panel: three choices (a print, a 3D model, a turntable GIF)
// that hand the pot on show to the scene's exporter, then a progress bar and line while it
// works. The panel closes itself when the export ends; the exporter's toast says how it went.
#include "exports/PotExporter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Cobalune::Pottery {

class ExportPanel : public plat::Component, public plat::Wired {
 public:
  plat::Ref<Exports::PotExporter> exporter;
  plat::Ref<plat::GameObject> panel;    // the whole dialogue, hidden while closed
  plat::Ref<plat::GameObject> choices;  // the three choices
  plat::Ref<plat::GameObject> working;  // the progress bar and line
  plat::Ref<plat::ui::Image> bar;       // filled as far as the export is
  plat::Ref<plat::ui::Text> status;

  void Open();
  // Starts an export of the pot on show in that format; the progress shows at once.
  void Choose(Exports::Format format);

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void Update() override;

 private:
  void ShowWorking(bool busy);
  bool following_ = false;  // an export started here is running
  float shownProgress_ = -1;
};

}  // namespace Cobalune::Pottery

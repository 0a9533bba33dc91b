#include "workshop/PotColorController.h"

#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery {

void PotColorController::ListWiring(plat::Wiring& w) const {
  w.Need({{"rTColorPicker", rTColorPicker}, {"potObject's MeshRenderer", potObject && potObject->GetComponent<plat::MeshRenderer>()}});
}

void PotColorController::Start() { rTColorPicker->OnColorChangeEvent.Add(this, &PotColorController::OnColorChange); }

void PotColorController::OnDestroy() {
  // The picker may go first when the scene ends.
  if (rTColorPicker) rTColorPicker->OnColorChangeEvent.Remove(this, &PotColorController::OnColorChange);
}

void PotColorController::ColorPickerShowDialogue() {
  // Always the fired-clay grey, whatever colour the pot has now.
  tempColor = *plat::ParseHtmlColor("#CBCBCB");
  rTColorPicker->Show(tempColor, "white");
}

void PotColorController::OnColorChange(RGBColor& rgbColor, const std::string&) {
  plat::Material* material = potObject->GetComponent<plat::MeshRenderer>()->sharedMaterial.get();
  if (material) material->SetColor("_Diffusecolor", rgbColor.ToTellurColor());  // none before it is first drawn
}

}  // namespace Cobalune::Pottery

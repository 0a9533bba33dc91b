#include "workshop/PotColorController.h"

#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery {

void PotColorController::Start() {
  if (rTColorPicker) rTColorPicker->OnColorChangeEvent.Add(this, &PotColorController::OnColorChange);
}

void PotColorController::OnDestroy() {
  if (rTColorPicker) rTColorPicker->OnColorChangeEvent.Remove(this, &PotColorController::OnColorChange);
}

void PotColorController::ColorPickerShowDialogue() {
  // Always the fired-clay grey, whatever colour the pot has now.
  tempColor = *plat::ParseHtmlColor("#CBCBCB");
  if (rTColorPicker) rTColorPicker->Show(tempColor, "white");
}

void PotColorController::OnColorChange(RGBColor& rgbColor, const std::string&) {
  plat::MeshRenderer* renderer = potObject ? potObject->GetComponent<plat::MeshRenderer>() : nullptr;
  if (renderer && renderer->sharedMaterial) renderer->sharedMaterial->SetColor("_Diffusecolor", rgbColor.ToTellurColor());
}

}  // namespace Cobalune::Pottery

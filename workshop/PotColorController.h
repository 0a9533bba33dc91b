#pragma once
// The colour button of the decoration panel: opens the colour picker on the fired-clay grey and
// paints the pot's base colour live as the picker reports changes (and cancels).
#include <string>

#include "colorpicker/RTColorPicker.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"

namespace Cobalune::Pottery {

class PotColorController : public plat::Component, public plat::Wired {
 public:
  plat::Ref<RTColorPicker> rTColorPicker;
  plat::Ref<plat::GameObject> potObject;

  void ColorPickerShowDialogue();
  void OnColorChange(RGBColor& rgbColor, const std::string& tagStr);

  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  plat::Color tempColor;
};

}  // namespace Cobalune::Pottery

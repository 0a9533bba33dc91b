#pragma once
// Keeps the colour picker's window clear of the banner in force: while the picker is open, a
// window that lies under the banner (opened there, fitted taller, dragged there) moves up or
// down by the least distance that clears it.
#include "colorpicker/RTColorPicker.h"
#include "platform/engine/Engine.h"

namespace Cobalune::Pottery {

class PickerClearOfBanner : public plat::Component {
 public:
  plat::Ref<RTColorPicker> picker;

 protected:
  void Update() override;
};

}  // namespace Cobalune::Pottery

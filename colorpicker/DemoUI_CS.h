#pragma once
// The picker's demonstration consumer: a panel down the left of the screen whose buttons open
// the picker on the scene's ambient light, its key light, the camera's background and a
// material, and a subscriber that applies "ambient_light" changes and logs Ok and Cancel. The
// picker is the scene's object "RTColorPicker".
#include <memory>
#include <string>

#include "colorpicker/RTColorPicker.h"
#include "platform/engine/Wiring.h"

namespace Cobalune::Pottery {

class DemoUI_CS : public plat::Component, public plat::Wired {
 public:
  // What the panel's buttons open the picker on; configured per scene.
  plat::Ref<plat::Light> light;
  plat::Ref<plat::Camera> sceneCamera;
  std::shared_ptr<plat::Material> material;
  // Opens the picker on the ambient light once everything has started, so the demo begins open.
  bool openOnStart = false;

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void Start() override;
  void OnGUI() override;

 private:
  void OnColorChange(RGBColor& color, const std::string& tag);
  void OnCancel(RGBColor& oldColor, RGBColor& newColor);
  void OnOk(RGBColor& oldColor, RGBColor& newColor);
  void OnSave(const std::string& fileContent);
  plat::Routine OpenNextFrame();

  plat::Ref<RTColorPicker> _picker;
};

}  // namespace Cobalune::Pottery

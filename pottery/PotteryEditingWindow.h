#pragma once
// The pot editor's window: three sliders set the generator's column count, ring count and ring
// spacing, each with a label, and a dropdown picks the pot's material. The setters are the
// controls' change handlers.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "pottery/PotteryGenerator.h"

namespace Cobalune::Pottery::Demo {

class PotteryEditingWindow : public plat::Component, public plat::Wired {
 public:
  // Configured per scene, every one.
  plat::Ref<PotteryGenerator> _generator;
  plat::Ref<plat::MeshRenderer> _renderer;
  plat::Ref<plat::ui::Slider> _faces;
  plat::Ref<plat::ui::Text> _facesText;
  plat::Ref<plat::ui::Slider> _heightSegments;
  plat::Ref<plat::ui::Text> _heightSegmentsText;
  plat::Ref<plat::ui::Slider> _height;
  plat::Ref<plat::ui::Text> _hieghtText;
  plat::Ref<plat::ui::Dropdown> _materialsSelector;
  std::vector<std::shared_ptr<plat::Material>> _materials;

  void SetFaces();
  void SetHeightSegments();
  void SetHieght();
  void SetMaterial();

  void ListWiring(plat::Wiring& w) const override;

 protected:
  // Fills the controls from the generator every time the window is shown, without a change
  // notification: showing the window never changes the pot.
  void OnEnable() override;

 private:
  int WornMaterial() const;
};

}  // namespace Cobalune::Pottery::Demo

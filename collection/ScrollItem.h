#pragma once
// One slot of the collection list: a button with the pot's picture; a tap puts its pot on the
// turntable. The slot of the pot on show wears its highlight.
#include <string>

#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Cobalune::Pottery {

class ScrollItem : public plat::Component, public plat::Wired {
 public:
  plat::Ref<plat::ui::Image> image;
  std::string name;
  plat::Ref<plat::ui::Button> button;
  PotSpecs potSpecs;
  plat::Ref<plat::GameObject> highlight;  // shown while this slot's pot is on show; a list without paging has none

  void OnBtnClick();
  void SetHighlighted(bool on);

  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

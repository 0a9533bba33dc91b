#pragma once
// One slot of the collection list: a button with the pot's picture; a tap puts its pot on the
// turntable.
#include <string>

#include "collection/PotSpecs.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Cobalune::Pottery {

class ScrollItem : public plat::Component {
 public:
  plat::Ref<plat::ui::Image> image;
  std::string name;
  plat::Ref<plat::ui::Button> button;
  PotSpecs potSpecs;

  void OnBtnClick();

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

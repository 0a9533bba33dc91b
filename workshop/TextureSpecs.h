#pragma once
// One design button of a family panel: shows the lock badge while its design is locked and
// asks for the price dialogue then; otherwise puts the design on the pot and hands a copy of its
// catalogue entry, as picked, to the controller as the record of the pot being made.
#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery {

class TextureSpecs : public plat::Component, public plat::Wired {
 public:
  int32_t TextureId = -1;  // the design's index in its family; −1: no design
  plat::Ref<plat::MeshRenderer> meshRenderer;
  PotSpecs myPot;  // the catalogue entry applied last, as picked (finish and family set); a copy
  TextureCategory category = TextureCategory::Marbel;
  int32_t price = 0;
  plat::Ref<plat::GameObject> lockedImg;  // needed only by a design with a price
  bool isLocked = false;

  void OnTextureClick();
  void OpenItem();

  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

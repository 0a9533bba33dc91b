#pragma once
// One design button of a family panel: shows the lock badge while its design is locked and
// asks for the price dialogue then; otherwise puts the design on the pot and makes its catalogue
// entry the record of the pot being made.
#include "collection/PotSpecs.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace Cobalune::Pottery {

class TextureSpecs : public plat::Component {
 public:
  int32_t TextureId = -1;  // the design's index in its family; −1: no design
  plat::Ref<plat::MeshRenderer> meshRenderer;
  PotSpecs* myPot = nullptr;  // the catalogue entry applied last
  TextureCategory category = TextureCategory::Marbel;
  int32_t price = 0;
  plat::Ref<plat::GameObject> lockedImg;
  bool isLocked = false;

  void OnTextureClick();
  void OpenItem();

 protected:
  void Start() override;
};

}  // namespace Cobalune::Pottery

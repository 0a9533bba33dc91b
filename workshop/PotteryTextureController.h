#pragma once
// The decoration panel: the polished / plain finish, the row of design families and their
// panels, and the design catalogue (entry k is family k). The catalogue is set by the scene and
// read-only from then on: a design pick copies the entry it puts on the pot.
#include <vector>

#include "collection/PotSpecs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Image.h"

namespace Cobalune::Pottery {

class TextureSpecs;

class PotteryTextureController : public plat::Component, public plat::Wired {
 public:
  PotteryTextureController() = default;

  static plat::Ref<PotteryTextureController> _instance;
  const std::vector<PotteryDataContainer>& potteryData() const { return potteryData_; }
  void SetPotteryData(std::vector<PotteryDataContainer> catalogue) { potteryData_ = std::move(catalogue); }
  TextureCategory selectedTexture = TextureCategory::Marbel;
  bool polished = true;
  plat::Ref<plat::ui::Image> polishedButton, simpleClayButton;
  plat::Ref<plat::GameObject> TextureTypeSelection, TextureSelectionPanel;
  plat::Ref<plat::GameObject> TexturesPanelMarbel, TexturesPanelMarbelBlue, TexturesPanelPaint, TexturesPanelAncient,
      TexturesPanelVintage;
  plat::Ref<plat::GameObject> openedPanel;
  std::vector<plat::Ref<TextureSpecs>> textureSpecs;  // the first design of each family

  void PolishedTextureClick();
  void SimpleClayTextureClicked();
  void ClickOnTexturesType(int32_t type);
  void GoToTextureTypeSelection();

  // With design buttons it is the decoration panel and needs all its parts; without, it is the
  // design catalogue alone (the collection scene's).
  void ListWiring(plat::Wiring& wiring) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  plat::GameObject* PanelOf(int32_t type) const;
  void Tint(bool polishedChosen);

  std::vector<PotteryDataContainer> potteryData_;
};

}  // namespace Cobalune::Pottery

#pragma once
// The decoration panel: the polished / plain finish, the row of design families and their
// panels, and the design catalogue (entry k is family k).
#include <vector>

#include "collection/PotSpecs.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace Cobalune::Pottery {

class TextureSpecs;

class PotteryTextureController : public plat::Component {
 public:
  PotteryTextureController() = default;

  static plat::Ref<PotteryTextureController> _instance;
  std::vector<PotteryDataContainer> potteryData;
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

 protected:
  void Awake() override;
  void Start() override;

 private:
  plat::GameObject* PanelOf(int32_t type) const;
  void Tint(bool polishedChosen);
};

}  // namespace Cobalune::Pottery

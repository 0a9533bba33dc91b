/*
 * Switches the decoration panel between the family row and one family's designs, and holds the
 * finish and family that a design pick reads. TextureSpecs::OpenItem takes polished and
 * selectedTexture through _instance, so both must be set before a design is opened. Entry k of
 * textureSpecs stands for family k, the same number PanelOf maps to a panel.
 */
#include "workshop/PotteryTextureController.h"

#include <stdexcept>

#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery {

plat::Ref<PotteryTextureController> PotteryTextureController::_instance;

namespace {
constexpr plat::Color kChosen{0, 1, 0, 1};
}

void PotteryTextureController::Awake() {
  // The first controller to wake stays the instance; a later one destroys itself and returns
  // before replacing it.
  if (_instance && _instance.get() != this) {
    gameObject().world().Destroy(*this);
    return;
  }
  _instance = this;
}

void PotteryTextureController::ListWiring(plat::Wiring& w) const {
  // An empty catalogue is not a wiring fault: an unreadable catalogue file says so itself.
  if (textureSpecs.empty()) return;
  w.Need({{"polishedButton", polishedButton},
          {"simpleClayButton", simpleClayButton},
          {"TextureTypeSelection", TextureTypeSelection},
          {"TextureSelectionPanel", TextureSelectionPanel}});
  for (int32_t family = 0; family < kTextureCategoryCount; ++family) {
    w.Need("the design panel of family " + std::to_string(family), PanelOf(family));
  }
  w.NeedEach("textureSpecs", textureSpecs, kTextureCategoryCount);
}

void PotteryTextureController::Tint(bool polishedChosen) {
  polishedButton->color = polishedChosen ? kChosen : plat::Color::White();
  simpleClayButton->color = polishedChosen ? plat::Color::White() : kChosen;
}

void PotteryTextureController::Start() {
  if (!textureSpecs.empty()) polishedButton->color = kChosen;  // the catalogue alone has no buttons to tint
  polished = true;
}

// Changes only the flag and the button colours; OpenItem copies the flag into the pot's record
// when a design is next opened.
void PotteryTextureController::PolishedTextureClick() {
  Tint(true);
  polished = true;
}

void PotteryTextureController::SimpleClayTextureClicked() {
  Tint(false);
  polished = false;
}

// Null means either a family outside 0-4 or a panel that was not set, which lets ListWiring report
// a missing one by its family number.
plat::GameObject* PotteryTextureController::PanelOf(int32_t type) const {
  switch (type) {
    case 0: return TexturesPanelMarbel.get();
    case 1: return TexturesPanelMarbelBlue.get();
    case 2: return TexturesPanelPaint.get();
    case 3: return TexturesPanelAncient.get();
    case 4: return TexturesPanelVintage.get();
    default: return nullptr;
  }
}

void PotteryTextureController::ClickOnTexturesType(int32_t type) {
  TextureTypeSelection->SetActive(false);
  TextureSelectionPanel->SetActive(true);
  // Hidden before the new panel is shown, so clicking the family that is already open ends with
  // its panel visible.
  if (openedPanel) openedPanel->SetActive(false);  // none is open before the first family
  if (type >= 0 && type <= 4) {
    PanelOf(type)->SetActive(true);
    // Must come before OnTextureClick below, because OpenItem looks the design up under this
    // family, not under the button's own category.
    selectedTexture = TextureCategory(type);
    openedPanel = PanelOf(type);
  }
  // Opening a family applies its first design at once (or asks its price).
  if (type < 0 || size_t(type) >= textureSpecs.size()) {
    throw std::out_of_range("there is no design family " + std::to_string(type));
  }
  textureSpecs[size_t(type)]->OnTextureClick();
}

// openedPanel is left set and active inside the hidden parent, so the next family click can still
// switch it off.
void PotteryTextureController::GoToTextureTypeSelection() {
  TextureTypeSelection->SetActive(true);
  TextureSelectionPanel->SetActive(false);
}

}  // namespace Cobalune::Pottery

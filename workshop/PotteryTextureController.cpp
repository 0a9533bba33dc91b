#include "workshop/PotteryTextureController.h"

#include <stdexcept>

#include "workshop/TextureSpecs.h"

namespace Cobalune::Pottery {

plat::Ref<PotteryTextureController> PotteryTextureController::_instance;

namespace {
constexpr plat::Color kChosen{0, 1, 0, 1};
}

void PotteryTextureController::Awake() {
  if (_instance && _instance.get() != this) {
    gameObject().world().Destroy(*this);
    return;
  }
  _instance = this;
}

void PotteryTextureController::Tint(bool polishedChosen) {
  if (polishedButton) polishedButton->color = polishedChosen ? kChosen : plat::Color::White();
  if (simpleClayButton) simpleClayButton->color = polishedChosen ? plat::Color::White() : kChosen;
}

void PotteryTextureController::Start() {
  if (polishedButton) polishedButton->color = kChosen;
  polished = true;
}

void PotteryTextureController::PolishedTextureClick() {
  Tint(true);
  polished = true;
}

void PotteryTextureController::SimpleClayTextureClicked() {
  Tint(false);
  polished = false;
}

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
  if (TextureTypeSelection) TextureTypeSelection->SetActive(false);
  if (TextureSelectionPanel) TextureSelectionPanel->SetActive(true);
  if (openedPanel) openedPanel->SetActive(false);
  if (type >= 0 && type <= 4) {
    if (plat::GameObject* panel = PanelOf(type)) panel->SetActive(true);
    selectedTexture = TextureCategory(type);
    openedPanel = PanelOf(type);
  }
  // Opening a family applies its first design at once (or asks its price).
  if (type < 0 || size_t(type) >= textureSpecs.size()) {
    throw std::out_of_range("there is no design family " + std::to_string(type));
  }
  if (TextureSpecs* first = textureSpecs[size_t(type)].get()) first->OnTextureClick();
}

void PotteryTextureController::GoToTextureTypeSelection() {
  if (TextureTypeSelection) TextureTypeSelection->SetActive(true);
  if (TextureSelectionPanel) TextureSelectionPanel->SetActive(false);
}

}  // namespace Cobalune::Pottery

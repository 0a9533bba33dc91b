#include "collection/ScrollItem.h"

#include "collection/GameController.h"

namespace Cobalune::Pottery {

void ScrollItem::Start() {
  button = GetComponent<plat::ui::Button>();
  if (button) button->onClick.Add(this, &ScrollItem::OnBtnClick);
}

void ScrollItem::OnBtnClick() {
  plat::Debug::Log("Button Called.");
  if (GameController::_instance) GameController::_instance->LoadPotteryObject(*this);
}

void ScrollItem::SetHighlighted(bool on) {
  if (highlight) highlight->SetActive(on);
}

}  // namespace Cobalune::Pottery

/*
 * Passes a tap on a list slot to the GameController with the slot itself as argument; Start must
 * have run first, since it hooks OnBtnClick to the button that ListWiring declares as needed.
 */
#include "collection/ScrollItem.h"

#include "collection/GameController.h"
#include "platform/engine/Debug.h"

namespace Cobalune::Pottery {

void ScrollItem::ListWiring(plat::Wiring& w) const {
  w.Need({{"image", image}, {"a Button on its object", GetComponent<plat::ui::Button>()}});
  w.NeedInScene<GameController>("GameController");
}

void ScrollItem::Start() {
  button = GetComponent<plat::ui::Button>();
  button->onClick.Add(this, &ScrollItem::OnBtnClick);
}

void ScrollItem::OnBtnClick() {
  plat::Debug::Log("Button Called.");
  GameController::_instance->LoadPotteryObject(*this);
}

void ScrollItem::SetHighlighted(bool on) {
  if (highlight) highlight->SetActive(on);
}

}  // namespace Cobalune::Pottery

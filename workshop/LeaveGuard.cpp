/*
 * Puts one test, WouldLosePot, before going home. It keeps no state of its own: the panel being
 * active is what tells Update whether Escape means Stay or btnHome.
 */
#include "workshop/LeaveGuard.h"

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace Cobalune::Pottery {

void LeaveGuard::ListWiring(plat::Wiring& w) const {
  w.Need({{"tools", tools}, {"controller", controller}, {"leavePanel", leavePanel}});
}

// False for untouched clay and for a pot the controller is keeping, so both leave without a
// question.
bool LeaveGuard::WouldLosePot() const { return tools->HasShapedPot() && !controller->potKept(); }

void LeaveGuard::btnHome() {
  if (WouldLosePot()) {
    leavePanel->SetActive(true);
    return;
  }
  Leave();
}

void LeaveGuard::Leave() {
  leavePanel->SetActive(false);
  controller->btnHome();
}

void LeaveGuard::Stay() { leavePanel->SetActive(false); }

void LeaveGuard::Update() {
  if (!plat::Input::GetKeyUp(plat::KeyCode::Escape)) return;
  if (plat::gui::GUI::KeyboardControl() != 0) return;  // Escape ends typing in a text field first
  if (leavePanel->activeSelf()) {
    Stay();
  } else {
    btnHome();
  }
}

}  // namespace Cobalune::Pottery

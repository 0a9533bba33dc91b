#include "workshop/LeaveGuard.h"

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace Cobalune::Pottery {

bool LeaveGuard::WouldLosePot() const {
  return tools && tools->HasShapedPot() && !(controller && controller->potKept());
}

void LeaveGuard::btnHome() {
  if (leavePanel && WouldLosePot()) {
    leavePanel->SetActive(true);
    return;
  }
  Leave();
}

void LeaveGuard::Leave() {
  if (leavePanel) leavePanel->SetActive(false);
  if (controller) controller->btnHome();
}

void LeaveGuard::Stay() {
  if (leavePanel) leavePanel->SetActive(false);
}

void LeaveGuard::Update() {
  if (!plat::Input::GetKeyUp(plat::KeyCode::Escape)) return;
  if (plat::gui::GUI::KeyboardControl() != 0) return;  // Escape ends typing in a text field first
  if (leavePanel && leavePanel->activeSelf()) {
    Stay();
  } else {
    btnHome();
  }
}

}  // namespace Cobalune::Pottery

/*
 * Shows a caller's text on the pop-up screen and holds a single close action, which a later PopUp
 * replaces without running it.
 */
#include "pottery/Message.h"

#include "platform/ui/Text.h"
#include "pottery/CanvasController.h"

namespace Cobalune::Pottery::Demo {

plat::Ref<Message> Message::Instance;

void Message::ListWiring(plat::Wiring& w) const {
  w.Need("_message", _message);
  w.NeedInScene<CanvasController>("CanvasController");
}

void Message::SetText(const std::string& text) { _message->SetText(text); }

void Message::PopUp(const std::string& message, std::function<void()> onClose) {
  CanvasController::Instance->ShowElement(kScreen);
  SetText(message);
  _onClose = onClose ? std::move(onClose) : [] {};
}

void Message::Close() {
  CanvasController::Instance->Back();
  SetText("Null");
  // Taken out and reset before it runs, so a close action that calls PopUp again keeps the new
  // action set there.
  const std::function<void()> onClose = std::move(_onClose);
  _onClose = [] {};
  onClose();
}

}  // namespace Cobalune::Pottery::Demo

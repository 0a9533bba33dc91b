/*
 * Switches between screens and keeps the indices shown on a stack, whose top is the current one.
 */
#include "pottery/CanvasController.h"
#include "platform/engine/Debug.h"

#include <string>

namespace Cobalune::Pottery::Demo {

plat::Ref<CanvasController> CanvasController::Instance;

void CanvasController::Start() {
  _elements = {};
  Instance = this;
  ShowElement(_defaultElement);
}

void CanvasController::ShowElement(int32_t index) {
  _elements.push(index);
  for (const auto& screen : _canvasElements) screen->SetActive(false);
  if (index < 0 || size_t(index) >= _canvasElements.size()) {
    plat::Debug::LogError("CanvasController: screen " + std::to_string(index) + " is out of range (" +
                          std::to_string(_canvasElements.size()) + " screens)");
    return;
  }
  _canvasElements[size_t(index)]->SetActive(true);
}

void CanvasController::Back() {
  if (!_elements.empty()) _elements.pop();
  if (_elements.empty()) {
    plat::Debug::LogError("CanvasController: there is no earlier screen to go back to");
    return;
  }
  const int32_t previous = _elements.top();
  // Popped because ShowElement pushes it again. With 0, 2, 5 in the history, 5 goes, 2 is read and
  // popped, then pushed back, leaving 0, 2.
  _elements.pop();
  ShowElement(previous);
}

}  // namespace Cobalune::Pottery::Demo

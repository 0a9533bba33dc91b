#pragma once
// Shows exactly one of a fixed set of screens at a time, with a history for going back.
#include <stack>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"

namespace Cobalune::Pottery::Demo {

class CanvasController : public plat::Component, public plat::Wired {
 public:
  static plat::Ref<CanvasController> Instance;

  // Configured per scene.
  int32_t _defaultElement = 0;
  std::vector<plat::Ref<plat::GameObject>> _canvasElements;

  // Pushes the index, hides every screen and shows that one. An index outside the screens
  // hides them all and is logged (it stays in the history).
  void ShowElement(int32_t index);
  // Back to the screen shown before the current one. Logged when there is none.
  void Back();

  const std::stack<int32_t>& history() const { return _elements; }

  void ListWiring(plat::Wiring& w) const override { w.NeedEach("_canvasElements", _canvasElements); }

 protected:
  void Start() override;

 private:
  std::stack<int32_t> _elements;
};

}  // namespace Cobalune::Pottery::Demo

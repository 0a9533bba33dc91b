/*
 * Walks the object tree depth first to apply layout steps. Steps further down get Apply, not
 * Refresh, so a change does not start a new walk at each of them.
 */
#include "platform/ui/LayoutStep.h"

namespace plat::ui {

void LayoutStep::ApplySteps(const GameObject& object, const LayoutStep* after) {
  bool reached = after == nullptr;
  for (const auto& component : object.components()) {
    auto* step = dynamic_cast<LayoutStep*>(component.get());
    if (!step) continue;
    if (reached && step->enabled()) step->Apply();
    // Updated after the test above, so `after` itself is not applied a second time.
    reached = reached || step == after;
  }
}

void LayoutStep::Refresh() {
  if (!Apply()) return;
  ApplySteps(gameObject(), this);
  RefreshBelow(gameObject());
}

void LayoutStep::RefreshBelow(const GameObject& object) {
  for (const Transform* child : object.transform().children()) {
    const GameObject& below = child->gameObject();
    if (!below.activeSelf() || below.IsDestroyPending()) continue;  // laid out when shown
    ApplySteps(below, nullptr);
    RefreshBelow(below);
  }
}

}  // namespace plat::ui

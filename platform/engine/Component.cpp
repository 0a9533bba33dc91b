/*
 * Components reach the world through their owning object: enabling and coroutine calls are
 * forwarded there, while named messages stay in a list on the component, which SendMessage goes
 * through for a whole object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"

namespace plat {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

// The flag changes before the world is told, so isActiveAndEnabled already gives the new answer
// during Enable or Disable.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive object, or before Awake, only the flag is kept.
  if (!owner_->activeInHierarchy() || !awoken_) return;
  if (enabled) {
    owner_->world().Enable(*this);
  } else {
    owner_->world().Disable(*this);
  }
}

RoutineId Component::StartRoutine(std::coroutine_handle<> handle, RoutinePromiseBase* promise) {
  return owner_->world().StartRoutine(*this, handle, promise);
}

void Component::StopCoroutine(RoutineId id) { owner_->world().StopRoutine(id); }

void Component::StopAllCoroutines() { owner_->world().StopRoutines(*this); }

void Component::DeclareMessage(std::string name, std::function<void()> action) {
  messages_.push_back({std::move(name), std::move(action)});
}

// A name declared twice runs both actions, in the order declared.
bool Component::ReceiveMessage(std::string_view name) {
  bool handled = false;
  for (const MessageHandler& m : messages_) {
    if (m.name != name) continue;
    Guarded(m.name, m.action);
    handled = true;
  }
  return handled;
}

bool SendMessage(GameObject& target, std::string_view name) {
  bool handled = false;
  // By index: a message handler may add components.
  for (size_t i = 0; i < target.components().size(); ++i) {
    Component& c = *target.components()[i];
    // One handler may doom a later component, so this is checked just before each delivery.
    if (!c.IsDestroyPending() && c.ReceiveMessage(name)) handled = true;
  }
  return handled;
}

}  // namespace plat

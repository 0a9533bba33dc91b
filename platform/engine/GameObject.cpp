/*
 * Keeps an object's effective activity in step with its own switch and those of its ancestors, and
 * tells the world what changed. SetActive flips the switch; PropagateActive then walks down the
 * part of the tree affected.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

namespace plat {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this) { SetName(std::move(name)); }

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
  activeSelf_ = active;
  if (!parentActive) return;  // the hierarchy's activity did not change
  PropagateActive(active);
}

void GameObject::PropagateActive(bool becameActive) {
  if (becameActive) {
    world_.OnObjectActivated(*this);
  } else {
    world_.OnObjectDeactivated(*this);
  }
  for (Transform* child : transform_.children()) {
    // A child that is itself switched off stays inactive either way, so its subtree is skipped.
    if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(becameActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set before the world hears of the component, so the world can reach its object.
  component->owner_ = this;
  Component& c = *component;
  components_.push_back(std::move(component));
  world_.OnComponentAdded(c);
}

GameObject* GameObject::Find(std::string_view name) { return World::Current().Find(name); }

}  // namespace plat

#pragma once
// A scene object: a name, a layer, a Transform, an active switch and its components.
// Scenes own GameObjects; everyone else holds Ref<GameObject>.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace plat {

class Component;
class World;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int UI = 5;
}  // namespace Layers

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return world_; }

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  // Shows or hides the object and its children, calling OnEnable / OnDisable.
  void SetActive(bool active);

  // Creates a component. `configure` runs before Awake, the way a scene's stored values
  // are in place before a component wakes.
  template <class T, class Configure>
  T& AddComponent(Configure&& configure) {
    auto owned = std::make_unique<T>();
    T& component = *owned;
    configure(component);
    Attach(std::move(owned));
    return component;
  }
  template <class T>
  T& AddComponent() {
    return AddComponent<T>([](T&) {});
  }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  static GameObject* Find(std::string_view name);

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> component);
  void PropagateActive(bool becameActive);

  World& world_;
  Transform transform_;
  int layer_ = Layers::Default;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool dontDestroyOnLoad_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace plat

// Component must be complete for the definitions below.
#include "platform/engine/Component.h"

namespace plat {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (!activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const Transform* child : transform_.children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
  }
  return nullptr;
}

}  // namespace plat

#pragma once
// A behaviour attached to a GameObject. The engine calls the life-cycle hooks:
//   Awake      once, when created (or when its object first becomes active)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update
//   Update     once per frame;  FixedUpdate once per physics step
//   OnGUI      once per immediate-mode GUI event
//   OnDisable  when it stops being active and enabled;  OnDestroy before it goes
// An exception escaping a hook is written to the debug log and the frame goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace plat {

class GameObject;
class Transform;

using RoutineId = long;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs the routine at once up to its first wait; the engine steps it from then on.
  template <class T>
  RoutineId StartCoroutine(BasicRoutine<T> routine) {
    auto handle = routine.Release();
    return StartRoutine(handle, &handle.promise());
  }
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Named messages: SendMessage(object, name) runs `action` on every component that
  // declared `name`. Declare in the constructor.
  void DeclareMessage(std::string name, std::function<void()> action);
  bool ReceiveMessage(std::string_view name);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  RoutineId StartRoutine(std::coroutine_handle<> handle, RoutinePromiseBase* promise);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  struct MessageHandler {
    std::string name;
    std::function<void()> action;
  };
  std::vector<MessageHandler> messages_;
};

// Runs the named operation on every component of `target` that declares it. Returns whether
// any did.
bool SendMessage(GameObject& target, std::string_view name);

}  // namespace plat

#include "platform/engine/GameObject.h"

namespace plat {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace plat

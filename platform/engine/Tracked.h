#pragma once
// Live instances of a component type that the engine's systems walk every frame (cameras,
// renderers, lights, colliders), kept in creation order without a search of all objects.
//
//   class Camera : public Component {
//     Tracked<Camera> tracked_{this};
//   };
//   for (Camera* c : Tracked<Camera>::All()) ...
#include <algorithm>
#include <vector>

#include "platform/engine/EngineContext.h"

namespace plat {

template <class T>
class Tracked {
 public:
  explicit Tracked(T* self) : self_(self), list_(List()) { list_.items.push_back(self); }
  ~Tracked() { std::erase(list_.items, self_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  static const std::vector<T*>& All() { return List().items; }

 private:
  struct Instances {  // kept by the engine context, one list per tracked type
    std::vector<T*> items;
  };
  static Instances& List() { return EngineContext::Current().Slot<Instances>(); }
  T* self_;
  Instances& list_;  // the context's list this instance joined
};

}  // namespace plat

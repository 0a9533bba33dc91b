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

namespace plat {

template <class T>
class Tracked {
 public:
  explicit Tracked(T* self) : self_(self) { List().push_back(self); }
  ~Tracked() { std::erase(List(), self_); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  static const std::vector<T*>& All() { return List(); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
  T* self_;
};

}  // namespace plat

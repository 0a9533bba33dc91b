#pragma once
// Scene wiring, checked once when a scene is built. A component whose pieces are set by its scene
// (references to other objects, a controller elsewhere in the scene) lists those it cannot work
// without; a missing one is then a loud error naming it when the scene is built, instead of a
// silent skip each time the piece is used.
//
//   class ScrollItem : public plat::Component, public plat::Wired {
//     void ListWiring(plat::Wiring& w) const override { w.Need("image", image); }
//   };
//   // several pieces, named in the order they are reported:
//   w.Need({{"panel", panel}, {"status", status}, {"a Button on its object", GetComponent<Button>()}});
//   // the last step of a scene's build:
//   plat::CheckWiring(world);  // logs each missing piece, then throws MissingWiring naming them
//
// Pieces a component can do without (a state such as "no panel open yet", a part one scene
// leaves out on purpose) are not listed, and the component tests them where it uses them.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"

namespace plat {

// The wiring one component needs, as it lists it.
class Wiring {
 public:
  Wiring(const World& world, std::string owner) : world_(world), owner_(std::move(owner)) {}

  // A piece by its name, and whether it is there: a Ref that is live, a pointer that is not
  // null, or a condition worked out by the component.
  struct Piece {
    Piece(std::string_view pieceName, bool isPresent) : name(pieceName), present(isPresent) {}
    template <class T>
    Piece(std::string_view pieceName, const Ref<T>& ref) : Piece(pieceName, bool(ref)) {}
    template <class T>
    Piece(std::string_view pieceName, const T* pointer) : Piece(pieceName, pointer != nullptr) {}

    std::string_view name;
    bool present;
  };

  // Every piece of the list, each missing one reported in the list's order.
  void Need(std::initializer_list<Piece> pieces);
  template <class T>
  void Need(std::string_view piece, const T& reference) {
    Need({{piece, reference}});
  }
  // Every entry live, and at least `atLeast` of them.
  template <class T>
  void NeedEach(std::string_view piece, const std::vector<Ref<T>>& refs, size_t atLeast = 1) {
    if (refs.size() < atLeast) Need(std::string(piece) + " (" + std::to_string(atLeast) + " or more)", false);
    for (size_t i = 0; i < refs.size(); ++i) {
      if (!refs[i]) Need(std::string(piece) + "[" + std::to_string(i) + "]", false);
    }
  }
  // A live component of type T somewhere in the scene, such as a controller reached through its
  // instance slot (the slots are taken only once the scene's components wake).
  template <class T>
  void NeedInScene(std::string_view what) {
    for (const auto& object : world_.objects()) {
      if (!object->IsDestroyPending() && object->GetComponent<T>()) return;
    }
    Need(std::string("a ") + std::string(what) + " in the scene", false);
  }

  const std::vector<std::string>& missing() const { return missing_; }

 private:
  const World& world_;
  std::string owner_;  // "TypeName on 'object'"
  std::vector<std::string> missing_;
};

// A component with pieces set by its scene.
class Wired {
 public:
  virtual void ListWiring(Wiring& wiring) const = 0;

 protected:
  ~Wired() = default;
};

// Thrown by CheckWiring; its text names every missing piece.
class MissingWiring : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The missing pieces of every Wired component of the world, each "Type on 'object': piece".
std::vector<std::string> MissingPieces(const World& world);
// Writes each missing piece to the debug log at error level and throws MissingWiring naming
// them all; returns quietly when nothing is missing.
void CheckWiring(const World& world, std::string_view scene);

}  // namespace plat

/*
 * Collects the missing pieces of a whole world before reporting, so one failed build names them
 * all. CheckWiring asks MissingPieces for the list, which gives each Wired component its own
 * Wiring to fill through Need. The entries keep object order, then component order.
 */
#include "platform/engine/Wiring.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/Debug.h"

namespace plat {

namespace {

// The class name without its namespaces ("GameController"), for messages a developer reads.
std::string ClassName(const Component& component) {
  // Applied to a polymorphic reference, typeid gives the object's real class rather than
  // Component.
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangled text is allocated with malloc, hence std::free as the deleter.
  const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  const std::string full = status == 0 && demangled ? demangled.get() : mangled;
  const size_t last = full.rfind("::");
  return last == std::string::npos ? full : full.substr(last + 2);
}

}  // namespace

void Wiring::Need(std::initializer_list<Piece> pieces) {
  for (const Piece& piece : pieces) {
    // The name is copied because it may view a temporary string, such as the ones NeedEach builds.
    if (!piece.present) missing_.push_back(owner_ + ": " + std::string(piece.name));
  }
}

std::vector<std::string> MissingPieces(const World& world) {
  std::vector<std::string> missing;
  for (const auto& object : world.objects()) {
    if (object->IsDestroyPending()) continue;
    for (const auto& component : object->components()) {
      // Wired is not a Component, so this casts across to a sibling base. Inactive objects are
      // checked too.
      const auto* wired = dynamic_cast<const Wired*>(component.get());
      if (!wired || component->IsDestroyPending()) continue;
      Wiring wiring(world, ClassName(*component) + " on '" + object->name() + "'");
      wired->ListWiring(wiring);
      missing.insert(missing.end(), wiring.missing().begin(), wiring.missing().end());
    }
  }
  return missing;
}

void CheckWiring(const World& world, std::string_view scene) {
  const std::vector<std::string> missing = MissingPieces(world);
  if (missing.empty()) return;
  std::string all;
  for (const std::string& piece : missing) {
    Debug::LogError("The scene " + std::string(scene) + " is missing " + piece);
    all += (all.empty() ? "" : "; ") + piece;
  }
  throw MissingWiring("the scene " + std::string(scene) + " is built without " + all);
}

}  // namespace plat

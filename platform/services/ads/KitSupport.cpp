/*
 * Delivers one AppLovin text to the listener components of a scene object that is looked up by
 * name on each call.
 */
#include "platform/services/ads/KitSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/ads/AdKits.h"

namespace plat::ads {

void SendToAppLovinListeners(const std::string& objectName, const std::string& event) {
  World* const world = World::CurrentOrNull();
  GameObject* const object = world && !objectName.empty() ? world->Find(objectName) : nullptr;
  if (!object) return;
  // By index: a listener may add components while it handles the event.
  for (size_t i = 0; i < object->components().size(); ++i) {
    Component* const component = object->components()[i].get();
    // A component already marked for destruction hears nothing, even when an earlier listener in
    // this same loop marked it.
    if (component->IsDestroyPending()) continue;
    if (auto* const listener = dynamic_cast<AppLovinListener*>(component)) listener->onAppLovinEventReceived(event);
  }
}

}  // namespace plat::ads

#pragma once
// How many of the collection strip's slots show a pot's picture, on the strip's page or off it
// (the strip shows a page at a time; every slot of a listed pot gets its picture):
//
//   while (bench::SlotPicturesShown(world) < pots) world.StepFrame(kFrame);
#include <string_view>

#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace bench {

inline int SlotPicturesShown(const plat::World& world) {
  int shown = 0;
  for (const auto& object : world.objects()) {
    const plat::Transform* slot = object->transform().parent();
    if (object->name() != "Picture" || !slot || !std::string_view(slot->gameObject().name()).starts_with("Slot ")) continue;
    const auto* picture = object->GetComponent<plat::ui::Image>();
    if (picture && picture->sprite.texture) ++shown;
  }
  return shown;
}

}  // namespace bench

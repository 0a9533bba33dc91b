/*
 * Combines colour and tint per channel, alpha too: 0.5 times 0.5 gives 0.25.
 */
#include "platform/ui/Graphic.h"

namespace plat::ui {

Color32 Graphic::DrawColor() const { return ToColor32({color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a}); }

}  // namespace plat::ui

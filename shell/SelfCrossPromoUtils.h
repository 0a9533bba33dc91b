#pragma once
// The files of SelfCrossPromotionHandler in the data folder: the last accepted descriptor
// ("Norrith_SelfCrossPromo.json") and one picture per item ("SelfCrossPromo_<index>.png"),
// and the sprite a stored picture is shown with.
#include "shell/CrossPromoCache.h"

namespace Norrith::SelfCrossPromo {

inline constexpr CrossPromoCache kSelfCrossPromoCache{"Norrith_SelfCrossPromo.json", "SelfCrossPromo_", ".png"};
using SelfCrossPromoUtils = CrossPromoPictureUtils<kSelfCrossPromoCache>;

}  // namespace Norrith::SelfCrossPromo

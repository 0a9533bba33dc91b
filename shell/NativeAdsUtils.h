#pragma once
// The files of NativeAdsHandler in the data folder: the last accepted descriptor
// ("Norrith_NativeAds.json") and one picture per item ("NativeAds_<index>.png"),
// and the sprite a stored picture is shown with.
#include "shell/CrossPromoCache.h"

namespace Norrith::SelfCrossPromo {

inline constexpr CrossPromoCache kNativeAdsCache{"Norrith_NativeAds.json", "NativeAds_", ".png"};
using NativeAdsUtils = CrossPromoPictureUtils<kNativeAdsCache>;

}  // namespace Norrith::SelfCrossPromo

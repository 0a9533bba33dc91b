#pragma once
// The files of GifCrossPromotionHandler_Qel in the data folder: the last accepted descriptor
// ("Norrith_GifData.json") and one animation per item ("NativeGifAds_<index>.gif").
#include "shell/CrossPromoCache.h"

namespace Norrith::SelfCrossPromo {

inline constexpr CrossPromoCache kGifCrossPromotionCache{"Norrith_GifData.json", "NativeGifAds_", ".gif"};

class GifCrossPromotionUtils_Qel : public CrossPromoUtils<kGifCrossPromotionCache> {
 public:
  static std::filesystem::path GetGifImagePath(int index) { return kGifCrossPromotionCache.PicturePath(index); }
};

}  // namespace Norrith::SelfCrossPromo

#include "game/BannerSafeArea.h"

#include <algorithm>

#include "ads/AssignAdIds_Qel.h"
#include "ads/IntitializeAdmobAds_Qel.h"
#include "platform/input/Input.h"
#include "platform/services/ads/Overlay.h"
#include "platform/ui/RectTransform.h"

namespace Cobalune::Pottery {

using plat::Rect;

namespace {

constexpr float kLeastScale = 0.05f;  // a banner taller than the screen still leaves a usable area

struct Span {
  float bottom, top;
  float height() const { return std::max(0.0f, top - bottom); }
};

}  // namespace

std::optional<Rect> BannerSafeArea::BannerInForce(int screenWidth, int screenHeight) {
  const AssignAdIds_Qel* config = AssignAdIds_Qel::instance.get();
  if (!config || config->showBanner != ShowBannerEnum::showBanner || !IntitializeAdmobAds_Qel::bannerView) return std::nullopt;
  const auto size = config->bannerType == BannerType::Simple_Banner ? plat::ads::BannerSize::Standard : plat::ads::BannerSize::Smart;
  return plat::ads::Overlay::BannerRect(size, config->adsPosition, screenWidth, screenHeight);
}

BannerSafeArea::Fit BannerSafeArea::FitInto(const Rect& parent, const std::optional<Rect>& banner, Part part, float contentPixels) {
  const Fit whole{parent, 1};
  if (!banner || parent.height <= 0) return whole;
  const Span below{parent.y, std::min(parent.yMax(), banner->y)};
  const Span above{std::max(parent.y, banner->yMax()), parent.yMax()};
  if (below.height() >= parent.height || above.height() >= parent.height) return whole;  // not over this parent
  const Span& taller = below.height() >= above.height() ? below : above;

  // Along an edge one band is left, and the whole layout goes into it (content taller than the
  // parent too); in the middle each part takes its own band and shrinks only when its content
  // does not fit.
  const bool alongAnEdge = below.height() < 1 || above.height() < 1;
  const Span& band = alongAnEdge ? taller : part == Part::Lower ? below : part == Part::Upper ? above : taller;
  const float needed = alongAnEdge ? std::max(parent.height, contentPixels) : contentPixels > 0 ? contentPixels : parent.height;
  const float height = std::max(band.height(), 1.0f);
  const float scale = std::clamp(height / needed, kLeastScale, 1.0f);
  return {{parent.x, band.bottom, parent.width, height}, scale};
}

bool BannerSafeArea::Apply() {
  plat::ui::RectTransform* rt = GetComponent<plat::ui::RectTransform>();
  const plat::Transform* parent = transform().parent();
  if (!rt || !parent) return false;
  const plat::ui::LayoutFrame outer = plat::ui::ScreenFrameOf(parent->gameObject());
  const int width = plat::ScreenInfo::width(), height = plat::ScreenInfo::height();
  const float content = width > height && landscapeContentHeight >= 0 ? landscapeContentHeight : contentHeight;
  const Fit fit = FitInto(outer.rect, BannerInForce(width, height), part, content * outer.unit.y);
  if (applied_ == fit) return false;
  applied_ = fit;
  // Laid out at 1 / scale of the band, then scaled about its bottom-left corner to cover it.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {(fit.band.x - outer.rect.x) / outer.unit.x, (fit.band.y - outer.rect.y) / outer.unit.y};
  rt->sizeDelta = {fit.band.width / outer.unit.x / fit.scale, fit.band.height / outer.unit.y / fit.scale};
  transform().SetLocalScale({fit.scale, fit.scale, 1});
  return true;
}

}  // namespace Cobalune::Pottery

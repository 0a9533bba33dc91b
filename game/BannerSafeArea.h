#pragma once
// Keeps a scene's controls clear of the AdMob banner. The scene puts its controls in areas,
// each laid out as if it had the whole canvas, and every frame each area is fitted into the
// room the banner in force leaves (nothing changes while there is no banner). It is a step of
// the screen-following layout (platform/ui/LayoutStep.h): what it holds is laid out again
// (its Reflows) in the frame the banner or the window changes.
//
//   - a banner along the top or the bottom edge leaves one band: every area is the whole
//     layout scaled into that band, the same for all, so areas that did not meet still do not;
//   - a banner in the middle leaves a band below it and one above: a Lower area goes below,
//     an Upper area above, a Middle area (a dialogue) into the taller one, each scaled down
//     only as far as its content needs to fit.
//
//   RectTransform& lower = CreateElement(canvas, "Lower Controls");
//   lower.gameObject().AddComponent<BannerSafeArea>([](BannerSafeArea& a) {
//     a.part = BannerSafeArea::Part::Lower;
//     a.contentHeight = 960;  // its controls reach 960 units up from the bottom
//   });
//
// An area's parent covers the screen (a root canvas, or an element filling one). Only the width
// of the screen's band is used, whatever the banner's width: a standard banner in a corner
// still keeps the whole strip.
#include <optional>

#include "platform/ui/LayoutStep.h"

namespace Cobalune::Pottery {

class BannerSafeArea : public plat::ui::LayoutStep {
 public:
  enum class Part { Lower, Upper, Middle };
  Part part = Part::Lower;
  // Canvas units its content takes, from the bottom (Lower), from the top (Upper) or in all
  // (Middle); 0 for the whole height of the parent.
  float contentHeight = 0;
  // The same on a landscape screen, where the content stands otherwise; below 0: contentHeight.
  float landscapeContentHeight = -1;

  // Where the banner in force sits on a screen of that size, in pixels from the bottom left:
  // the size and position the advertising configuration gives, once the AdMob adapter holds a
  // banner that may be shown. Nothing when no banner can show.
  static std::optional<plat::Rect> BannerInForce(int screenWidth, int screenHeight);

  // The band (pixels from the bottom left, full width) and scale this area takes inside
  // `parent` with that banner.
  struct Fit {
    plat::Rect band;
    float scale = 1;
    bool operator==(const Fit&) const = default;
  };
  static Fit FitInto(const plat::Rect& parent, const std::optional<plat::Rect>& banner, Part part, float contentPixels);

 protected:
  // Fitted at once when shown (a dialogue opening), then again whenever the banner, the screen
  // or the content's height changes.
  bool Apply() override;

 private:
  std::optional<Fit> applied_;
};

}  // namespace Cobalune::Pottery

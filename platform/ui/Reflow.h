#pragma once
// Arranges the elements under an element from the element's size, in its own layout units,
// and again whenever that size changes: the window resized or turned, a banner fitted around
// it. The size tells portrait from landscape, so one function holds both layouts:
//
//   canvas.AddComponent<Reflow>([&](Reflow& r) {      // after the elements it places exist
//     r.arrange = [&](const Vector2& size) {
//       const bool landscape = size.x > size.y;
//       panel.Place(landscape ? Vector2{1, 0.5f} : Vector2{0.5f, 0}, {0, 0}, {600, 400});
//     };
//   });
#include <functional>

#include "platform/ui/LayoutStep.h"

namespace plat::ui {

class Reflow : public LayoutStep {
 public:
  std::function<void(const Vector2& size)> arrange;

  // The size last arranged for.
  const Vector2& arrangedSize() const { return arranged_; }

 protected:
  bool Apply() override;

 private:
  Vector2 arranged_{-1, -1};
};

}  // namespace plat::ui

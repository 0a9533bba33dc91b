#pragma once
// A tinted sprite, or a plain rectangle of its colour when it has none.
//   Simple  the sprite stretched over the rectangle (or fitted inside, with preserveAspect)
//   Sliced  corners kept at their size and edges stretched, by the sprite's border
//   Filled  only the left fillAmount of the sprite, as a progress bar
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace plat::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };

  Sprite sprite;
  Type type = Type::Simple;
  float fillAmount = 1;
  bool preserveAspect = false;
  // With preserveAspect: fill the whole rectangle instead, cropping the sprite's middle out of
  // it (a background that must cover any window).
  bool cropToFill = false;
  // Layout units per texture pixel of a sliced sprite's border.
  float borderScale = 1;

  void Draw(DrawList& list, const LayoutFrame& frame) override;

 private:
  void DrawSliced(DrawList& list, const LayoutFrame& frame, const Color32& tinted) const;
};

}  // namespace plat::ui

#pragma once
// Something a canvas draws: an Image or a Text. Its colour is multiplied by the tint a button or
// slider gives it (hover, press, disabled). A raycast target can be hit by the pointer; the
// topmost target under the pointer receives the pointer, and the nearest Selectable at or above
// it in the hierarchy handles it.
#include "platform/engine/Component.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace plat::ui {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  void SetTint(const Color& tint) { tint_ = tint; }
  const Color& tint() const { return tint_; }

  virtual void Draw(DrawList& list, const LayoutFrame& frame) = 0;

 protected:
  Color32 DrawColor() const;

 private:
  Color tint_ = Color::White();
};

}  // namespace plat::ui

#pragma once
// Routes the pointer to the UI once a frame: the topmost raycast target under the pointer
// receives it, and the nearest Selectable at or above that target handles enter, exit, press,
// drag, release and click. An open pop-up list takes every press first. One per scene.
//
//   if (EventSystem::IsPointerOverUI()) return;   // game input that the UI covers
#include "platform/engine/Component.h"
#include "platform/ui/Selectable.h"

namespace plat::ui {

class EventSystem : public Component {
 public:
  static EventSystem* current();
  // Whether the UI has the pointer: it is over a raycast target or an open list, or a press
  // that began on a control is still held.
  static bool IsPointerOverUI();

  Selectable* selected() const { return selected_.get(); }
  // The control that has the keyboard; the previous one is told it lost it.
  void SetSelected(Selectable* selectable);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static Selectable* HandlerOf(Graphic* hit);
  void MoveHover(Selectable* target);

  Ref<Selectable> hovered_;
  Ref<Selectable> pressed_;
  Ref<Selectable> selected_;
  bool pressOnUI_ = false;  // the held press began over the UI
};

}  // namespace plat::ui

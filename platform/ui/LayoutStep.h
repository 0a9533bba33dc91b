#pragma once
// One step of the layout that follows the screen: a component that brings its element (or the
// elements under it) up to date from what it depends on (the canvas's size, its parent's room,
// a banner) whenever that changed: at once when it is shown, then once a frame. A step that
// changed something runs every step under it straight away, outermost first, so a resized
// window is laid out whole in the frame it arrives, whatever order components update in. Steps
// on one object run in the order they were added.
//
//   class KeepSquare : public LayoutStep {
//     bool Apply() override { ... return whetherAnythingMoved; }
//   };
//
// Reflow (Reflow.h) is the step scenes use to arrange their controls; the game's banner areas
// are steps too.
#include "platform/engine/Component.h"

namespace plat::ui {

class LayoutStep : public Component {
 public:
  // Applies this step, then, when it changed something, the steps after it on its object and
  // those under it.
  void Refresh();
  // Applies every step on the active objects under `object` (not its own), parents first.
  static void RefreshBelow(const GameObject& object);

 protected:
  // Brings the layout up to date; true when it moved or resized anything under this object.
  virtual bool Apply() = 0;
  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  // Applies the object's steps that come after `after` (all of them for null).
  static void ApplySteps(const GameObject& object, const LayoutStep* after);
};

}  // namespace plat::ui

#pragma once
// The base of every control the pointer works: it knows whether the pointer is over it or
// pressing it, and tints its target graphic to show that (and dims it when not interactable).
// The EventSystem calls the pointer handlers; positions are screen pixels.
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace plat::ui {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.93f, 0.93f, 0.93f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;
};

class Selectable : public Component {
 public:
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

  virtual void OnPointerEnter() { hovered_ = true; }
  virtual void OnPointerExit() { hovered_ = false; }
  virtual void OnPointerDown(const Vector2&) { pressed_ = true; }
  virtual void OnPointerUp(const Vector2&) { pressed_ = false; }
  // A press and a release on the same control.
  virtual void OnPointerClick(const Vector2&) {}
  // Every frame the button is held after a press on this control.
  virtual void OnDrag(const Vector2&) {}
  // Another control (or nothing) was pressed after this one.
  virtual void OnDeselect() {}

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  Color TargetTint() const;

  bool interactable_ = true;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace plat::ui

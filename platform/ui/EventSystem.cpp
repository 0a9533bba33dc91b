/*
 * Turns the frame's pointer state into calls on Selectables. The first EventSystem to awake
 * becomes the context's current one, and the others skip their Update. Update finds the control
 * under the pointer, moves the hover, then handles press, drag and release; pressed_ carries the
 * control from the press to its release. An open popup replaces that whole path for the frame.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Popup.h"

namespace plat::ui {

namespace {
struct State {  // kept by the engine context
  Ref<EventSystem> current;
};
State& S() { return EngineContext::Current().Slot<State>(); }

Vector2 PointerPosition() {
  const Vector3 mouse = Input::mousePosition();
  return {mouse.x, mouse.y};
}
}  // namespace

EventSystem* EventSystem::current() { return S().current.get(); }

bool EventSystem::IsPointerOverUI() {
  const EventSystem* events = S().current.get();
  if (!events) return false;
  // A press this frame is judged by where it lands, before this frame's Update has seen it.
  const bool heldFromUI = events->pressOnUI_ && Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0);
  return Popup::Open() || heldFromUI || Canvas::RaycastAll(PointerPosition()) != nullptr;
}

void EventSystem::Awake() {
  if (!S().current) S().current = this;
}

void EventSystem::OnDestroy() {
  if (S().current.get() == this) S().current = nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
  if (selected_.get() == selectable) return;
  // The selection changes before the old control is told, so selected() already gives the new one
  // inside OnDeselect.
  Selectable* previous = selected_.get();
  selected_ = selectable;
  if (previous) previous->OnDeselect();
}

Selectable* EventSystem::HandlerOf(Graphic* hit) {
  // Climbs from the graphic hit to its ancestors, passing over disabled Selectables, so a child
  // image can stand for its control.
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (Selectable* s = t->gameObject().GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
  }
  return nullptr;
}

void EventSystem::MoveHover(Selectable* target) {
  if (hovered_.get() == target) return;
  if (hovered_) hovered_->OnPointerExit();
  hovered_ = target;
  if (target) target->OnPointerEnter();
}

void EventSystem::Update() {
  if (S().current.get() != this) return;
  const Vector2 pointer = PointerPosition();
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  // A GUI window over the UI has the pointer: a press there is not the UI's, nor a hover.
  const bool covered = Input::State().PointerCovered();

  if (Popup* popup = Popup::Open()) {
    MoveHover(nullptr);
    popup->PopupPointer(pointer, down && !covered, up);
    if (down) SetSelected(nullptr);
    if (down) pressOnUI_ = !covered;
    // A control held when the popup opened gets its release but no click. A press made here never
    // sets pressed_, so closing the list does not click what lies beneath.
    if (up && pressed_) pressed_->OnPointerUp(pointer);
    if (up) pressed_ = nullptr;
    return;
  }

  Graphic* hit = covered ? nullptr : Canvas::RaycastAll(pointer);
  Selectable* target = HandlerOf(hit);
  if (target && !target->IsInteractable()) target = nullptr;  // seen, but it does nothing
  MoveHover(target);

  if (down) {
    // Judged by the hit, not the target: a press on a disabled button or a plain panel still
    // belongs to the UI.
    pressOnUI_ = hit != nullptr;
    if (selected_.get() != target) SetSelected(nullptr);
    pressed_ = target;
    if (target) target->OnPointerDown(pointer);
  } else if (pressed_ && Input::GetMouseButton(0)) {
    pressed_->OnDrag(pointer);
  }
  // Not an else branch, so a press and release within one frame still click. pressed_ is cleared
  // before the handlers run, and the click needs the pointer to be over the same control again.
  if (up && pressed_) {
    Selectable* released = pressed_.get();
    pressed_ = nullptr;
    released->OnPointerUp(pointer);
    if (released == target) released->OnPointerClick(pointer);
  }
}

}  // namespace plat::ui

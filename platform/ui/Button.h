#pragma once
// A control that reports clicks: a press and release on it while it is interactable.
//   button.onClick.Add(this, &Menu::Play);
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace plat::ui {

class Button : public Selectable {
 public:
  Event<> onClick;
  std::string clickSound;  // a sound's name, played when the pointer clicks it; empty: none

  // What a click does; tests and keyboard shortcuts call it directly.
  void Press() {
    if (IsInteractable()) onClick.Invoke();
  }
  void OnPointerClick(const Vector2&) override;
};

}  // namespace plat::ui

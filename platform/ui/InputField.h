#pragma once
// A one-line text entry. A click focuses it; typed characters are added at the end (up to
// characterLimit code points when that is above 0), Backspace removes the last one, and
// Return, Escape or a press elsewhere ends the edit. The placeholder shows while it is empty.
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace plat::ui {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit); raises onValueChanged when it changed.
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(const Vector2&) override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }

 protected:
  void Update() override;
  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Type(std::string_view typed);
  void Refresh();

  std::string text_;
  bool focused_ = false;
  float caretClock_ = 0;
};

}  // namespace plat::ui

/*
 * Holds the text and focus of an entry field and mirrors them into its text component and
 * placeholder. While focused, Update passes typed characters and then Backspace through SetText,
 * which ends in Set. Focus begins in ActivateInputField and ends in DeactivateInputField, which
 * raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Utf8.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace plat::ui {

namespace {

// The text cut to `limit` code points (no cut at 0 or below).
std::string Limited(std::string text, int limit) {
  if (limit <= 0) return text;
  size_t i = 0;
  for (int count = 0; i < text.size() && count < limit; ++count) Utf8::Next(text, i);
  text.resize(i);
  return text;
}

}  // namespace

void InputField::Set(std::string text, bool notify) {
  std::string next = Limited(std::move(text), characterLimit);
  // Compared after the cut, so typing into a full field raises no event.
  if (next == text_) return;
  text_ = std::move(next);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  caretClock_ = 0;
  if (EventSystem* events = EventSystem::current()) events->SetSelected(this);
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again returns at the guard
  // instead of raising onEndEdit twice.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Type(std::string_view typed) {
  // Built up in a copy, so several characters in one frame raise onValueChanged at most once.
  std::string next = text_;
  for (size_t i = 0; i < typed.size();) {
    const size_t start = i;
    const uint32_t cp = Utf8::Next(typed, i);
    const bool badByte = cp == Utf8::kReplacement && i - start != 3;  // a real U+FFFD takes 3 bytes
    const bool control = cp < 32 || (cp >= 127 && cp < 160);          // C0, DEL and C1
    if (!badByte && !control) next.append(typed.substr(start, i - start));
  }
  SetText(std::move(next));
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  const InputState& input = Input::State();
  if (!input.typedText().empty()) Type(input.typedText());
  if (input.GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    std::string shorter = text_;
    Utf8::PopBack(shorter);
    SetText(std::move(shorter));
  }
  caretClock_ += Time::deltaTime();
  // Checked after the typing, so characters arriving in the same frame as Return are in the text
  // onEndEdit gets.
  if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) return DeactivateInputField();
  Refresh();
}

void InputField::Refresh() {
  if (textComponent) {
    textComponent->SetText(text_);
    // Visible for the first 0.55 of each second: a clock of 2.3 shows the caret, 2.7 hides it.
    textComponent->showCaret = focused_ && std::fmod(caretClock_, 1.0f) < 0.55f;
  }
  if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace plat::ui

// The one-line text field. The focused field keeps its own copy of the text and the caret in
// the GUI state (one field has the focus at a time), so editing survives from event to event
// while the code passes back what the field returned.
#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Utf8.h"
#include "platform/gui/Context.h"
#include "platform/gui/Gui.h"

namespace plat::gui::GUI {

using namespace detail;

namespace {

constexpr double kBlinkSeconds = 0.5;  // caret shown, then hidden, for this long each

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

size_t EncodeUtf8(char32_t c, char (&out)[4]) {
  if (c < 0x80) {
    out[0] = char(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = char(0xC0 | (c >> 6));
    out[1] = char(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = char(0xE0 | (c >> 12));
    out[1] = char(0x80 | ((c >> 6) & 0x3F));
    out[2] = char(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (c >> 18));
  out[1] = char(0x80 | ((c >> 12) & 0x3F));
  out[2] = char(0x80 | ((c >> 6) & 0x3F));
  out[3] = char(0x80 | (c & 0x3F));
  return 4;
}

// Character boundaries as Utf8::Next walks them, so a bad byte is one character of its own.
size_t NextBoundary(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  Utf8::Next(text, at);
  return at;
}

size_t PreviousBoundary(std::string_view text, size_t at) {
  size_t previous = 0;
  for (size_t i = 0; i < at && i < text.size();) {
    previous = i;
    Utf8::Next(text, i);
  }
  return previous;
}

void RestartBlink(TextEdit& edit) { edit.blinkStart = Time::time(); }

void Load(TextEdit& edit, int id, const Rect& rect, std::string_view text) {
  edit.id = id;
  edit.rect = rect;
  edit.text.assign(text);
  edit.caret = edit.text.size();
  edit.scroll = 0;
  RestartBlink(edit);
}

// Hides text at the left so the caret stays inside the field.
void KeepCaretVisible(TextEdit& edit, const GUIStyle& style, float room) {
  Font* font = style.ResolvedFont();
  if (!font) return;
  const std::string_view text = edit.text;
  const float width = font->MeasureWidth(text, style.fontSize);
  if (width <= room) {
    edit.scroll = 0;
    return;
  }
  const float caret = font->MeasureWidth(text.substr(0, edit.caret), style.fontSize);
  if (caret - edit.scroll > room - 1) edit.scroll = caret - room + 1;
  if (caret < edit.scroll) edit.scroll = caret;
  edit.scroll = std::clamp(edit.scroll, 0.0f, width - room + 1);
}

// The rectangle the text is laid out in: moved left by the hidden part and, when the text is
// wider than the field, widened to hold it (so it starts at the left edge).
Rect TextRect(const Rect& rect, const GUIStyle& style, std::string_view text, float scroll) {
  Font* font = style.ResolvedFont();
  const float width = font ? font->MeasureWidth(text, style.fontSize) : 0;
  Rect r{rect.x - scroll, rect.y, rect.width, rect.height};
  if (width > rect.width - style.padding.horizontal()) r.width = width + style.padding.horizontal() + 1;
  return r;
}

// Applies a key to the focused field; returns whether the field takes the event.
bool EditKey(TextEdit& edit, const Event& e) {
  std::string& text = edit.text;
  size_t& caret = edit.caret;
  if (e.keyCode == KeyCode::None) {
    if (e.character == 0 || IsControlCharacter(e.character)) return false;
    char bytes[4];
    const size_t count = EncodeUtf8(e.character, bytes);
    text.insert(caret, bytes, count);
    caret += count;
    changed() = true;
  } else if (e.keyCode == KeyCode::Backspace) {
    if (caret > 0) {
      const size_t from = PreviousBoundary(text, caret);
      text.erase(from, caret - from);
      caret = from;
      changed() = true;
    }
  } else if (e.keyCode == KeyCode::Delete) {
    if (caret < text.size()) {
      text.erase(caret, NextBoundary(text, caret) - caret);
      changed() = true;
    }
  } else if (e.keyCode == KeyCode::Left) {
    caret = PreviousBoundary(text, caret);
  } else if (e.keyCode == KeyCode::Right) {
    caret = NextBoundary(text, caret);
  } else if (e.keyCode == KeyCode::Home) {
    caret = 0;
  } else if (e.keyCode == KeyCode::End) {
    caret = text.size();
  } else if (e.keyCode == KeyCode::Return || e.keyCode == KeyCode::Escape) {
    Ctx().keyboard = 0;
  } else {
    return false;
  }
  RestartBlink(edit);
  return true;
}

void Draw(int id, const Rect& rect, std::string_view shown, const GUIStyle& style, bool focused, float scroll) {
  const Context& c = Ctx();
  const DrawState state{.hover = enabled() && (c.hot == 0 || c.hot == id) && MouseOver(rect), .focused = focused};
  style.DrawBackground(rect, state);
  const Rect inner = style.padding.Remove(rect);
  const Rect textRect = TextRect(rect, style, shown, scroll);
  PushDrawClip({inner.x, rect.y, inner.width, rect.height});
  style.DrawContent(textRect, GUIContent(shown), state);
  const bool caretShown = std::fmod(Time::time() - c.edit.blinkStart, 2 * kBlinkSeconds) < kBlinkSeconds;
  Font* font = style.ResolvedFont();
  if (focused && caretShown && font) {
    const Vector2 at = style.GetCursorPixelPosition(textRect, GUIContent(shown), c.edit.caret);
    const Font::LineMetrics m = font->Metrics(style.fontSize);
    PaintRect({std::round(at.x), std::round(at.y), 1, std::round(m.ascent + m.descent)}, style.StateFor(state).textColor);
  }
  PopDrawClip();
}

}  // namespace

std::string TextField(const Rect& rect, std::string_view text) { return TextField(rect, text, CurrentSkin().textField); }

std::string TextField(const Rect& rect, std::string_view text, const GUIStyle& style) {
  const int id = GetControlID();
  Context& c = Ctx();
  TextEdit& edit = c.edit;
  Event& e = c.event;

  if (c.keyboard == id && edit.id == id && !(edit.rect == rect)) c.keyboard = 0;  // not the field that had it
  bool focused = c.keyboard == id;
  if (focused && (edit.id != id || edit.text != text)) Load(edit, id, rect, text);  // given focus, or new text from the code
  const float room = rect.width - style.padding.horizontal();
  if (focused) KeepCaretVisible(edit, style, room);

  switch (e.type) {
    case EventType::MouseDown:
      if (e.button == 0 && enabled() && MouseOver(rect)) {
        if (!focused) Load(edit, id, rect, text);
        const Rect textRect = TextRect(rect, style, edit.text, edit.scroll);
        edit.caret = style.GetCursorStringIndex(textRect, GUIContent(edit.text), e.mousePosition);
        RestartBlink(edit);
        c.keyboard = id;
        c.focusClaimed = true;
        c.hot = id;
        focused = true;
        e.Use();
      }
      break;
    case EventType::MouseDrag:
      if (c.hot == id) {
        const Rect textRect = TextRect(rect, style, edit.text, edit.scroll);
        edit.caret = style.GetCursorStringIndex(textRect, GUIContent(edit.text), e.mousePosition);
        e.Use();
      }
      break;
    case EventType::MouseUp:
      if (c.hot == id) {
        c.hot = 0;
        e.Use();
      }
      break;
    case EventType::KeyDown:
      if (focused && enabled() && EditKey(edit, e)) {
        e.Use();
        focused = c.keyboard == id;
        if (focused) KeepCaretVisible(edit, style, room);
      }
      break;
    case EventType::Repaint:
      if (focused) c.focusDrawn = true;
      Draw(id, rect, focused ? std::string_view(edit.text) : text, style, focused, focused ? edit.scroll : 0);
      break;
    default: break;
  }
  return focused ? edit.text : std::string(text);
}

}  // namespace plat::gui::GUI

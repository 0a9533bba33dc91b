#pragma once
// How the immediate-mode GUI looks: what a control shows (GUIContent), how it is drawn
// (GUIStyle) and the set of styles the controls use (GUISkin).
//
//   GUI::Button(rect, Content("Ok"));                        // the current skin's button style
//   GUI::Button(rect, Content(icon, "Toggle Color Wheel"));  // an icon with a tooltip
//
//   GUIStyle tip = DefaultSkin().label;                      // styles are plain values: copy, adjust
//   tip.alignment = TextAnchor::MiddleCenter;
//   const Vector2 size = tip.CalcSize(Content("Sample Color"));   // one line, padding included
//   tip.wordWrap = true;
//   const float height = tip.CalcHeight(Content(longText), 150);  // wrapped to 150 pixels
//
// GUIContent holds views: building one never allocates, and it must not outlive the text it
// shows, so build it in the call that uses it.
//
// A style draws its background (a texture cut into nine by `border`, so corners keep their
// size), then its image and text inside the rectangle less `padding`. Drawing happens only in
// the Repaint event, tinted by GUI::color(); in other events Draw does nothing.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Font.h"
#include "platform/render/TextAnchor.h"

namespace plat {
class Texture2D;
}

namespace plat::gui {

// What a control shows: a text, an image, or both, and the tooltip it raises under the pointer.
struct GUIContent {
  std::string_view text;
  const Texture2D* image = nullptr;
  std::string_view tooltip;

  constexpr GUIContent() = default;
  constexpr GUIContent(const char* shown) : text(shown) {}
  constexpr GUIContent(std::string_view shown, std::string_view hint = {}) : text(shown), tooltip(hint) {}
  GUIContent(const std::string& shown) : text(shown) {}
  constexpr GUIContent(const Texture2D* picture, std::string_view hint = {}) : image(picture), tooltip(hint) {}
  constexpr GUIContent(std::string_view shown, const Texture2D* picture, std::string_view hint = {})
      : text(shown), image(picture), tooltip(hint) {}
};

constexpr GUIContent Content(std::string_view text, std::string_view tooltip = {}) { return {text, tooltip}; }
constexpr GUIContent Content(const Texture2D* image, std::string_view tooltip = {}) { return {image, tooltip}; }
constexpr GUIContent Content(std::string_view text, const Texture2D* image, std::string_view tooltip = {}) {
  return {text, image, tooltip};
}

// Edges in pixels: padding inside a rectangle, margin outside it, the unstretched border of a
// nine-sliced background (in texture pixels).
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;

  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  Rect Remove(const Rect& r) const { return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()}; }
  Rect Add(const Rect& r) const { return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()}; }
};

using plat::TextAnchor;  // platform/render/TextAnchor.h, shared with the other toolkit
enum class ImagePosition { ImageLeft, ImageOnly, TextOnly };
enum class TextClipping { Overflow, Clip };

// The look of one state: a background (null: none) and the text colour.
struct GUIStyleState {
  const Texture2D* background = nullptr;
  Color textColor = Color::Black();
};

// Which state of a style to draw: pointer over it, pressed (hot), toggled on, keyboard focus.
struct DrawState {
  bool hover = false;
  bool active = false;
  bool on = false;
  bool focused = false;
};

class GUIStyle {
 public:
  std::string name;  // found by GUISkin::FindStyle

  // A state without a background is drawn as the normal state (the on states: as onNormal,
  // or as normal when onNormal has none either).
  GUIStyleState normal, hover, active, focused;
  GUIStyleState onNormal, onHover, onActive;

  RectOffset border;   // of the background texture, in its pixels
  RectOffset padding;  // between the rectangle and the content
  RectOffset margin;   // the room a layout leaves around the control

  Font::Style fontStyle = Font::Style::Regular;
  Font* font = nullptr;  // null: the default font of fontStyle (DejaVu Sans)
  float fontSize = 13;   // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  ImagePosition imagePosition = ImagePosition::ImageLeft;
  TextClipping clipping = TextClipping::Overflow;
  Vector2 contentOffset{0};
  float fixedWidth = 0, fixedHeight = 0;  // 0: as big as the rectangle given

  // The size the content needs on one line (lines only at '\n'), padding included.
  Vector2 CalcSize(const GUIContent& content) const;
  // The height of the content in `width` (padding included), wrapped when wordWrap is set, as
  // Draw would wrap it.
  float CalcHeight(const GUIContent& content, float width) const;
  float LineHeight() const;

  void Draw(const Rect& rect, const GUIContent& content, const DrawState& state = {}) const;
  void DrawBackground(const Rect& rect, const DrawState& state = {}) const;
  // Image and text inside rect less padding.
  void DrawContent(const Rect& rect, const GUIContent& content, const DrawState& state = {}) const;

  // Single-line text: the top of the caret before byte `index`, and the byte index of the
  // character boundary nearest to `point`.
  Vector2 GetCursorPixelPosition(const Rect& rect, const GUIContent& content, size_t index) const;
  size_t GetCursorStringIndex(const Rect& rect, const GUIContent& content, const Vector2& point) const;

  GUIStyleState StateFor(const DrawState& state) const;
  Font* ResolvedFont() const;

  // A style that draws nothing but its text, in black.
  static const GUIStyle& None();
};

inline GUIStyle NamedStyle(std::string_view name) {
  GUIStyle style;
  style.name = name;
  return style;
}

// The styles the controls use by default, and any custom styles added by name.
struct GUISkin {
  GUIStyle box = NamedStyle("box");
  GUIStyle button = NamedStyle("button");
  GUIStyle label = NamedStyle("label");
  GUIStyle textField = NamedStyle("textField");
  GUIStyle window = NamedStyle("window");
  GUIStyle toggle = NamedStyle("toggle");
  GUIStyle horizontalSlider = NamedStyle("horizontalSlider");
  GUIStyle horizontalSliderThumb = NamedStyle("horizontalSliderThumb");
  GUIStyle horizontalScrollbar = NamedStyle("horizontalScrollbar");
  GUIStyle horizontalScrollbarThumb = NamedStyle("horizontalScrollbarThumb");
  GUIStyle verticalScrollbar = NamedStyle("verticalScrollbar");
  GUIStyle verticalScrollbarThumb = NamedStyle("verticalScrollbarThumb");
  GUIStyle scrollView = NamedStyle("scrollView");
  std::deque<GUIStyle> customStyles;                 // a deque, so a found style stays where it is
  std::vector<std::shared_ptr<Texture2D>> textures;  // keeps the backgrounds of the styles alive

  // A style by name, letter case ignored: "label", "textField", ... (the member names) or a
  // custom style; null when there is none.
  const GUIStyle* FindStyle(std::string_view name) const;
  GUIStyle* FindStyle(std::string_view name);
  // Adds (or replaces) the custom style of style.name and returns it.
  GUIStyle& AddStyle(GUIStyle style);
};

// The skin used when GUI::skin() is null: warm light panels, terracotta buttons, DejaVu Sans at
// 12 px, its backgrounds drawn in memory at first use.
const GUISkin& DefaultSkin();

}  // namespace plat::gui

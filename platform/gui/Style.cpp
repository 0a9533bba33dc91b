/*
 * Measures, places and paints the image and text of a GUI control, and looks up styles in a skin
 * by name. Painting and caret queries both go through Place(), which lays the content out inside a
 * rectangle, so a caret stands where the text is painted. The size calculations skip Place(), as
 * they have no rectangle to fit into, and count an image at its natural size. Painting happens in
 * the Repaint event alone, while measuring and caret queries give answers in every event.
 */
#include "platform/gui/Style.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Utf8.h"
#include "platform/gui/Context.h"
#include "platform/render/LineBreaking.h"
#include "platform/render/Texture2D.h"

namespace plat::gui {

namespace {

constexpr float kImageGap = 3;  // between an image and the text beside it

// Calls f(line) for every line of `text`: broken at '\n' and, when wrapping, before the word
// that would pass `width`. A word wider than the whole width stays whole.
template <class F>
void ForEachLine(Font& font, float pixels, std::string_view text, float width, bool wrap, F&& f) {
  const auto measure = [&font, pixels](std::string_view s) { return font.MeasureWidth(s, pixels); };
  ForEachWordWrappedLine(text, width, wrap, measure, f);
}

struct TextExtent {
  int lines = 0;
  float width = 0;  // of the widest line
};

// Walks the lines through ForEachLine just as DrawContent does, so the count equals the lines
// painted as long as both pass the same width and wrap flag.
TextExtent MeasureText(Font& font, float pixels, std::string_view text, float width, bool wrap) {
  TextExtent extent;
  ForEachLine(font, pixels, text, width, wrap, [&](std::string_view line) {
    ++extent.lines;
    extent.width = std::max(extent.width, font.MeasureWidth(line, pixels));
  });
  return extent;
}

Vector2 NaturalSize(const Texture2D& image) { return {float(image.width()), float(image.height())}; }

// The image shrunk (never grown) to fit the room, keeping its proportions.
Vector2 FittedSize(const Texture2D& image, const Vector2& room) {
  const Vector2 size = NaturalSize(image);
  // Both sides are divisors in the next step, so an image without area is given no size here.
  if (size.x <= 0 || size.y <= 0) return {0, 0};
  // The tighter direction decides. A 40 x 20 image in a 20 x 20 room gets min(1, 0.5, 1) = 0.5 and
  // becomes 20 x 10. Room made negative by padding counts as 0.
  const float scale = std::min({1.0f, std::max(room.x, 0.0f) / size.x, std::max(room.y, 0.0f) / size.y});
  return size * scale;
}

// Folds only the ASCII letters A to Z; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Slot 0 aligns to the start, 1 to the middle, anything else to the end. With start 10, room 100
// and size 40 the results are 10, 40 and 70. A size larger than the room begins before start in
// the last two cases.
float AlignedStart(float start, float room, float size, int slot) {
  return slot == 0 ? start : slot == 1 ? start + (room - size) * 0.5f : start + room - size;
}

// Where the parts of a content go inside a rectangle.
struct Placement {
  Rect inner;           // the rectangle less padding, moved by contentOffset
  Rect image;           // empty without an image
  float textLeft = 0;   // left edge of the text column
  float textWidth = 0;  // widest line
  // DrawContent has to wrap to this same width, or its lines would differ from the ones measured
  // for textWidth and firstBaseline.
  float textRoom = 0;   // width the text may wrap to
  float firstBaseline = 0;
  bool showImage = false, showText = false;
};

// Image and text are aligned across as one block but down the rectangle each on its own. The image
// is sized first because it decides how much room the text has. With 100 units inside, a 20 wide
// image and 37 wide text, the block is 20 + 3 + 37 = 60; centred, the image starts at 20 and the
// text at 43. A null font means no text.
Placement Place(const GUIStyle& style, const Rect& rect, const GUIContent& content, Font* font, bool wrap) {
  Placement p;
  p.inner = style.padding.Remove(rect);
  p.inner.x += style.contentOffset.x;
  p.inner.y += style.contentOffset.y;
  p.showImage = content.image && style.imagePosition != ImagePosition::TextOnly;
  p.showText = font && !content.text.empty() && style.imagePosition != ImagePosition::ImageOnly;

  const Vector2 imageSize = p.showImage ? FittedSize(*content.image, {p.inner.width, p.inner.height}) : Vector2{0};
  const float gap = p.showImage && p.showText ? kImageGap : 0;
  p.textRoom = std::max(0.0f, p.inner.width - imageSize.x - gap);
  TextExtent text;
  if (p.showText) text = MeasureText(*font, style.fontSize, content.text, p.textRoom, wrap);
  p.textWidth = text.width;

  const int column = AnchorColumn(style.alignment), row = AnchorRow(style.alignment);
  const float blockLeft = AlignedStart(p.inner.x, p.inner.width, imageSize.x + gap + text.width, column);
  if (p.showImage) {
    const float top = AlignedStart(p.inner.y, p.inner.height, imageSize.y, row);
    p.image = {std::round(blockLeft), std::round(top), imageSize.x, imageSize.y};
  }
  p.textLeft = blockLeft + imageSize.x + gap;
  if (p.showText) {
    const Font::LineMetrics m = font->Metrics(style.fontSize);
    // The last line adds only its ascent and descent, without the spacing below it. Three lines
    // with line height 20, ascent 12 and descent 4 make 2 * 20 + 16 = 56; in the middle of a
    // height of 100 the block starts at 22 and the first baseline is at 34.
    const float block = float(text.lines - 1) * m.lineHeight + m.ascent + m.descent;
    p.firstBaseline = AlignedStart(p.inner.y, p.inner.height, block, row) + m.ascent;
  }
  return p;
}

// The background cut into nine: corners at their texture size, edges stretched one way, the
// middle both ways. Borders shrink together when the rectangle is smaller than they are.
void DrawSliced(const Rect& r, const Texture2D& texture, const RectOffset& border, const Color& color) {
  const float tw = float(texture.width()), th = float(texture.height());
  // Borders of 10 + 10 in a width of 10 give a factor of 0.5, so each is drawn 5 wide and the
  // middle column vanishes. The small lower limit avoids a division by zero for a style without
  // borders.
  const float fitX = std::min(1.0f, r.width / std::max(border.horizontal(), 1e-3f));
  const float fitY = std::min(1.0f, r.height / std::max(border.vertical(), 1e-3f));
  const float xs[4] = {r.x, r.x + border.left * fitX, r.xMax() - border.right * fitX, r.xMax()};
  const float ys[4] = {r.y, r.y + border.top * fitY, r.yMax() - border.bottom * fitY, r.yMax()};
  // The texture cuts ignore fitX and fitY, so a squeezed corner still shows its whole picture,
  // only smaller. A border of 8 on a 32 wide texture cuts at 0.25.
  const float us[4] = {0, border.left / tw, 1 - border.right / tw, 1};
  const float vs[4] = {1, 1 - border.top / th, border.bottom / th, 0};  // texture rows go up, GUI rows down
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      // vs falls from 1 to 0, so the lower edge of a row is vs[row + 1] and the height comes out
      // positive.
      const Rect uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
      detail::PaintImage(cell, &texture, uv, color);
    }
  }
}

}  // namespace

// ---- GUIStyle ----------------------------------------------------------------------------

Font* GUIStyle::ResolvedFont() const { return font ? font : Font::Default(fontStyle); }

float GUIStyle::LineHeight() const {
  Font* f = ResolvedFont();
  return f ? f->Metrics(fontSize).lineHeight : fontSize;
}

// Text is measured unwrapped, broken at newlines only. A 16 wide image, 40 wide text and padding
// of 4 on both sides give 16 + 3 + 40 + 8 = 67. A fixed size replaces the whole result, padding
// included.
Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
  Font* f = ResolvedFont();
  const bool showImage = content.image && imagePosition != ImagePosition::TextOnly;
  const bool showText = f && !content.text.empty() && imagePosition != ImagePosition::ImageOnly;
  const Vector2 image = showImage ? NaturalSize(*content.image) : Vector2{0};
  Vector2 text{0};
  if (showText) {
    const TextExtent extent = MeasureText(*f, fontSize, content.text, 0, false);
    text = {extent.width, float(extent.lines) * f->Metrics(fontSize).lineHeight};
  }
  const float gap = showImage && showText ? kImageGap : 0;
  Vector2 size{image.x + gap + text.x + padding.horizontal(), std::max(image.y, text.y) + padding.vertical()};
  if (fixedWidth > 0) size.x = fixedWidth;
  if (fixedHeight > 0) size.y = fixedHeight;
  return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
  if (fixedHeight > 0) return fixedHeight;
  Font* f = ResolvedFont();
  const bool showImage = content.image && imagePosition != ImagePosition::TextOnly;
  const bool showText = f && !content.text.empty() && imagePosition != ImagePosition::ImageOnly;
  const Vector2 image = showImage ? NaturalSize(*content.image) : Vector2{0};
  float text = 0;
  if (showText) {
    // The given width includes the padding: from 100, padding of 4 + 4 and a 16 wide image with
    // its gap leave 100 - 8 - 19 = 73 for the text.
    const float room = width - padding.horizontal() - (showImage ? image.x + kImageGap : 0);
    text = float(MeasureText(*f, fontSize, content.text, room, wordWrap).lines) * f->Metrics(fontSize).lineHeight;
  }
  return std::max(image.y, text) + padding.vertical();
}

// Pressed wins over focused, focused over hover; focus has no effect while the control is on. A
// state without a background is passed over as a whole, so its text colour is not used either. A
// hovered control that is on, with no onHover background, takes onNormal if that has one, else
// normal.
GUIStyleState GUIStyle::StateFor(const DrawState& s) const {
  const GUIStyleState& chosen = s.on ? (s.active  ? onActive
                                        : s.hover ? onHover
                                                  : onNormal)
                                     : (s.active    ? active
                                        : s.focused ? focused
                                        : s.hover   ? hover
                                                    : normal);
  if (chosen.background) return chosen;
  if (s.on && onNormal.background) return onNormal;
  return normal;
}

void GUIStyle::Draw(const Rect& rect, const GUIContent& content, const DrawState& state) const {
  DrawBackground(rect, state);
  DrawContent(rect, content, state);
}

void GUIStyle::DrawBackground(const Rect& rect, const DrawState& state) const {
  if (!detail::Repainting()) return;
  const Texture2D* background = StateFor(state).background;
  if (background) DrawSliced(rect, *background, border, Color::White());
}

void GUIStyle::DrawContent(const Rect& rect, const GUIContent& content, const DrawState& state) const {
  if (!detail::Repainting()) return;
  Font* f = ResolvedFont();
  const Placement p = Place(*this, rect, content, f, wordWrap);
  if (p.showImage) detail::PaintImage(p.image, content.image, {0, 0, 1, 1}, Color::White());
  if (!p.showText) return;

  const bool clip = clipping == TextClipping::Clip;
  // Clips sideways to the padded area but up and down to the full rectangle, so vertical padding
  // does not cut into the glyphs. No return may come between this push and the pop at the end.
  if (clip) detail::PushDrawClip({p.inner.x, rect.y, p.inner.width, rect.height});
  const Color textColor = StateFor(state).textColor;
  const float lineHeight = f->Metrics(fontSize).lineHeight;
  const int column = AnchorColumn(alignment);
  float baseline = p.firstBaseline;
  ForEachLine(*f, fontSize, content.text, p.textRoom, wordWrap, [&](std::string_view line) {
    const float width = f->MeasureWidth(line, fontSize);
    // Each line is aligned within the widest one: centred lines of 60 and 40 put the second 10
    // further right.
    detail::PaintText(*f, {AlignedStart(p.textLeft, p.textWidth, width, column), baseline}, line, fontSize, textColor);
    baseline += lineHeight;
  });
  if (clip) detail::PopDrawClip();
}

// Treats the text as a single unwrapped line and measures the part before index, a byte offset
// that is limited to the text's length. The result is the top of the caret; with no font or no
// visible text that is the top of the padded area.
Vector2 GUIStyle::GetCursorPixelPosition(const Rect& rect, const GUIContent& content, size_t index) const {
  Font* f = ResolvedFont();
  const Placement p = Place(*this, rect, content, f, false);
  if (!f) return {p.textLeft, p.inner.y};
  const std::string_view text = content.text;
  const float lineLeft = AlignedStart(p.textLeft, p.textWidth, f->MeasureWidth(text, fontSize), AnchorColumn(alignment));
  const float x = lineLeft + f->MeasureWidth(text.substr(0, std::min(index, text.size())), fontSize);
  const float top = p.showText ? p.firstBaseline - f->Metrics(fontSize).ascent : p.inner.y;
  return {x, top};
}

// Tries the caret position before the first character and after each one, comparing x only. On a
// tie the earlier one stays: with carets at 0, 8 and 20, a point at 14 picks the one at 8. Each
// try lays the text out again, so the cost grows faster than the length.
size_t GUIStyle::GetCursorStringIndex(const Rect& rect, const GUIContent& content, const Vector2& point) const {
  const std::string_view text = content.text;
  size_t best = 0;
  float bestDistance = std::abs(GetCursorPixelPosition(rect, content, 0).x - point.x);
  for (size_t i = 0; i < text.size();) {
    // Moves i past one whole character; the loop has no step of its own, and so no result falls
    // inside a multi-byte character.
    Utf8::Next(text, i);
    const float distance = std::abs(GetCursorPixelPosition(rect, content, i).x - point.x);
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

// Built on the first call and shared by all callers afterwards, so the reference stays valid.
const GUIStyle& GUIStyle::None() {
  static const GUIStyle none = [] {
    GUIStyle s;
    s.name = "none";
    return s;
  }();
  return none;
}

// ---- GUISkin -----------------------------------------------------------------------------

const GUIStyle* GUISkin::FindStyle(std::string_view name) const {
  // Built-in styles are matched by their name field, not by the member's name, and come before
  // custom styles of the same name.
  const GUIStyle* const builtIn[] = {&box,
                                     &button,
                                     &label,
                                     &textField,
                                     &window,
                                     &toggle,
                                     &horizontalSlider,
                                     &horizontalSliderThumb,
                                     &horizontalScrollbar,
                                     &horizontalScrollbarThumb,
                                     &verticalScrollbar,
                                     &verticalScrollbarThumb,
                                     &scrollView};
  for (const GUIStyle* style : builtIn) {
    if (SameName(style->name, name)) return style;
  }
  for (const GUIStyle& style : customStyles) {
    if (SameName(style.name, name)) return &style;
  }
  return nullptr;
}

GUIStyle* GUISkin::FindStyle(std::string_view name) {
  // Casting const away is allowed because this overload runs on a non-const skin, which owns the
  // style found.
  return const_cast<GUIStyle*>(static_cast<const GUISkin&>(*this).FindStyle(name));
}

// A custom style of the same name, ignoring case, is overwritten in place, so references to it
// then see the new values. Built-in styles are not checked here, and FindStyle returns a built-in
// one first when names coincide.
GUIStyle& GUISkin::AddStyle(GUIStyle style) {
  for (GUIStyle& existing : customStyles) {
    if (SameName(existing.name, style.name)) return existing = std::move(style);
  }
  return customStyles.emplace_back(std::move(style));
}

}  // namespace plat::gui

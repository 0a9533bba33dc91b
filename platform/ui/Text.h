#pragma once
// A text in the game's TrueType font, wrapped at word boundaries to its rectangle's width
// (unless wrap is off) and aligned inside the rectangle. fontSize is in layout units, so text
// scales with the canvas. Lines are measured again only when the text, size or width changes.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

namespace plat::ui {

using plat::TextAnchor;  // platform/render/TextAnchor.h, shared with the other toolkit

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  float fontSize = 40;
  Font::Style fontStyle = Font::Style::Regular;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1;
  // Draws a caret after the last character (an input field being typed in).
  bool showCaret = false;

  void Draw(DrawList& list, const LayoutFrame& frame) override;
  // The box the drawn lines fill in `frame` (wrapped and aligned as drawn), in pixels: from the
  // left of the leftmost line to the right of the rightmost, ascent to descent. Empty when
  // nothing would be drawn.
  Rect DrawnBox(const LayoutFrame& frame);
  // The wrapped lines for a width in pixels, as [begin, end) offsets into text().
  const std::vector<std::pair<size_t, size_t>>& Lines(Font& font, float pixelSize, float widthPixels);

 private:
  void BreakLines(Font& font, float pixelSize, float widthPixels);
  struct PlacedLine {
    std::string_view characters;
    float x, baseline, width;
    Font& font;
    float pixels;
    Font::LineMetrics metrics;
  };
  template <class Place>
  bool PlaceLines(const LayoutFrame& frame, Place&& place);

  std::string text_;
  std::vector<std::pair<size_t, size_t>> lines_;
  bool linesValid_ = false;
  float linesSize_ = 0, linesWidth_ = 0;
  bool linesWrapped_ = true;
};

}  // namespace plat::ui

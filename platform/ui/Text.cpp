#include "platform/ui/Text.h"

#include <algorithm>
#include <string_view>

namespace plat::ui {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  linesValid_ = false;
}

const std::vector<std::pair<size_t, size_t>>& Text::Lines(Font& font, float pixelSize, float widthPixels) {
  if (!linesValid_ || linesSize_ != pixelSize || linesWidth_ != widthPixels || linesWrapped_ != wrap) {
    BreakLines(font, pixelSize, widthPixels);
    linesValid_ = true;
    linesSize_ = pixelSize;
    linesWidth_ = widthPixels;
    linesWrapped_ = wrap;
  }
  return lines_;
}

void Text::BreakLines(Font& font, float pixelSize, float widthPixels) {
  lines_.clear();
  const std::string_view all = text_;
  const auto width = [&](size_t b, size_t e) { return font.MeasureWidth(all.substr(b, e - b), pixelSize); };
  for (size_t start = 0;;) {
    const size_t newline = all.find('\n', start);
    const size_t end = newline == std::string_view::npos ? all.size() : newline;
    size_t lineStart = start;
    // Greedy: a word that no longer fits starts a new line; a word wider than the whole
    // rectangle stays whole and overflows.
    for (size_t word = start; wrap && word < end;) {
      size_t wordEnd = all.find(' ', word);
      if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
      if (word > lineStart && width(lineStart, wordEnd) > widthPixels) {
        lines_.emplace_back(lineStart, word - 1);
        lineStart = word;
      }
      word = wordEnd + 1;
    }
    lines_.emplace_back(lineStart, end);
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
}

// Each line of the text as it lands in `frame`: its characters, left edge, baseline and width.
template <class Place>
bool Text::PlaceLines(const LayoutFrame& frame, Place&& place) {
  Font* font = Font::Default(fontStyle);
  const float pixels = fontSize * frame.unit.y;
  if (!font || pixels < 1) return false;
  const Rect& r = frame.rect;
  const auto& lines = Lines(*font, pixels, r.width);
  const Font::LineMetrics m = font->Metrics(pixels);
  const float lineStep = m.lineHeight * lineSpacing;
  const float block = float(lines.size() - 1) * lineStep + m.ascent + m.descent;
  const int column = AnchorColumn(alignment), row = AnchorRow(alignment);
  const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block * 0.5f : r.y + block;

  const std::string_view all = text_;
  float baseline = top - m.ascent;
  for (const auto& [begin, end] : lines) {
    const std::string_view line = all.substr(begin, end - begin);
    const float w = font->MeasureWidth(line, pixels);
    const float x = column == 0 ? r.x : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    place(PlacedLine{line, x, baseline, w, *font, pixels, m});
    baseline -= lineStep;
  }
  return true;
}

void Text::Draw(DrawList& list, const LayoutFrame& frame) {
  const Color32 tinted = DrawColor();
  float penX = 0, lastBaseline = 0;
  Font::LineMetrics metrics{};
  float pixels = 0;
  const bool drawn = PlaceLines(frame, [&](const PlacedLine& l) {
    penX = l.font.AddLine(list, {l.x, l.baseline}, l.characters, l.pixels, tinted);
    lastBaseline = l.baseline, metrics = l.metrics, pixels = l.pixels;
  });
  if (drawn && showCaret) {
    list.AddRect({penX + 1, lastBaseline - metrics.descent, std::max(2.0f, pixels * 0.06f), metrics.ascent + metrics.descent}, tinted);
  }
}

Rect Text::DrawnBox(const LayoutFrame& frame) {
  Vector2 low{0, 0}, high{0, 0};
  bool any = false;
  PlaceLines(frame, [&](const PlacedLine& l) {
    if (l.width <= 0) return;
    const Vector2 lineLow{l.x, l.baseline - l.metrics.descent}, lineHigh{l.x + l.width, l.baseline + l.metrics.ascent};
    low = any ? glm::min(low, lineLow) : lineLow;
    high = any ? glm::max(high, lineHigh) : lineHigh;
    any = true;
  });
  return any ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
}

}  // namespace plat::ui

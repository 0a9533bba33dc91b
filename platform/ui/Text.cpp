#include "platform/ui/Text.h"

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

void Text::Draw(DrawList& list, const LayoutFrame& frame) {
  Font* font = Font::Default(fontStyle);
  const float pixels = fontSize * frame.unit.y;
  if (!font || pixels < 1) return;
  const Rect& r = frame.rect;
  const auto& lines = Lines(*font, pixels, r.width);
  const Font::LineMetrics m = font->Metrics(pixels);
  const float lineStep = m.lineHeight * lineSpacing;
  const float block = float(lines.size() - 1) * lineStep + m.ascent + m.descent;
  const int column = AnchorColumn(alignment), row = AnchorRow(alignment);
  const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block * 0.5f : r.y + block;
  const Color32 tinted = DrawColor();

  const std::string_view all = text_;
  float penX = 0, baseline = top - m.ascent;
  for (const auto& [begin, end] : lines) {
    const std::string_view line = all.substr(begin, end - begin);
    const float w = font->MeasureWidth(line, pixels);
    const float x = column == 0 ? r.x : column == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    penX = font->AddLine(list, {x, baseline}, line, pixels, tinted);
    baseline -= lineStep;
  }
  if (showCaret) {
    baseline += lineStep;
    list.AddRect({penX + 1, baseline - m.descent, std::max(2.0f, pixels * 0.06f), m.ascent + m.descent}, tinted);
  }
}

}  // namespace plat::ui

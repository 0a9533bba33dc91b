/*
 * Breaks a string into lines, places them in a rectangle and draws or measures them. Draw and
 * DrawnBox both go through PlaceLines, so the measured box matches what is drawn. PlaceLines takes
 * its line breaks from Lines, which keeps them until the text or a measuring input changes.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "platform/render/LineBreaking.h"

namespace plat::ui {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  linesValid_ = false;
}

const std::vector<std::pair<size_t, size_t>>& Text::Lines(Font& font, float pixelSize, float widthPixels) {
  // Everything checked here affects the breaks. Wrap is a public field that can change without a
  // call, so its last value is compared too. The font style is not part of the check.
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
  const auto measure = [&font, pixelSize](std::string_view s) { return font.MeasureWidth(s, pixelSize); };
  ForEachWordWrappedLine(all, widthPixels, wrap, measure, [&](std::string_view line) {
    // The pointer difference is an offset only because each line is a view into text_ itself.
    const size_t begin = size_t(line.data() - all.data());
    lines_.emplace_back(begin, begin + line.size());
  });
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
  // The first line's ascent and the last line's descent bound the block, with whole steps between.
  // Three lines with step 20, ascent 15 and descent 5 make 60; centred on y = 100, the top is 130
  // and the first baseline 115.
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
    // Y grows upwards, so later lines have smaller baselines.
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
    // Overwritten by each line, so the caret ends up after the last one.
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
    // The first line with any width replaces the zero corners; merging with them would stretch the
    // box to the origin.
    low = any ? glm::min(low, lineLow) : lineLow;
    high = any ? glm::max(high, lineHigh) : lineHigh;
    any = true;
  });
  return any ? Rect{low.x, low.y, high.x - low.x, high.y - low.y} : Rect{};
}

}  // namespace plat::ui

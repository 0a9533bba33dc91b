#pragma once
// Breaks a text into lines no wider than a width, for texts that must be read whole in a
// narrow box (a toast with a file's path in it):
//
//   const auto lines = BreakLines(text, 400, [&](std::string_view s) { return font.MeasureWidth(s, 21); });
//
// Lines break at spaces (the space itself is dropped) and at '\n'. A word wider than a whole
// line is cut, filling the line it starts on: just after the last path separator ('/' or '\')
// that fits, else after the last character that fits. Every line holds at least one character,
// so even a width narrower than one character ends.
//
// Labels and controls keep their words whole instead: ForEachWordWrappedLine breaks only at
// spaces and '\n', and a word wider than the whole width overflows its line.
//
//   ForEachWordWrappedLine(label, 300, true, measure, [&](std::string_view line) { ... });
#include <functional>
#include <string_view>
#include <vector>

namespace plat {

using MeasureText = std::function<float(std::string_view)>;

std::vector<std::string_view> BreakLines(std::string_view text, float width, const MeasureText& measure);

// Calls line(part of `text`) for every line, in order: broken at '\n' and, when `wrap` is set,
// before the word that would take the line past `width` (the space there is dropped).
template <class Measure, class Line>
void ForEachWordWrappedLine(std::string_view text, float width, bool wrap, Measure&& measure, Line&& line) {
  for (size_t start = 0;;) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string_view::npos ? text.size() : newline;
    size_t lineStart = start;
    for (size_t word = start; wrap && word < end;) {
      size_t wordEnd = text.find(' ', word);
      if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
      if (word > lineStart && measure(text.substr(lineStart, wordEnd - lineStart)) > width) {
        line(text.substr(lineStart, word - 1 - lineStart));
        lineStart = word;
      }
      word = wordEnd + 1;
    }
    line(text.substr(lineStart, end - lineStart));
    if (newline == std::string_view::npos) return;
    start = newline + 1;
  }
}

}  // namespace plat

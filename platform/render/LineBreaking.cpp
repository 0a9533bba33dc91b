#include "platform/render/LineBreaking.h"

#include <algorithm>

#include "platform/engine/Utf8.h"

namespace plat {

namespace {

bool IsLineSpace(char c) { return c == ' ' || c == '\n'; }
bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

size_t WordEnd(std::string_view text, size_t at) {
  while (at < text.size() && !IsLineSpace(text[at])) ++at;
  return at;
}

// Where the line from `lineStart` cuts the overlong word [word, wordEnd): after the last path
// separator that fits, else after the last character that fits; `word` itself when not even one
// character of it fits.
size_t CutInWord(std::string_view text, size_t lineStart, size_t word, size_t wordEnd, float width, const MeasureText& measure) {
  size_t fits = word, afterSeparator = word;
  for (size_t next = word; next < wordEnd;) {
    const bool separator = IsPathSeparator(text[next]);
    Utf8::Next(text, next);
    if (next > wordEnd || measure(text.substr(lineStart, next - lineStart)) > width) break;
    fits = next;
    if (separator) afterSeparator = next;
  }
  return afterSeparator > word ? afterSeparator : fits;
}

// The end of the line that starts at `lineStart` (not a space): before the space or newline that
// ends it, or inside an overlong word.
size_t LineEnd(std::string_view text, size_t lineStart, float width, const MeasureText& measure) {
  size_t end = lineStart;  // the line so far: whole words
  for (size_t word = lineStart; word < text.size();) {
    const size_t wordEnd = WordEnd(text, word);
    if (measure(text.substr(lineStart, wordEnd - lineStart)) <= width) {
      end = wordEnd;
    } else if (measure(text.substr(word, wordEnd - word)) <= width && end > lineStart) {
      return end;  // the word fits a line of its own: it starts the next
    } else {
      const size_t cut = CutInWord(text, lineStart, word, wordEnd, width, measure);
      if (cut > word) return cut;
      if (end > lineStart) return end;
      size_t one = word;  // not one character fits: the line takes one all the same
      Utf8::Next(text, one);
      return std::min(one, wordEnd);
    }
    if (wordEnd >= text.size() || text[wordEnd] == '\n') return wordEnd;
    word = SkipSpaces(text, wordEnd);
  }
  return text.size();  // only spaces after the last word
}

}  // namespace

std::vector<std::string_view> BreakLines(std::string_view text, float width, const MeasureText& measure) {
  std::vector<std::string_view> lines;
  size_t start = SkipSpaces(text, 0);
  while (true) {
    const size_t end = LineEnd(text, start, width, measure);
    size_t trimmed = end;
    while (trimmed > start && text[trimmed - 1] == ' ') --trimmed;
    lines.push_back(text.substr(start, trimmed - start));
    if (end >= text.size()) break;
    start = SkipSpaces(text, text[end] == '\n' ? end + 1 : end);
  }
  return lines;
}

}  // namespace plat

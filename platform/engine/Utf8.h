#pragma once
// UTF-8 walking for typed and shown text. Bad bytes read as U+FFFD, one byte at a time, so
// hostile text never stalls or overruns a loop.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::Utf8 {

inline constexpr uint32_t kReplacement = 0xFFFD;

// The code point starting at text[i]; advances i past it.
inline uint32_t Next(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + size_t(length) > text.size()) {
    ++i;
    return kReplacement;
  }
  uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const uint8_t next = byte(i + size_t(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++i;
    return kReplacement;
  }
  i += size_t(length);
  return cp;
}

// Removes the last whole code point (backspace).
inline void PopBack(std::string& text) {
  if (text.empty()) return;
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80 && text.size() - end < 4) --end;
  text.erase(end);
}

// The number of code points.
inline size_t Length(std::string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++count) Next(text, i);
  return count;
}

}  // namespace plat::Utf8

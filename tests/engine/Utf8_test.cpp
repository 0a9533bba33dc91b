#include "platform/engine/Utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {

constexpr uint32_t kBad = Utf8::kReplacement;

}  // namespace

TEST(Utf8, NextReadsBadBytesAsReplacementsAndNeverReadsPastTheEnd) {
  struct Case {
    std::string bytes;
    std::vector<uint32_t> codePoints;
  };
  const Case cases[] = {
      {"", {}},
      {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\xBA", {'a', 0xE9, 0x20AC, 0x1F3FA}},
      {"\x80", {kBad}},
      {"\xBF\xBF", {kBad, kBad}},
      {"\xC3", {kBad}},  // cut off at the end
      {"\xE2\x82", {kBad, kBad}},
      {"\xF0\x9F\x8F", {kBad, kBad, kBad}},
      {"\xE2\x41", {kBad, 'A'}},           // a lead whose sequence would run past the end
      {"\xE2\x41\x42", {kBad, 'A', 'B'}},  // a lead followed by no continuation
      {"\xF0\x9F\x8F\x41", {kBad, kBad, kBad, 'A'}},
      {"\xFF\xFE\xF8", {kBad, kBad, kBad}},
      {"\xF0\x9F\x8F\xBA\x80", {0x1F3FA, kBad}},
      {std::string("a\0b", 3), {'a', 0, 'b'}},
      {"\xC0\xAF", {kBad, kBad}},                      // an overlong '/' must not pass for one
      {"\xE0\x80\x80", {kBad, kBad, kBad}},            // overlong NUL
      {"\xED\xA0\x80", {kBad, kBad, kBad}},            // a surrogate
      {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    // An exactly sized heap copy, so the address sanitizer sees any read past the end.
    const auto heap = std::make_unique<char[]>(c.bytes.size());
    std::memcpy(heap.get(), c.bytes.data(), c.bytes.size());
    const std::string_view text(heap.get(), c.bytes.size());
    std::vector<uint32_t> read;
    for (size_t i = 0; i < text.size();) {
      const size_t before = i;
      read.push_back(Utf8::Next(text, i));
      ASSERT_GT(i, before);
      ASSERT_LE(i, text.size());
    }
    EXPECT_EQ(read, c.codePoints) << testing::PrintToString(c.bytes);
    EXPECT_EQ(Utf8::Length(text), c.codePoints.size());
  }
}

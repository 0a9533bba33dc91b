/*
 * Breaks texts into lines against a made-up measure of ten pixels a character and compares the
 * result with lines written out by hand. Because the measure needs no font, a width of 100 means
 * exactly ten characters. A table gives text, width and expected lines, and a small helper turns
 * the views from BreakLines into strings that can be compared.
 */
#include "platform/render/LineBreaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Utf8.h"

using namespace plat;

namespace {

// Ten pixels a character, whatever it is: the lines below can be counted by eye.
float TenPixelsEach(std::string_view text) { return 10 * float(Utf8::Length(text)); }

std::vector<std::string> Lines(std::string_view text, float width) {
  std::vector<std::string> out;
  for (const std::string_view line : BreakLines(text, width, TenPixelsEach)) out.emplace_back(line);
  return out;
}

}  // namespace

TEST(LineBreaking, BreaksAtSpacesAndCutsOnlyAWordWiderThanALine) {
  struct Case {
    const char* what;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // In the first long sentence "The sale could" would take 140 pixels, so "could" moves down;
  // "could not" takes 90 and stays whole. The accented letters are two bytes each but count as one
  // character, so three of them fill 30 pixels. At 5 pixels nothing fits, yet each line still
  // takes one character, so the breaking ends.
  const Case cases[] = {
      {"a short text", "Saved", 100, {"Saved"}},
      {"nothing", "", 100, {""}},
      {"a sentence", "Sold for 120 coins", 100, {"Sold for", "120 coins"}},
      {"a word that fits a line of its own starts one", "The sale could not be saved", 100, {"The sale", "could not", "be saved"}},
      {"a path, after its separators", "in /root/Documents/Pottery", 100, {"in /root/", "Documents/", "Pottery"}},
      {"a name with no separator, anywhere", "pot_0123456789abcdef", 100, {"pot_012345", "6789abcdef"}},
      {"a long name fills the line it starts on", "Saved pot_0123456789.stl", 100, {"Saved pot_", "0123456789", ".stl"}},
      {"never inside a character", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 30, {"\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
      {"narrower than a character", "abc", 5, {"a", "b", "c"}},
      {"line breaks kept", "one\ntwo", 100, {"one", "two"}},
      {"spaces at the ends dropped", "  a  b  ", 100, {"a  b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.what;
}

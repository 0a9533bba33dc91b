#include "platform/render/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Texture2D.h"

using namespace plat;

namespace {

// Every printable Latin-1 character, as UTF-8.
std::string Latin1() {
  std::string text;
  for (int c = 33; c < 256; ++c) {
    if (c >= 127 && c < 161) continue;
    if (c < 128) {
      text += char(c);
    } else {
      text += char(0xC0 | (c >> 6));
      text += char(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// A glyph's pixels on its page, from the quad's texture coordinates.
struct GlyphCell {
  const Texture2D* page;
  int x0, y0, x1, y1;  // texture rows from the bottom, end exclusive
};

std::vector<GlyphCell> CellsOf(const DrawList& list) {
  std::vector<GlyphCell> cells;
  for (const DrawCommand& command : list.commands()) {
    const float side = float(command.texture->width());
    for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 6) {
      const DrawVertex& a = list.vertices()[list.indices()[i]];
      const DrawVertex& b = list.vertices()[list.indices()[i + 2]];
      cells.push_back({command.texture, int(std::lround(std::min(a.uv.x, b.uv.x) * side)),
                       int(std::lround(std::min(a.uv.y, b.uv.y) * side)), int(std::lround(std::max(a.uv.x, b.uv.x) * side)),
                       int(std::lround(std::max(a.uv.y, b.uv.y) * side))});
    }
  }
  return cells;
}

bool Overlap(const GlyphCell& a, const GlyphCell& b) {
  return a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

struct FontTest : testing::Test {
  Font* font = nullptr;
  void SetUp() override {
    font = Font::Default();
    ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
  }
};

// A large size spills over several pages; no two glyphs share pixels, each shows ink, and the
// ring just outside each one is clear, so filtering brings in nothing of a neighbour.
TEST_F(FontTest, GlyphsDrawnOnDemandKeepTheirOwnPixels) {
  DrawList list;
  font->AddLine(list, {0, 300}, Latin1(), 250, {255, 255, 255, 255});
  const std::vector<GlyphCell> cells = CellsOf(list);
  ASSERT_GT(cells.size(), 180u);
  std::set<const Texture2D*> pages;
  for (size_t i = 0; i < cells.size(); ++i) {
    const GlyphCell& c = cells[i];
    pages.insert(c.page);
    int ink = 0, rim = 0;
    for (int y = c.y0 - 1; y <= c.y1; ++y) {
      for (int x = c.x0 - 1; x <= c.x1; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        const float alpha = c.page->GetPixel(x, y).a;
        (inside ? ink : rim) += alpha > 0 ? 1 : 0;
      }
    }
    EXPECT_GT(ink, 0) << "glyph " << i;
    EXPECT_EQ(rim, 0) << "glyph " << i;
    for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(Overlap(c, cells[j])) << i << " and " << j;
  }
  EXPECT_GT(pages.size(), 1u);
}

// Measuring draws nothing and agrees with the pen after drawing, before and after the glyphs exist.
TEST_F(FontTest, MeasureAgreesWithTheDrawnPen) {
  const std::string text = "Kiln: 1250\xC2\xB0";
  const float measured = font->MeasureWidth(text, 37);
  DrawList list;
  const float pen = font->AddLine(list, {10, 50}, text, 37, {255, 255, 255, 255});
  EXPECT_NEAR(pen - 10, measured, 1.0f);  // the pen starts on a whole pixel
  EXPECT_FLOAT_EQ(font->MeasureWidth(text, 37), measured);
}

}  // namespace

#include "platform/render/Font.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/engine/Utf8.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Files.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace plat {

namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 256 - kFirstChar;  // printable ASCII and Latin-1 (controls unused)
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;
// A size's first page holds a few glyphs (its side about twice the size: a title's handful of
// letters uploads a quarter of what a bigger page would); each further page is twice the last.
constexpr unsigned kFirstPageSidePerPixel = 2;
constexpr int kMinPageSide = 128;
constexpr int kMaxPageSide = 2048;
constexpr int kGlyphPadding = 1;  // clear pixels between glyphs, so filtering takes in no neighbour

int GlyphSlot(uint32_t cp) {
  const bool drawable = (cp >= 32 && cp < 127) || (cp >= 160 && cp < 256);
  return int(drawable ? cp : '?') - kFirstChar;
}

const char* FontPath(Font::Style style) {
  return style == Font::Style::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

struct Font::Info {
  stbtt_fontinfo font;
  std::vector<unsigned char> coverage;  // one glyph's bitmap as it is made; keeps its capacity
};

// A glyph's place on its page and its box around the pen, as stb_truetype measures them.
struct Font::Glyph {
  bool baked = false;
  int page = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;              // on the page, rows from the top
  float xoff = 0, yoff = 0, xoff2 = 0, yoff2 = 0;  // from the pen on the baseline
  float xadvance = 0;
};

// One fixed-size texture that glyphs are added to, shelf by shelf, as text first needs them.
struct Font::Page {
  std::shared_ptr<Texture2D> atlas;
  int side = 0;
  int penX = kGlyphPadding, shelfTop = kGlyphPadding, shelfHeight = 0;
};

struct Font::Baked {
  int pixels = 0;
  float scale = 0;
  int firstPageSide = 0;
  std::vector<Glyph> glyphs;
  std::vector<Page> pages;
  float ascent = 0, descent = 0, lineGap = 0;
};

Font::~Font() = default;

namespace {
struct DefaultFont {
  std::unique_ptr<Font> font;
  bool tried = false;
};
struct DefaultFonts {  // kept by the engine context
  DefaultFont regular, bold;
};
DefaultFont& DefaultSlot(Font::Style style) {
  DefaultFonts& fonts = EngineContext::Current().Slot<DefaultFonts>();
  return style == Font::Style::Bold ? fonts.bold : fonts.regular;
}
}  // namespace

Font* Font::Default(Style style) {
  DefaultFont& slot = DefaultSlot(style);
  if (!slot.tried) {
    slot.tried = true;
    std::string error;
    slot.font = Load(FontPath(style), &error);
    if (!slot.font) Debug::LogError("No text can be shown: " + error + " (install fonts-dejavu-core)");
  }
  return slot.font.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::unique_ptr<Font> font(new Font());
  std::string readError;
  auto bytes = Files::MappedFile::Open(path, &readError);
  if (!bytes) {
    if (error) *error = "cannot read the font " + path + ": " + readError;
    return nullptr;
  }
  font->data_ = std::move(*bytes);
  font->info_ = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(font->data_->data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_->data(), offset)) {
    if (error) *error = path + " is not a TrueType font";
    return nullptr;
  }
  return font;
}

// Only the metrics up front: a glyph is drawn into a page the first time text shows it, so a
// large title size costs the few letters it uses rather than the whole character set.
Font::Baked& Font::BakedAt(float pixelSize) {
  const int pixels = std::clamp(int(std::lround(pixelSize)), kMinPixels, kMaxPixels);
  auto& slot = baked_[pixels];
  if (slot) return *slot;

  auto baked = std::make_unique<Baked>();
  baked->pixels = pixels;
  baked->scale = stbtt_ScaleForPixelHeight(&info_->font, float(pixels));
  baked->firstPageSide = std::clamp(int(std::bit_ceil(unsigned(pixels) * kFirstPageSidePerPixel)), kMinPageSide, kMaxPageSide);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
  baked->ascent = float(ascent) * baked->scale;
  baked->descent = -float(descent) * baked->scale;
  baked->lineGap = float(gap) * baked->scale;
  baked->glyphs.resize(kCharCount);
  for (int i = 0; i < kCharCount; ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, kFirstChar + i, &advance, &bearing);
    baked->glyphs[size_t(i)].xadvance = float(advance) * baked->scale;
  }
  slot = std::move(baked);
  return *slot;
}

const Font::Glyph& Font::GlyphAt(Baked& baked, uint32_t codepoint) {
  Glyph& glyph = baked.glyphs[size_t(GlyphSlot(codepoint))];
  if (!glyph.baked) Rasterize(baked, GlyphSlot(codepoint), glyph);
  return glyph;
}

void Font::Rasterize(Baked& baked, int slot, Glyph& glyph) {
  glyph.baked = true;
  const int index = stbtt_FindGlyphIndex(&info_->font, kFirstChar + slot);
  int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
  stbtt_GetGlyphBitmapBox(&info_->font, index, baked.scale, baked.scale, &ix0, &iy0, &ix1, &iy1);
  const int width = ix1 - ix0, height = iy1 - iy0;
  if (width <= 0 || height <= 0) return;  // a space: an advance and nothing to draw
  // Cannot happen at the sizes allowed, but a glyph must never be drawn past its page.
  if (width + 2 * kGlyphPadding > kMaxPageSide || height + 2 * kGlyphPadding > kMaxPageSide) return;
  Page& page = PageWithRoom(baked, width, height);
  const int side = page.side;
  const int x = page.penX, y = page.shelfTop;
  page.penX += width + kGlyphPadding;
  page.shelfHeight = std::max(page.shelfHeight, height);

  std::vector<unsigned char>& coverage = info_->coverage;
  coverage.assign(size_t(width) * size_t(height), 0);
  stbtt_MakeGlyphBitmap(&info_->font, coverage.data(), width, height, width, baked.scale, baked.scale, index);
  // White glyphs whose alpha is their coverage, rows flipped to the texture's bottom-up order;
  // the padding around is white too, so filtering at the edges blends no dark fringe.
  std::vector<uint8_t>& rgba = page.atlas->mutableRgba();
  for (int row = -kGlyphPadding; row < height + kGlyphPadding; ++row) {
    uint8_t* line = &rgba[(size_t(side - 1 - (y + row)) * size_t(side) + size_t(x - kGlyphPadding)) * 4];
    for (int col = -kGlyphPadding; col < width + kGlyphPadding; ++col, line += 4) {
      const bool inside = row >= 0 && row < height && col >= 0 && col < width;
      line[0] = line[1] = line[2] = 255;
      line[3] = inside ? coverage[size_t(row) * size_t(width) + size_t(col)] : 0;
    }
  }
  page.atlas->Apply();
  glyph.page = int(&page - baked.pages.data());
  glyph.x0 = x, glyph.y0 = y, glyph.x1 = x + width, glyph.y1 = y + height;
  glyph.xoff = float(ix0), glyph.yoff = float(iy0);
  glyph.xoff2 = float(ix1), glyph.yoff2 = float(iy1);
}

// The last page when the glyph fits on its shelf or a new shelf below; otherwise a new page,
// twice the side of the last (and big enough for the glyph).
Font::Page& Font::PageWithRoom(Baked& baked, int width, int height) {
  int side = baked.firstPageSide;
  if (!baked.pages.empty()) {
    Page& last = baked.pages.back();
    if (last.penX + width + kGlyphPadding > last.side) {
      last.shelfTop += last.shelfHeight + kGlyphPadding;
      last.penX = kGlyphPadding;
      last.shelfHeight = 0;
    }
    const bool fitsAcross = width + 2 * kGlyphPadding <= last.side;
    if (fitsAcross && last.shelfTop + height + kGlyphPadding <= last.side) return last;
    side = std::min(last.side * 2, kMaxPageSide);
  }
  while (side < kMaxPageSide && (width + 2 * kGlyphPadding > side || height + 2 * kGlyphPadding > side)) side *= 2;
  Page& page = baked.pages.emplace_back();
  page.side = side;
  page.atlas = std::make_shared<Texture2D>(side, side);
  page.atlas->wrapMode = TextureWrap::Clamp;
  return page;
}

Font::LineMetrics Font::Metrics(float pixelSize) {
  const Baked& b = BakedAt(pixelSize);
  const float k = pixelSize / float(b.pixels);
  return {b.ascent * k, b.descent * k, (b.ascent + b.descent + b.lineGap) * k};
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) {
  const Baked& b = BakedAt(pixelSize);
  float width = 0;
  for (size_t i = 0; i < utf8.size();) width += b.glyphs[size_t(GlyphSlot(Utf8::Next(utf8, i)))].xadvance;
  return width * pixelSize / float(b.pixels);
}

float Font::AddLine(DrawList& list, Vector2 origin, std::string_view utf8, float pixelSize, const Color32& color) {
  Baked& b = BakedAt(pixelSize);
  const float k = pixelSize / float(b.pixels);
  // Whole pixels keep the glyphs as crisp as they were baked.
  float penX = std::round(origin.x);
  const float baseline = std::round(origin.y);
  for (size_t i = 0; i < utf8.size();) {
    const Glyph& c = GlyphAt(b, Utf8::Next(utf8, i));
    if (c.x1 > c.x0) {
      const Page& page = b.pages[size_t(c.page)];
      const float inverseSide = 1.0f / float(page.side);
      // The page has its first row at the bottom; glyph boxes are measured from the top.
      const Rect box{penX + c.xoff * k, baseline - c.yoff2 * k, (c.xoff2 - c.xoff) * k, (c.yoff2 - c.yoff) * k};
      const Rect uv{float(c.x0) * inverseSide, 1.0f - float(c.y1) * inverseSide, float(c.x1 - c.x0) * inverseSide,
                    float(c.y1 - c.y0) * inverseSide};
      list.AddImage(box, page.atlas.get(), uv, color);
    }
    penX += c.xadvance * k;
  }
  return penX;
}

}  // namespace plat

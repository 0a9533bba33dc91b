#include "platform/render/Font.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Utf8.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Files.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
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
constexpr int kMaxAtlasSide = 4096;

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
};

struct Font::Baked {
  int pixels = 0;
  std::shared_ptr<Texture2D> atlas;
  std::vector<stbtt_packedchar> chars;
  float ascent = 0, descent = 0, lineGap = 0;
};

Font::~Font() = default;

Font* Font::Default(Style style) {
  static std::unique_ptr<Font> fonts[2];
  static bool tried[2] = {false, false};
  const int slot = style == Style::Bold ? 1 : 0;
  if (!tried[slot]) {
    tried[slot] = true;
    std::string error;
    fonts[slot] = Load(FontPath(style), &error);
    if (!fonts[slot]) Debug::LogError("No text can be shown: " + error + " (install fonts-dejavu-core)");
  }
  return fonts[slot].get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
  std::unique_ptr<Font> font(new Font());
  std::string readError;
  const auto bytes = Files::ReadBytes(path, &readError);
  if (!bytes) {
    if (error) *error = "cannot read the font " + path + ": " + readError;
    return nullptr;
  }
  font->data_.assign(bytes->begin(), bytes->end());
  font->info_ = std::make_unique<Info>();
  const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
    if (error) *error = path + " is not a TrueType font";
    return nullptr;
  }
  return font;
}

Font::Baked& Font::BakedAt(float pixelSize) {
  const int pixels = std::clamp(int(std::lround(pixelSize)), kMinPixels, kMaxPixels);
  auto& slot = baked_[pixels];
  if (slot) return *slot;

  auto baked = std::make_unique<Baked>();
  baked->pixels = pixels;
  baked->chars.resize(kCharCount);
  const float scale = stbtt_ScaleForPixelHeight(&info_->font, float(pixels));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
  baked->ascent = float(ascent) * scale;
  baked->descent = -float(descent) * scale;
  baked->lineGap = float(gap) * scale;

  // Grow the atlas until every glyph fits.
  std::vector<unsigned char> coverage;
  int width = 128, height = 128;
  for (bool packed = false; !packed;) {
    coverage.assign(size_t(width) * size_t(height), 0);
    stbtt_pack_context pack{};
    if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) break;
    packed = stbtt_PackFontRange(&pack, data_.data(), 0, float(pixels), kFirstChar, kCharCount, baked->chars.data()) != 0;
    stbtt_PackEnd(&pack);
    if (!packed) {
      if (width >= kMaxAtlasSide && height >= kMaxAtlasSide) break;
      (width <= height ? width : height) *= 2;
    }
  }
  // White glyphs whose alpha is their coverage, rows flipped to the texture's bottom-up order.
  baked->atlas = std::make_shared<Texture2D>(width, height);
  baked->atlas->wrapMode = TextureWrap::Clamp;
  auto& rgba = baked->atlas->mutableRgba();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[size_t(y) * size_t(width) + size_t(x)];
    }
  }
  baked->atlas->Apply();
  slot = std::move(baked);
  return *slot;
}

Font::LineMetrics Font::Metrics(float pixelSize) {
  const Baked& b = BakedAt(pixelSize);
  const float k = pixelSize / float(b.pixels);
  return {b.ascent * k, b.descent * k, (b.ascent + b.descent + b.lineGap) * k};
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) {
  const Baked& b = BakedAt(pixelSize);
  float width = 0;
  for (size_t i = 0; i < utf8.size();) width += b.chars[size_t(GlyphSlot(Utf8::Next(utf8, i)))].xadvance;
  return width * pixelSize / float(b.pixels);
}

float Font::AddLine(DrawList& list, Vector2 origin, std::string_view utf8, float pixelSize, const Color32& color) {
  const Baked& b = BakedAt(pixelSize);
  const float k = pixelSize / float(b.pixels);
  const float iw = 1.0f / float(b.atlas->width()), ih = 1.0f / float(b.atlas->height());
  // Whole pixels keep the glyphs as crisp as they were baked.
  float penX = std::round(origin.x);
  const float baseline = std::round(origin.y);
  for (size_t i = 0; i < utf8.size();) {
    const stbtt_packedchar& c = b.chars[size_t(GlyphSlot(Utf8::Next(utf8, i)))];
    if (c.x1 > c.x0) {
      // The atlas has its first row at the bottom; glyph boxes are measured from the top.
      const Rect box{penX + c.xoff * k, baseline - c.yoff2 * k, (c.xoff2 - c.xoff) * k, (c.yoff2 - c.yoff) * k};
      const Rect uv{float(c.x0) * iw, 1.0f - float(c.y1) * ih, float(c.x1 - c.x0) * iw, float(c.y1 - c.y0) * ih};
      list.AddImage(box, b.atlas.get(), uv, color);
    }
    penX += c.xadvance * k;
  }
  return penX;
}

}  // namespace plat

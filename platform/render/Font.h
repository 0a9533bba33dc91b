#pragma once
// TrueType text through stb_truetype. For each whole pixel size it is asked for, a font keeps
// the glyphs' metrics and draws each glyph into an atlas page the first time text shows it;
// measuring needs no GL and draws no glyph, so layout works the same under the null backend.
//
//   Font* font = Font::Default();                         // DejaVu Sans
//   const float width = font->MeasureWidth("Height: 0.1", 32);
//   font->AddLine(OverlayDrawList(), {x, baseline}, "Height: 0.1", 32, {255, 255, 255, 255});
//
// Latin-1 is drawn; any other character shows as '?'.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/Files.h"

namespace plat {

class DrawList;
class Texture2D;

class Font {
 public:
  enum class Style { Regular, Bold };

  // The game's font from the system font folder; null (and one log line) when it is missing.
  static Font* Default(Style style = Style::Regular);
  // Null, with the reason in *error, when the file cannot be read or is no TrueType font.
  static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
  ~Font();

  struct LineMetrics {
    float ascent;      // above the baseline
    float descent;     // below the baseline, positive
    float lineHeight;  // baseline to baseline
  };
  LineMetrics Metrics(float pixelSize);
  float MeasureWidth(std::string_view utf8, float pixelSize);
  // One line of text, its baseline starting at `origin`; returns the pen position after it.
  float AddLine(DrawList& list, Vector2 origin, std::string_view utf8, float pixelSize, const Color32& color);

 private:
  struct Glyph;
  struct Page;
  struct Baked;
  Font() = default;
  Baked& BakedAt(float pixelSize);
  const Glyph& GlyphAt(Baked& baked, uint32_t codepoint);
  void Rasterize(Baked& baked, int slot, Glyph& glyph);
  static Page& PageWithRoom(Baked& baked, int width, int height);

  std::optional<Files::MappedFile> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<Baked>> baked_;
};

}  // namespace plat

// Hexadecimal colour text: the picker's hex field (RGBColor::FromHexStr, after the field's own
// trimming) and a record's "#RRGGBB" colour (plat::ParseHtmlColor).
#include "colorpicker/RGBColor.h"
#include "fuzz/FuzzInput.h"
#include "platform/math/Math.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const std::string_view text = fuzz::Text(data, size);
  Cobalune::Pottery::RGBColor picked(0.25f, 0.5f, 0.75f, 1);
  picked.FromHexStr(text);
  (void)picked.ToHexStr();
  (void)picked.ToHSV();
  if (const auto color = plat::ParseHtmlColor(text)) (void)plat::ToHtmlStringRGB(*color);
  return 0;
}

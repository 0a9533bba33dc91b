// The colour picker's colour-list text (the custom and default swatches), one colour a line.
#include "colorpicker/RTColorPicker.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const std::string text(fuzz::Text(data, size));
  const std::vector<plat::Color> colors = Cobalune::Pottery::RTColorPicker::ParseColorFileContent(text);
  for (const plat::Color& c : colors) {
    if (!(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1)) __builtin_trap();
  }
  return 0;
}

// A stored unlock list: Base64 of the element-type code and 32-bit little-endian indices.
#include "collection/StaticScript.h"
#include "fuzz/FuzzInput.h"

using Cobalune::Pottery::StaticScript;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const std::string_view text = fuzz::Text(data, size);
  const auto items = StaticScript::DecodeList(text);
  // A list read back is written again as it was read.
  if (items && StaticScript::DecodeList(StaticScript::EncodeList(*items)) != items) __builtin_trap();
  return 0;
}

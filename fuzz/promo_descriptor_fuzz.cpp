// A cross-promotion descriptor, downloaded or cached, read as the three handlers read it.
#include "fuzz/FuzzInput.h"
#include "shell/CrossPromoHandler.h"

using Cobalune::Pottery::CrossPromoHandler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const auto descriptor = CrossPromoHandler::ParseDescriptor(fuzz::Text(data, size));
  if (!descriptor) return 0;
  if (descriptor->Items.size() > size_t(CrossPromoHandler::kMaxItems)) __builtin_trap();
  // Every item's identifier becomes a store address the button opens.
  for (const CrossPromoHandler::AppItem& item : descriptor->Items) (void)CrossPromoHandler::StoreAddressFor(item.Id);
  return 0;
}

// An AppLovin event text, read as the AppLovin adapter's listener reads it.
#include "ads/IntiizeLovin_Qel.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  const auto reading = Cobalune::Pottery::IntiizeLovin_Qel::ReadEvent(fuzz::Text(data, size));
  if (reading.reward && !reading.error.empty()) __builtin_trap();
  return 0;
}

// A scenario script (--run FILE), parsed as the runner parses it before the first frame.
#include "fuzz/FuzzInput.h"
#include "platform/app/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  std::string error;
  const auto scenario = plat::Scenario::Parse(fuzz::Text(data, size), "fuzz.txt", error);
  if (!scenario && error.empty()) __builtin_trap();
  return 0;
}

// The remote settings document, fetched or cached, read as RemoteSettings reads every copy,
// then read by key as the game reads it.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "platform/services/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::QuietContext quiet;
  std::string why;
  const auto document = plat::RemoteSettings::ParseDocument(fuzz::Text(data, size), why);
  if (!document) return 0;
  if (!document->is_object()) __builtin_trap();
  // The typed readings the accessors make of each value.
  for (const auto& [key, value] : document->items()) {
    if (value.is_number_integer()) (void)(value.is_number_unsigned() ? double(value.get<uint64_t>()) : double(value.get<int64_t>()));
    if (value.is_string()) (void)value.get<std::string>().size();
    if (value.is_boolean()) (void)value.get<bool>();
  }
  return 0;
}

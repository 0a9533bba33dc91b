#pragma once
// What every fuzz target shares: the input as text or bytes, and a quiet log (the parsers log
// each refusal, which would drown the fuzzer's own output).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

inline void QuietLog() {
  static const bool quiet = (plat::Debug::SetEcho(false), true);
  (void)quiet;
}

}  // namespace fuzz

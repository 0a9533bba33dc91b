#pragma once
// What every fuzz target shares: the input as text or bytes, and an engine context of its own for
// each input with a quiet log (the parsers log each refusal, which would drown the fuzzer's own
// output).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

struct QuietContext {
  plat::EngineContext context;
  QuietContext() { plat::Debug::SetEcho(false); }
};

}  // namespace fuzz

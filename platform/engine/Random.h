#pragma once
// The seeded random source, kept by the engine context. A new context seeds it, so a test replays the same numbers; NewGuidHex
// alone draws from the operating system instead.
#include <array>
#include <cstdint>
#include <string>

namespace plat::Random {
void Seed(uint32_t seed);
// [0, 1]
float value();
// [minInclusive, maxInclusive]
float Range(float minInclusive, float maxInclusive);
// [minInclusive, maxExclusive), as game engines do for integers
int Range(int minInclusive, int maxExclusive);
// A random 128-bit identifier as 32 lower-case hexadecimal digits, from the operating system's
// randomness (getrandom), never the seeded source: identities such as pot names must differ
// between runs that share a seed or a process id (every start in a PID namespace).
std::string NewGuidHex();
}  // namespace plat::Random

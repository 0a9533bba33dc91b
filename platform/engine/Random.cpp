#include "platform/engine/Random.h"

#include <cstdio>
#include <random>

namespace plat::Random {

static std::mt19937& Engine() {
  static std::mt19937 engine(0x5eed);
  return engine;
}

void Seed(uint32_t seed) { Engine().seed(seed); }

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + value() * (maxInclusive - minInclusive);
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

std::string NewGuidHex() {
  std::string hex;
  hex.reserve(32);
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(Engine()()));
    hex += part;
  }
  return hex;
}

}  // namespace plat::Random

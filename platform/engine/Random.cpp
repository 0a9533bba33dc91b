/*
 * Draws repeatable numbers from the current context's generator, and identifiers from the
 * operating system. Seed, value and both Range calls share that generator, so each draw shifts the
 * later ones.
 */
#include "platform/engine/Random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/engine/EngineContext.h"

namespace plat::Random {

static std::mt19937& Engine() { return EngineContext::Current().random(); }

void Seed(uint32_t seed) { Engine().seed(seed); }

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }

float Range(float minInclusive, float maxInclusive) {
  // An empty or reversed range gives the minimum without drawing, so the sequence does not
  // advance.
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + value() * (maxInclusive - minInclusive);
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

namespace {
// Fills `bytes` from the kernel's random pool; false only on a kernel without getrandom.
bool SystemRandom(uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t got = ::getrandom(bytes, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A call may fill only part of the buffer, so the next one asks for the rest.
    bytes += got;
    size -= size_t(got);
  }
  return true;
}
}  // namespace

std::string NewGuidHex() {
  std::array<uint8_t, 16> bytes{};
  if (!SystemRandom(bytes.data(), bytes.size())) {
    std::random_device device;  // the system's source by another way (/dev/urandom)
    for (uint8_t& byte : bytes) byte = uint8_t(device());
  }
  std::string hex;
  hex.reserve(32);
  for (const uint8_t byte : bytes) {
    // Two digits and the closing zero: byte 10 becomes "0a".
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", unsigned(byte));
    hex += pair;
  }
  return hex;
}

}  // namespace plat::Random

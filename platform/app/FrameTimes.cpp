/*
 * Measures wall-clock time between successive calls and formats the results as numbered text
 * lines; Start sets the first mark, so it has to come before the first Lap.
 */
#include "platform/app/FrameTimes.h"

#include <cstdio>

#include "platform/storage/Files.h"

namespace plat {

void FrameTimes::Start() {
  milliseconds_.clear();
  milliseconds_.reserve(4096);  // about a minute at 60 frames a second before it grows
  last_ = Clock::now();
}

void FrameTimes::Lap() {
  const Clock::time_point now = Clock::now();
  milliseconds_.push_back(std::chrono::duration<float, std::milli>(now - last_).count());
  // The same clock reading ends this frame and begins the next, so no time is lost between laps.
  last_ = now;
}

std::string FrameTimes::Text() const {
  std::string text;
  text.reserve(milliseconds_.size() * 16);
  char line[48];
  for (size_t i = 0; i < milliseconds_.size(); ++i) {
    const int n = std::snprintf(line, sizeof line, "%zu %.3f\n", i + 1, double(milliseconds_[i]));
    text.append(line, size_t(n));
  }
  return text;
}

bool FrameTimes::Write(const std::filesystem::path& path, std::string* error) const {
  return Files::WriteTextAtomic(path, Text(), error);
}

}  // namespace plat

#pragma once
// A record of how long each frame took on the wall clock, for checks that look for stalls:
//
//   FrameTimes times;
//   times.Start();
//   for (...) { ...one frame...; times.Lap(); }
//   times.Write("frames.txt");  // one line a frame: its number (from 1) and milliseconds
//
// The laps are kept in memory and written once, so recording touches no file during play.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace plat {

class FrameTimes {
 public:
  void Start();
  // Ends the frame running since Start or the previous Lap.
  void Lap();
  const std::vector<float>& milliseconds() const { return milliseconds_; }
  std::string Text() const;
  bool Write(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_{};
  std::vector<float> milliseconds_;
};

}  // namespace plat

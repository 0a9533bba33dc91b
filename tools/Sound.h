// Sounds the generator synthesises: mono float samples in [-1, 1], written as 16-bit PCM WAV.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/Picture.h"

namespace assetgen {

constexpr int kSampleRate = 22050;
constexpr float kDt = 1.0f / float(kSampleRate);

inline size_t Samples(float seconds) { return size_t(std::lround(seconds * float(kSampleRate))); }
inline float Time(size_t i) { return float(i) * kDt; }

struct Sound {
  std::vector<float> samples;  // at kSampleRate
};

// RIFF/WAVE, PCM 16-bit mono at kSampleRate, little-endian whatever the machine. Sounds.cpp.
bool WriteWav(const std::filesystem::path& path, const Sound& sound);

struct SoundAsset {
  std::string file;  // "click.wav"
  std::function<Sound()> make;
};

std::vector<SoundAsset> Sounds();  // Sounds.cpp: every sound, the loops of Loops.cpp among them
std::vector<SoundAsset> Loops();   // Loops.cpp: the seamless loops (music, wheel, shaping, kiln)

// A state-variable filter (Chamberlin): low-pass and band-pass outputs, cutoff settable per
// sample so sweeps are easy.
class Filter {
 public:
  explicit Filter(float damping = 0.7f) : damping_(damping) {}
  void Step(float in, float cutoffHz) {
    const float f = 2 * std::sin(kPi * std::min(cutoffHz, float(kSampleRate) * 0.16f) * kDt);
    low_ += f * band_;
    const float high = in - low_ - damping_ * band_;
    band_ += f * high;
    high_ = high;
  }
  float Low() const { return low_; }
  float Band() const { return band_; }
  float High() const { return high_; }

 private:
  float damping_;
  float low_ = 0, band_ = 0, high_ = 0;
};

}  // namespace assetgen

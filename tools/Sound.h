// Sounds the generator synthesises: mono float samples in [-1, 1], written as 16-bit PCM WAV.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 22050;

struct Sound {
  std::vector<float> samples;  // at kSampleRate
};

// RIFF/WAVE, PCM 16-bit mono at kSampleRate, little-endian whatever the machine. Sounds.cpp.
bool WriteWav(const std::filesystem::path& path, const Sound& sound);

struct SoundAsset {
  std::string file;  // "click.wav"
  std::function<Sound()> make;
};

std::vector<SoundAsset> Sounds();  // Sounds.cpp: the interface and workshop sounds

}  // namespace assetgen

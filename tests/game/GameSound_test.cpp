// What a player hears, from SDL's disk audio driver: the mixed output is written to a file as
// it plays, so the samples show sound where the game should make it and silence where not.
// The file grows in real time while the frames run quicker, so a moment is marked by the
// file's length and listened to by stepping frames at the pace of the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "collection/SaveData.h"
#include "platform/storage/Preferences.h"
#include "shell/SoundSettings.h"
#include "tests/game/SoundScenes.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

struct GameSound : soundtest::SoundScenes {
  std::filesystem::path output;

  void SetUp() override {
    SoundScenes::SetUp();
    output = folder / "heard.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Effects only, at full volume: the music would cover the silences.
    Preferences::SetInt(SoundSettings::kMusicVolumeKey, 0);
    Preferences::SetInt(SoundSettings::kEffectsVolumeKey, 100);
  }
  void TearDown() override {
    soundtest::ResetAudio();  // closes the disk device before its file goes
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");
    SoundScenes::TearDown();
  }

  size_t Heard() const {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(output, ec);
    return ec ? 0 : size_t(bytes);
  }
  // `seconds` of frames at the clock's pace (no quicker, and on for as long as a slow machine
  // needs to run them all); the loudness (RMS, 0-1) of what was written meanwhile, from a
  // little after the start so the mixer's buffer in flight is left out.
  float Listen(float seconds) {
    const size_t from = Heard() + 2 * kBufferBytes;
    const auto start = std::chrono::steady_clock::now();
    const int frames = int(std::ceil(seconds * 60));
    for (int frame = 1; frame <= frames; ++frame) {
      Frames(1);
      std::this_thread::sleep_until(start + std::chrono::duration<float>(float(frame) / 60));
    }
    return Loudness(from, Heard());
  }
  float Loudness(size_t from, size_t to) const {
    from &= ~size_t(3), to &= ~size_t(3);  // whole frames of two 16-bit samples
    if (to <= from) return 0;
    std::ifstream in(output, std::ios::binary);
    in.seekg(std::streamoff(from));
    std::vector<int16_t> samples((to - from) / 2);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    double sum = 0;
    for (const int16_t s : samples) sum += double(s) * double(s);
    return float(std::sqrt(sum / double(samples.size())) / 32768.0);
  }

  static constexpr size_t kBufferBytes = 1024 * 4;  // the device's buffer: 1024 frames of stereo 16-bit
};

TEST_F(GameSound, TheKilnRoarsOverTheWheelAndMIsSilence) {
  Load(Scenes::kMaking);
  ASSERT_TRUE(Audio::IsOpen()) << "no disk audio driver";
  const float wheel = Listen(0.4f);
  Press("Fire Button");
  const float kiln = Listen(0.5f);
  EXPECT_GT(wheel, 0.005f) << "the wheel hums";
  EXPECT_GT(kiln, 0.05f);
  EXPECT_GT(kiln, 2 * wheel) << "the fire is loud over the hum";

  Strike(KeyCode::M);
  EXPECT_EQ(Listen(0.4f), 0.0f) << "muted";
  Strike(KeyCode::M);
  EXPECT_GT(Listen(0.4f), 0.05f) << "the kiln again";
}

TEST_F(GameSound, TheCollectionIsQuietUntilThePotIsSold) {
  PotSpecs pot;
  pot.potName = "pot_heard";
  pot.category = 0;
  pot.Id = 0;
  PotContainer collection;
  collection.pots.push_back(pot);
  ASSERT_TRUE(SaveData::SaveCharacter(collection));
  Load(Scenes::kCollection);
  ASSERT_TRUE(Audio::IsOpen()) << "no disk audio driver";
  EXPECT_EQ(Listen(0.4f), 0.0f) << "nothing sounds at rest with the music off";

  Press("Sell Button");
  Frames(int(4.6f * 60));  // the bids, quickly
  ASSERT_EQ(world.Find("Sold"), nullptr);
  const float sale = Listen(0.8f);  // the hammer falls half-way through
  ASSERT_NE(world.Find("Sold"), nullptr);
  EXPECT_GT(sale, 0.02f);
}

}  // namespace

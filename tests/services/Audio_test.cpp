// Sound through SDL2_mixer's dummy driver (SDL_AUDIODRIVER=dummy): a real device to the mixer,
// no speaker needed.
#include "platform/services/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"

namespace plat {
namespace {

// A mono 16-bit PCM tone, long enough to be still playing when the test looks.
void WriteTone(const std::filesystem::path& path, float seconds) {
  constexpr uint32_t kRate = 22050;
  const uint32_t samples = uint32_t(seconds * kRate), bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(float(i) * 0.1f))));
}

struct AudioTest : ::testing::Test {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pottery-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                                "-" + std::to_string(::getpid()));
  std::filesystem::path previousAssets = Assets::Directory();
  std::vector<std::string> warnings;
  int listener = 0;

  AudioTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run may not
    std::filesystem::create_directories(folder);
    Assets::SetDirectory(folder);
    Audio::Close();
    Audio::SetPaused(false);
    listener = Debug::AddLogListener([this](LogType type, std::string_view message) {
      if (type == LogType::Warning) warnings.emplace_back(message);
    });
    Debug::SetEcho(false);
  }
  ~AudioTest() override {
    Debug::SetEcho(true);
    Debug::RemoveLogListener(listener);
    Audio::Close();
    Audio::SetPaused(false);
    Assets::SetDirectory(previousAssets);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

TEST_F(AudioTest, PlaysAWavFromTheAssetsFolderAndPausesEverything) {
  WriteTone(folder / "coin.wav", 30);
  EXPECT_FALSE(Audio::IsOpen());  // nothing opens before the first sound
  Audio::PlaySound("coin");
  ASSERT_TRUE(Audio::IsOpen());
  EXPECT_EQ(Audio::ChannelsPlaying(), 1);

  Audio::SetPaused(true);
  EXPECT_TRUE(Audio::IsPaused());
  Audio::PlaySound("coin");  // from the cache, and paused with the rest
  EXPECT_EQ(Audio::ChannelsPlaying(), 2);
  EXPECT_EQ(Audio::ChannelsPaused(), 2);

  Audio::SetPaused(false);
  EXPECT_FALSE(Audio::IsPaused());
  EXPECT_EQ(Audio::ChannelsPaused(), 0);
  EXPECT_EQ(Audio::ChannelsPlaying(), 2);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioTest, AMissingSoundIsLoggedOncePerNameAndPlaysNothing) {
  for (const char* name : {"nope", "nope", "../escape", "nada", "nope"}) Audio::PlaySound(name);
  EXPECT_EQ(warnings.size(), 3u);
  EXPECT_EQ(Audio::ChannelsPlaying(), 0);
}

TEST_F(AudioTest, WithoutAnAudioDeviceItLogsOnceAndDoesNothing) {
  WriteTone(folder / "coin.wav", 1);
  const char* const before = std::getenv("SDL_AUDIODRIVER");
  const std::string driver = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::PlaySound("coin");
  Audio::PlaySound("coin");
  Audio::SetPaused(true);
  EXPECT_TRUE(Audio::IsPaused());  // the flag still holds for a device that may come
  setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

  EXPECT_FALSE(Audio::IsOpen());
  EXPECT_EQ(Audio::ChannelsPlaying(), 0);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace plat

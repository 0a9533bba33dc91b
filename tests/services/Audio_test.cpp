// Sound through SDL2_mixer's dummy driver (SDL_AUDIODRIVER=dummy): a real device to the mixer,
// no speaker needed.
#include "platform/services/Audio.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"

namespace plat {
namespace {

// A mono 16-bit PCM tone, long enough to be still playing when the test looks.
void WriteTone(const std::filesystem::path& path, float seconds) {
  constexpr uint32_t kRate = 22050;
  const uint32_t samples = uint32_t(seconds * kRate), bytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  // Both helpers write a number's bytes as they lie in memory. WAV fields are little-endian, so
  // the header comes out right on a little-endian host.
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk with its header
  // and 8 of the data header, which make 36, and then the samples.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out.write("data", 4), u32(bytes);
  // A step of 0.1 radians gives about 351 Hz at this rate. The cast goes through int16_t because
  // converting a negative float straight to an unsigned type is undefined.
  for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * std::sin(float(i) * 0.1f))));
}

// The mute flag and the volumes outlive a test, so the fixture puts them back both before and
// after its own.
void ResetSettings() {
  Audio::SetMuted(false);
  Audio::SetMusicVolume(1);
  Audio::SetEffectsVolume(1);
}

struct AudioTest : ::testing::Test {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("pottery-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                  "-" + std::to_string(::getpid()));
  // Initialised before the constructor body changes the directory, so the destructor can put the
  // old one back.
  std::filesystem::path previousAssets = Assets::Directory();
  std::vector<std::string> warnings;
  int listener = 0;

  AudioTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run may not
    std::filesystem::create_directories(folder);
    Assets::SetDirectory(folder);
    Audio::Close();
    Audio::SetPaused(false);
    ResetSettings();
    // The listener captures this fixture, so the destructor must remove it. Other log types are
    // dropped, which lets the tests count warnings alone.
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
    ResetSettings();
    Assets::SetDirectory(previousAssets);
    // With an error code, remove_all reports a failed removal without throwing, and an exception
    // leaving a destructor would end the process.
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
  // A paused channel still counts as playing, so this count rises to 2 along with the paused one.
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
  // Five calls use three different names, so there are three warnings; the repeats of nope stay
  // silent.
  EXPECT_EQ(warnings.size(), 3u);
  EXPECT_EQ(Audio::ChannelsPlaying(), 0);
}

TEST_F(AudioTest, WithoutAnAudioDeviceItLogsOnceAndDoesNothing) {
  WriteTone(folder / "coin.wav", 1);
  const char* const before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv below may invalidate the pointer from getenv.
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

TEST_F(AudioTest, ALoopGlidesToItsVolumeUnderTheEffectsVolumeAndMute) {
  WriteTone(folder / "hum.wav", 2);
  Audio::Loop hum;
  hum.Play("hum", 0);
  ASSERT_TRUE(hum.playing());
  EXPECT_EQ(Audio::LevelOf(hum), 0);

  hum.SetVolume(1);
  // A hundredth of a second is too short for the glide to finish; the 30 frames below add half a
  // second, which is enough.
  Audio::Step(0.01f);
  const int rising = Audio::LevelOf(hum);
  EXPECT_GT(rising, 0) << "it rises at once";
  EXPECT_LT(rising, MIX_MAX_VOLUME) << "but glides, so a jump never clicks";
  for (int frame = 0; frame < 30; ++frame) Audio::Step(1.0f / 60);
  EXPECT_EQ(Audio::LevelOf(hum), MIX_MAX_VOLUME);

  Audio::SetEffectsVolume(0.5f);
  // The effects volume and the mute act at once, with no Step between setter and check: half of
  // 128 is 64.
  EXPECT_EQ(Audio::LevelOf(hum), MIX_MAX_VOLUME / 2);
  Audio::SetMuted(true);
  EXPECT_EQ(Audio::LevelOf(hum), 0);
  Audio::SetMuted(false);
  EXPECT_EQ(Audio::LevelOf(hum), MIX_MAX_VOLUME / 2) << "unmuting keeps the volumes";

  hum.Stop();
  EXPECT_FALSE(hum.playing());
  EXPECT_EQ(Audio::LevelOf(hum), -1);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioTest, ALoopStopsWithItsOwnerAndAClosedDeviceLeavesItStopped) {
  WriteTone(folder / "hum.wav", 2);
  {
    Audio::Loop hum;
    hum.Play("hum");
    EXPECT_EQ(Audio::ChannelsPlaying(), 1);
  }
  // The fade runs in real time, not through Audio::Step, so the test sleeps at most 30 times 10 ms
  // and leaves early once the channel is free.
  for (int frame = 0; frame < 30 && Audio::ChannelsPlaying() > 0; ++frame) SDL_Delay(10);  // its short fade-out
  EXPECT_EQ(Audio::ChannelsPlaying(), 0);

  Audio::Loop kept;
  kept.Play("hum");
  // Closing the device ends the loop behind its handle, which must not act on its old channel once
  // another loop holds it.
  Audio::Close();
  EXPECT_FALSE(kept.playing());
  Audio::Loop next;
  next.Play("hum");  // takes the same channel again
  kept.SetVolume(0);
  kept.Stop();  // a stale handle touches nothing
  EXPECT_TRUE(next.playing());
  EXPECT_EQ(Audio::ChannelsPlaying(), 1);
}

TEST_F(AudioTest, EffectsNeverTakeALoopsChannel) {
  WriteTone(folder / "coin.wav", 5);
  WriteTone(folder / "hum.wav", 2);
  for (int i = 0; i < 40; ++i) Audio::PlaySound("coin");  // more than there are channels
  // The tones last 5 seconds, so those that got a channel are still playing when counted. The loop
  // must add one to that count, not replace an effect.
  const int effects = Audio::ChannelsPlaying();
  Audio::Loop hum;
  hum.Play("hum");
  EXPECT_TRUE(hum.playing());
  EXPECT_EQ(Audio::ChannelsPlaying(), effects + 1) << "the loop cut an effect short";
}

TEST_F(AudioTest, MusicAskedForAgainInTheSameFrameGoesOnAndOtherTracksLeaveIt) {
  WriteTone(folder / "tune.wav", 5);
  Audio::PlayMusic("tune");
  EXPECT_FALSE(Audio::IsOpen()) << "the frame loop starts it";
  Audio::Step(0.016f);
  ASSERT_TRUE(Audio::MusicPlaying());
  EXPECT_EQ(Audio::MusicLevel(), MIX_MAX_VOLUME);

  // One scene ends and the next asks for the same track.
  Audio::StopMusic("tune");
  // The stop and the play fall between two Steps, so the next Step finds the same track wanted as
  // before and starts no fade.
  Audio::PlayMusic("tune");
  Audio::Step(0.016f);
  EXPECT_TRUE(Audio::MusicPlaying());
  EXPECT_FALSE(Audio::MusicFadingOut());

  // A stop names its track, so a scene that ends late cannot silence music that another scene has
  // started.
  Audio::StopMusic("another");
  Audio::Step(0.016f);
  EXPECT_FALSE(Audio::MusicFadingOut());

  Audio::SetMusicVolume(0.25f);
  EXPECT_EQ(Audio::MusicLevel(), MIX_MAX_VOLUME / 4);
  Audio::SetMuted(true);
  EXPECT_EQ(Audio::MusicLevel(), 0);
  Audio::SetMuted(false);

  Audio::StopMusic("tune");
  Audio::Step(0.016f);
  EXPECT_TRUE(Audio::MusicFadingOut());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioTest, AMissingTrackIsLoggedOnceAndTheFramesGoOnQuietly) {
  Audio::PlayMusic("no-such-tune");
  // The later four Steps must not log the track again, or a missing file would fill the log at the
  // frame rate.
  for (int frame = 0; frame < 5; ++frame) Audio::Step(0.016f);
  EXPECT_FALSE(Audio::MusicPlaying());
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
}  // namespace plat

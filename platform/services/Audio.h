#pragma once
// Sound through SDL2_mixer: one-shot effects, looping effects held by their owners, and one
// music track at a time, each asked for by name (assets folder / NAME.wav, read once and kept).
//
//   Audio::PlaySound("coin");             // once, at the effects volume
//   Audio::Loop hum;                      // a member of the component that owns the sound
//   hum.Play("wheel", 0.5f);              // loops until Stop() or until `hum` goes
//   hum.SetVolume(speed / fullSpeed);     // cheap: every frame is fine, the level glides to it
//   Audio::PlayMusic("music");            // fades in; asking again for the same goes on playing
//   Audio::StopMusic("music");            // fades out, if that is the music asked for
//   Audio::SetMuted(true);                // the player's settings: mute, music and effects volume
//   Audio::SetPaused(true);               // the global pause: everything holds where it is
//
// The frame loop calls Audio::Step(unscaledSeconds) once a frame: it glides the loops to their
// volumes and changes the music, so a scene that stops the music and the next scene that
// asks for it again in the same frame keep it going without a break.
//
// The device opens on the first sound, not at start; where there is none (a server,
// SDL_AUDIODRIVER naming a missing driver) one line goes to the log and every call does nothing
// from then on, so sound never stops the game. A missing sound writes one log line per name and
// then stays silent. CI and tests set SDL_AUDIODRIVER=dummy.
#include <cstdint>
#include <string_view>

namespace plat::Audio {

// ---- effects --------------------------------------------------------------------------------

void PlaySound(std::string_view name);

// A looping effect on a channel of its own. Not copyable: the channel is its owner's.
class Loop {
 public:
  Loop() = default;
  ~Loop() { Stop(); }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // Starts `name` from its beginning at `volume` (0-1, under the effects volume); a sound
  // this loop was playing stops.
  void Play(std::string_view name, float volume = 1);
  // The level glides there within a few hundredths of a second, so a jumpy source never clicks.
  void SetVolume(float volume);
  // Fades out in a moment and gives the channel back.
  void Stop();
  bool playing() const;

 private:
  friend int LevelOf(const Loop& loop);
  int slot_ = -1;
  uint32_t ticket_ = 0;  // which taking of the slot is this loop's; a later one (or a closed device) is not
};

// ---- music ----------------------------------------------------------------------------------

// Loops `name` as the music, fading in; the music playing before fades out first.
void PlayMusic(std::string_view name);
// Fades the music out when `name` is the music asked for; another track goes on.
void StopMusic(std::string_view name);

// ---- the player's settings --------------------------------------------------------------------

// Volumes from 0 to 1 (clamped); mute silences everything and keeps the volumes.
void SetMusicVolume(float volume);
float MusicVolume();
void SetEffectsVolume(float volume);
float EffectsVolume();
void SetMuted(bool muted);
bool IsMuted();

// ---- the global pause ---------------------------------------------------------------------------

// All channels and the music; a sound started while paused starts paused and goes on with the rest.
void SetPaused(bool paused);
bool IsPaused();

// ---- the frame loop -----------------------------------------------------------------------------

void Step(float seconds);

// ---- tests ---------------------------------------------------------------------------------------

// Whether the device is open (after a first sound, when there is one).
bool IsOpen();
// Channels holding a sound, how many of them are paused, and how many loop channels are sounding.
int ChannelsPlaying();
int ChannelsPaused();
int LoopChannelsPlaying();
// Whether music is playing (fading in or out counts), whether it is fading out, and the mixer
// volume (0-128) it is given.
bool MusicPlaying();
bool MusicFadingOut();
int MusicLevel();
// The mixer volume (0-128) a loop's channel has now; -1 when the loop is not playing.
int LevelOf(const Loop& loop);
// Stops everything, forgets the loaded sounds and closes the device; the next sound opens it
// again. The pause and the settings stay as they were.
void Close();

}  // namespace plat::Audio

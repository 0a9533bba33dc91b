#pragma once
// Sound effects through SDL2_mixer. The device opens on the first sound, not at start; where
// there is none (a server, SDL_AUDIODRIVER naming a missing driver) one line goes to the log
// and every call does nothing from then on, so sound never stops the game.
//
//   Audio::PlaySound("coin");   // assets folder / "coin.wav", read once and kept
//   Audio::SetPaused(true);     // every sound and the music hold where they are
//
// A sound that is missing writes one log line per name and then stays silent. A sound played
// while paused starts paused and goes on with the rest. CI and tests set SDL_AUDIODRIVER=dummy.
#include <string_view>

namespace plat::Audio {

void PlaySound(std::string_view name);

// The global pause: all channels and the music.
void SetPaused(bool paused);
bool IsPaused();

// ---- tests ---------------------------------------------------------------------------------------

// Whether the device is open (after a first sound, when there is one).
bool IsOpen();
// Channels holding a sound, and how many of them are paused.
int ChannelsPlaying();
int ChannelsPaused();
// Stops everything, forgets the loaded sounds and closes the device; the next sound opens it
// again. The pause stays as it was.
void Close();

}  // namespace plat::Audio

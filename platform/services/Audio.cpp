#include "platform/services/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Assets.h"

namespace plat::Audio {

namespace {

enum class Device { Closed, Open, Missing };

// The first channels belong to loops, so a burst of one-shot sounds never takes one.
constexpr int kLoopChannels = 8;
constexpr int kChannels = 24;
constexpr float kRiseSeconds = 0.04f;  // how fast a loop's level glides up
constexpr float kFallSeconds = 0.15f;  // and down
constexpr int kLoopStopMs = 120;
constexpr int kMusicFadeInMs = 1500;
constexpr int kMusicFadeOutMs = 700;

struct LoopSlot {
  bool taken = false;
  uint32_t ticket = 0;
  float target = 0;  // the owner's volume
  float level = 0;   // where the glide is
  int applied = -1;  // the mixer volume last given to the channel
};

struct Music {
  std::string wanted;                                     // asked for; empty: none
  std::string current;                                    // the track started last and not yet told to fade out
  bool started = false;                                   // a track was started and may still be sounding
  std::map<std::string, Mix_Music*, std::less<>> tracks;  // null: missing, already logged
};

struct State;
void Release(State& s);

// Torn down with the engine context: the sounds freed and the device closed, so the next
// context opens it afresh.
struct State {
  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() { Release(*this); }
  Device device = Device::Closed;
  bool paused = false;
  bool muted = false;
  float musicVolume = 1;
  float effectsVolume = 1;
  uint32_t nextTicket = 1;
  std::array<LoopSlot, kLoopChannels> loops;
  Music music;
  std::map<std::string, Mix_Chunk*, std::less<>> sounds;  // null: missing, already logged
};

State& S() { return EngineContext::Current().Slot<State>(); }

int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int EffectsLevel() { return S().muted ? 0 : MixerVolume(S().effectsVolume); }
int LoopLevel(const LoopSlot& slot) { return S().muted ? 0 : MixerVolume(slot.level * S().effectsVolume); }
int MusicMixerLevel() { return S().muted ? 0 : MixerVolume(S().musicVolume); }

// The settings reach the mixer here: every one-shot channel, every loop, the music.
void ApplyVolumes() {
  State& s = S();
  if (s.device != Device::Open) return;
  for (int channel = kLoopChannels; channel < kChannels; ++channel) Mix_Volume(channel, EffectsLevel());
  for (int i = 0; i < kLoopChannels; ++i) {
    LoopSlot& slot = s.loops[size_t(i)];
    if (!slot.taken) continue;
    slot.applied = LoopLevel(slot);
    Mix_Volume(i, slot.applied);
  }
  Mix_VolumeMusic(MusicMixerLevel());
}

bool Open() {
  State& s = S();
  if (s.device != Device::Closed) return s.device == Device::Open;
  const bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!ready || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() + ")");
    if (ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = Device::Missing;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kLoopChannels);
  s.device = Device::Open;
  ApplyVolumes();
  return true;
}

bool PlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string PathOf(std::string_view name) { return (Assets::Directory() / (std::string(name) + ".wav")).string(); }

// Looks a sound or a track up by name, loading it the first time; a failure is logged once.
template <class T, class Load>
T* Cached(std::map<std::string, T*, std::less<>>& cache, std::string_view name, const char* what, Load load) {
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  T* loaded = nullptr;
  if (!PlainName(name)) {
    Debug::LogWarning(std::string(what) + " name '" + std::string(name) + "' is not a plain name");
  } else {
    const std::string path = PathOf(name);
    loaded = load(path.c_str());
    if (!loaded)
      Debug::LogWarning(std::string(what) + " '" + std::string(name) + "' cannot be loaded from " + path + ": " + Mix_GetError());
  }
  cache.emplace(std::string(name), loaded);
  return loaded;
}

Mix_Chunk* Sound(std::string_view name) {
  return Cached(S().sounds, name, "Sound", [](const char* path) { return Mix_LoadWAV(path); });
}
Mix_Music* Track(std::string_view name) {
  return Cached(S().music.tracks, name, "Music", [](const char* path) { return Mix_LoadMUS(path); });
}

LoopSlot* SlotOf(int slot, uint32_t ticket) {
  if (slot < 0 || slot >= kLoopChannels) return nullptr;
  LoopSlot& s = S().loops[size_t(slot)];
  return s.taken && s.ticket == ticket ? &s : nullptr;
}

// Gives a loop's level a frame's worth of glide towards its owner's volume.
void Glide(LoopSlot& slot, float seconds) {
  const float gap = slot.target - slot.level;
  const float most = seconds / (gap > 0 ? kRiseSeconds : kFallSeconds);
  slot.level += std::clamp(gap, -most, most);
}

// Changes the music once the track before has faded out.
void StepMusic() {
  Music& m = S().music;
  if (m.started && !Mix_PlayingMusic()) m.started = false;  // it has faded out
  if (m.current == m.wanted) return;
  if (m.started) {
    if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(kMusicFadeOutMs);
    m.current.clear();
    return;  // the next track starts when this one is gone
  }
  m.current = m.wanted;
  if (m.current.empty()) return;
  Mix_Music* const track = Track(m.current);
  if (!track || Mix_FadeInMusic(track, -1, kMusicFadeInMs) != 0) return;
  m.started = true;
  Mix_VolumeMusic(MusicMixerLevel());
  if (S().paused) Mix_PauseMusic();
}

}  // namespace

// ---- effects --------------------------------------------------------------------------------

void PlaySound(std::string_view name) {
  if (!Open() || EffectsLevel() == 0) return;
  Mix_Chunk* const chunk = Sound(name);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0 && S().paused) Mix_Pause(channel);  // it joins the paused ones
}

void Loop::Play(std::string_view name, float volume) {
  Stop();
  if (!Open()) return;
  Mix_Chunk* const chunk = Sound(name);
  if (!chunk) return;
  State& s = S();
  const auto free = std::find_if(s.loops.begin(), s.loops.end(), [](const LoopSlot& slot) { return !slot.taken; });
  if (free == s.loops.end()) {
    Debug::LogWarning("No channel is free for the loop '" + std::string(name) + "'");
    return;
  }
  const int channel = int(free - s.loops.begin());
  *free = LoopSlot{true, s.nextTicket++, std::clamp(volume, 0.0f, 1.0f), std::clamp(volume, 0.0f, 1.0f), -1};
  free->applied = LoopLevel(*free);
  Mix_Volume(channel, free->applied);  // before it sounds, so it starts at its level
  if (Mix_PlayChannel(channel, chunk, -1) < 0) {
    free->taken = false;
    return;
  }
  Mix_Volume(channel, free->applied);  // again: a fade-out that had the channel may have lowered it
  if (s.paused) Mix_Pause(channel);
  slot_ = channel;
  ticket_ = free->ticket;
}

void Loop::SetVolume(float volume) {
  if (LoopSlot* slot = SlotOf(slot_, ticket_)) slot->target = std::clamp(volume, 0.0f, 1.0f);
}

void Loop::Stop() {
  LoopSlot* const slot = SlotOf(slot_, ticket_);
  slot_ = -1;
  if (!slot) return;
  slot->taken = false;
  if (S().device != Device::Open) return;
  const int channel = int(slot - S().loops.data());
  // The mixer fades only a channel it can hear: a silent one would go on for ever.
  if (Mix_Volume(channel, -1) > 0) Mix_FadeOutChannel(channel, kLoopStopMs);
  else Mix_HaltChannel(channel);
}

bool Loop::playing() const { return SlotOf(slot_, ticket_) != nullptr; }

// ---- music ----------------------------------------------------------------------------------

void PlayMusic(std::string_view name) {
  Music& m = S().music;
  if (m.wanted != name) m.wanted = name;
}

void StopMusic(std::string_view name) {
  Music& m = S().music;
  if (m.wanted == name) m.wanted.clear();
}

// ---- the player's settings --------------------------------------------------------------------

void SetMusicVolume(float volume) {
  S().musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}
float MusicVolume() { return S().musicVolume; }

void SetEffectsVolume(float volume) {
  S().effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}
float EffectsVolume() { return S().effectsVolume; }

void SetMuted(bool muted) {
  S().muted = muted;
  ApplyVolumes();
}
bool IsMuted() { return S().muted; }

// ---- the global pause ---------------------------------------------------------------------------

void SetPaused(bool paused) {
  State& s = S();
  s.paused = paused;
  if (s.device != Device::Open) return;  // a device opened later starts with the flag
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

bool IsPaused() { return S().paused; }

// ---- the frame loop -----------------------------------------------------------------------------

void Step(float seconds) {
  State& s = S();
  if (s.device == Device::Missing) return;
  if (s.device == Device::Closed) {
    if (s.music.wanted.empty()) return;  // nothing asks for the device yet
    if (!Open()) return;
  }
  for (int i = 0; i < kLoopChannels; ++i) {
    LoopSlot& slot = s.loops[size_t(i)];
    if (!slot.taken) continue;
    Glide(slot, seconds);
    const int level = LoopLevel(slot);
    if (level == slot.applied) continue;
    slot.applied = level;
    Mix_Volume(i, level);
  }
  StepMusic();
}

// ---- tests ---------------------------------------------------------------------------------------

bool IsOpen() { return S().device == Device::Open; }
int ChannelsPlaying() { return IsOpen() ? Mix_Playing(-1) : 0; }
int ChannelsPaused() { return IsOpen() ? Mix_Paused(-1) : 0; }
int LoopChannelsPlaying() {
  int sounding = 0;
  for (int channel = 0; IsOpen() && channel < kLoopChannels; ++channel) sounding += Mix_Playing(channel);
  return sounding;
}
bool MusicPlaying() { return IsOpen() && Mix_PlayingMusic(); }
bool MusicFadingOut() { return IsOpen() && Mix_FadingMusic() == MIX_FADING_OUT; }
int MusicLevel() { return IsOpen() ? Mix_VolumeMusic(-1) : 0; }

int LevelOf(const Loop& loop) {
  const LoopSlot* const slot = SlotOf(loop.slot_, loop.ticket_);
  return slot && IsOpen() ? Mix_Volume(loop.slot_, -1) : -1;
}

void Close() { Release(S()); }

namespace {
void Release(State& s) {
  if (s.device == Device::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [name, chunk] : s.sounds) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  s.sounds.clear();
  for (auto& [name, track] : s.music.tracks) {
    if (track) Mix_FreeMusic(track);
  }
  s.music = Music{};
  s.loops = {};  // every loop held anywhere now reads as stopped
  if (s.device == Device::Open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.device = Device::Closed;
}
}  // namespace

}  // namespace plat::Audio

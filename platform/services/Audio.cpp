#include "platform/services/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/render/Assets.h"

namespace plat::Audio {

namespace {

enum class Device { Closed, Open, Missing };

struct State {
  Device device = Device::Closed;
  bool paused = false;
  std::map<std::string, Mix_Chunk*, std::less<>> sounds;  // null: missing, already logged
};

// Never destroyed, so the loaded sounds are still held (not leaked) when the program ends.
State& S() {
  static State& state = *new State;
  return state;
}

constexpr int kChannels = 16;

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
  s.device = Device::Open;
  return true;
}

bool PlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

Mix_Chunk* Sound(std::string_view name) {
  State& s = S();
  if (const auto it = s.sounds.find(name); it != s.sounds.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!PlainName(name)) {
    Debug::LogWarning("Sound name '" + std::string(name) + "' is not a plain name");
  } else {
    const std::string path = (Assets::Directory() / (std::string(name) + ".wav")).string();
    chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Debug::LogWarning("Sound '" + std::string(name) + "' cannot be loaded from " + path + ": " + Mix_GetError());
  }
  s.sounds.emplace(std::string(name), chunk);
  return chunk;
}

}  // namespace

void PlaySound(std::string_view name) {
  if (!Open()) return;
  Mix_Chunk* const chunk = Sound(name);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel >= 0 && S().paused) Mix_Pause(channel);  // it joins the paused ones
}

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

bool IsOpen() { return S().device == Device::Open; }
int ChannelsPlaying() { return IsOpen() ? Mix_Playing(-1) : 0; }
int ChannelsPaused() { return IsOpen() ? Mix_Paused(-1) : 0; }

void Close() {
  State& s = S();
  if (s.device == Device::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  for (auto& [name, chunk] : s.sounds) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  s.sounds.clear();
  if (s.device == Device::Open) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.device = Device::Closed;
}

}  // namespace plat::Audio

/*
 * Turns enabling and disabling into Audio calls; disabling stops the held loop whatever the mode,
 * while one-shots play on.
 */
#include "platform/services/AudioSource.h"

namespace plat {

void AudioSource::OnEnable() {
  switch (mode) {
    case Mode::Once: Audio::PlaySound(clip); break;
    case Mode::Loop: loop_.Play(clip, volume); break;
    case Mode::Music: Audio::PlayMusic(clip); break;
  }
}

void AudioSource::OnDisable() {
  loop_.Stop();
  if (mode == Mode::Music) Audio::StopMusic(clip);
}

}  // namespace plat

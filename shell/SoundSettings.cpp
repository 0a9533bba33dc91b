/*
 * Carries the sound settings between the preferences store, which holds whole percents, and the
 * audio, which takes 0 to 1. Awake loads them through Apply. SetMuted writes both sides at once,
 * while StoreVolumes copies the audio's current volumes back when asked.
 */
#include "shell/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/services/Audio.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"

namespace Cobalune::Pottery {

namespace Preferences = plat::Preferences;

plat::Ref<SoundSettings> SoundSettings::instance;

namespace {

// Clamped before dividing: a stored 150 gives 1.0 and a stored -5 gives 0.
float StoredVolume(const char* key, int fallback) { return float(std::clamp(Preferences::GetInt(key, fallback), 0, 100)) / 100; }

void StorePercent(const char* key, int fallback, float volume) {
  const int percent = int(std::lround(volume * 100));
  // The fallback stands in for an absent key, so music still at its default of 60 is not written.
  if (Preferences::GetInt(key, fallback) != percent) Preferences::SetInt(key, percent);
}

// Typing an "m" into a name is not a press of the mute key.
bool TextFieldHasTheKeys() {
  // This covers the immediate-mode GUI; the event system's selection below covers the InputField
  // components.
  if (plat::gui::GUI::KeyboardControl() != 0) return true;
  const plat::ui::EventSystem* events = plat::ui::EventSystem::current();
  const auto* field = events ? dynamic_cast<const plat::ui::InputField*>(events->selected()) : nullptr;
  return field && field->isFocused();
}

}  // namespace

void SoundSettings::Apply() {
  plat::Audio::SetMusicVolume(StoredVolume(kMusicVolumeKey, kDefaultMusicVolume));
  plat::Audio::SetEffectsVolume(StoredVolume(kEffectsVolumeKey, kDefaultEffectsVolume));
  plat::Audio::SetMuted(Preferences::GetInt(kMutedKey, 0) != 0);
}

void SoundSettings::SetMuted(bool muted) {
  plat::Audio::SetMuted(muted);
  Preferences::SetInt(kMutedKey, muted ? 1 : 0);
}

void SoundSettings::StoreVolumes() {
  StorePercent(kMusicVolumeKey, kDefaultMusicVolume, plat::Audio::MusicVolume());
  StorePercent(kEffectsVolumeKey, kDefaultEffectsVolume, plat::Audio::EffectsVolume());
}

void SoundSettings::Awake() {
  instance = this;
  Apply();
}

void SoundSettings::Update() {
  // Goes through SetMuted so that the key's change is stored as well as heard.
  if (plat::Input::GetKeyDown(plat::KeyCode::M) && !TextFieldHasTheKeys()) SetMuted(!plat::Audio::IsMuted());
}

}  // namespace Cobalune::Pottery

/*
 * Shows the audio's volumes and mute state and passes the player's changes back to it. The slider
 * callbacks change the audio at once but only mark the volumes as unstored; Update or OnDisable
 * later has SoundSettings store them. Muting skips that wait and is stored immediately.
 */
#include "shell/SettingsPanel.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/services/Audio.h"
#include "shell/SoundSettings.h"

namespace Cobalune::Pottery {

namespace {

constexpr plat::Color kSoundOn{0.80f, 0.45f, 0.25f, 1};
constexpr plat::Color kSoundOff{0.55f, 0.45f, 0.38f, 1};

// Rounded because ShowPercent cuts to a whole number: a product of 59.99 must read 60%, not 59%.
float Percent(float volume) { return std::round(volume * 100); }

void ShowPercent(const plat::Ref<plat::ui::Text>& text, float percent) { text->SetText(std::to_string(int(percent)) + "%"); }

void ShowVolume(const plat::Ref<plat::ui::Slider>& slider, const plat::Ref<plat::ui::Text>& text, float volume) {
  // Set without notifying, since onValueChanged would run MusicChanged or EffectsChanged and mark
  // a volume unstored just because the panel opened.
  slider->SetValueWithoutNotify(Percent(volume));
  ShowPercent(text, Percent(volume));
}

}  // namespace

void SettingsPanel::ListWiring(plat::Wiring& w) const {
  w.Need({{"music", music},
          {"effects", effects},
          {"musicValue", musicValue},
          {"effectsValue", effectsValue},
          {"muteLabel", muteLabel},
          {"muteBackground", muteBackground}});
}

void SettingsPanel::OnEnable() {
  ShowVolume(music, musicValue, plat::Audio::MusicVolume());
  ShowVolume(effects, effectsValue, plat::Audio::EffectsVolume());
  ShowMute();
}

void SettingsPanel::MusicChanged(float percent) {
  // The slider counts 0-100 and the audio 0-1, so 40 becomes 0.4.
  plat::Audio::SetMusicVolume(percent / 100);
  ShowPercent(musicValue, percent);
  unstored_ = true;
}

void SettingsPanel::EffectsChanged(float percent) {
  plat::Audio::SetEffectsVolume(percent / 100);
  ShowPercent(effectsValue, percent);
  unstored_ = true;
}

void SettingsPanel::ToggleMute() {
  SoundSettings::SetMuted(!plat::Audio::IsMuted());
  ShowMute();
}

void SettingsPanel::ShowMute() {
  // Remembered so that Update can tell when the mute was changed elsewhere.
  shownMuted_ = plat::Audio::IsMuted();
  muteLabel->SetText(shownMuted_ ? "Sound off" : "Sound on");
  if (muteIcon) muteIcon->sprite = shownMuted_ ? mutedIcon : soundIcon;  // none when the icons' art is missing
  muteBackground->color = shownMuted_ ? kSoundOff : kSoundOn;
}

// A drag writes once, when it ends, not at every step of the slider.
void SettingsPanel::StoreWhenDone() {
  if (!unstored_) return;
  SoundSettings::StoreVolumes();
  unstored_ = false;
}

void SettingsPanel::Update() {
  if (!plat::Input::GetMouseButton(0)) StoreWhenDone();
  if (plat::Audio::IsMuted() != shownMuted_) ShowMute();  // the M key
}

// A panel closed in mid-drag gets no further Update, so the pending change is stored here.
void SettingsPanel::OnDisable() { StoreWhenDone(); }

}  // namespace Cobalune::Pottery

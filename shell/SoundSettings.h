#pragma once
// The player's sound settings, kept in the preferences store under keys of the game's own:
// "MusicVolume" and "EffectsVolume" (whole percents, 0-100) and "SoundMuted" (0 or 1). The
// object made with the first scene and kept across scenes hands them to the audio, and makes
// the M key mute and unmute in every scene (except while a text field takes the keys).
//
//   SoundSettings::SetMuted(!plat::Audio::IsMuted());    // heard at once, and stored
//   plat::Audio::SetMusicVolume(0.4f);                   // a slider: heard at once...
//   SoundSettings::StoreVolumes();                       // ...and stored when the drag ends
#include "platform/engine/Component.h"

namespace Cobalune::Pottery {

class SoundSettings : public plat::Component {
 public:
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  static constexpr const char* kEffectsVolumeKey = "EffectsVolume";
  static constexpr const char* kMutedKey = "SoundMuted";
  static constexpr int kDefaultMusicVolume = 60;
  static constexpr int kDefaultEffectsVolume = 80;

  static plat::Ref<SoundSettings> instance;

  // The stored settings to the audio (a stored volume outside 0-100 is held to it).
  static void Apply();
  static void SetMuted(bool muted);
  // The audio's volumes to the store, each only when it differs from what is kept.
  static void StoreVolumes();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Cobalune::Pottery

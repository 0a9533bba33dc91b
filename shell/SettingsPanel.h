#pragma once
// The settings panel: music and effects volume on two sliders (0-100), heard as they move
// and stored when the drag ends, and a button that mutes and unmutes all sound. It shows the
// settings as they are whenever it opens, and follows the M key while open.
//
//   panel.music = &musicSlider;  musicSlider.onValueChanged.Add(&panel, &SettingsPanel::MusicChanged);
//   muteButton.onClick.Add(&panel, &SettingsPanel::ToggleMute);
#include "platform/engine/Component.h"
#include "platform/engine/Wiring.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Cobalune::Pottery {

class SettingsPanel : public plat::Component, public plat::Wired {
 public:
  // Configured per scene, every one but muteIcon (a button whose icon art is missing has none).
  plat::Ref<plat::ui::Slider> music, effects;
  plat::Ref<plat::ui::Text> musicValue, effectsValue;  // "60%"
  plat::Ref<plat::ui::Text> muteLabel;
  plat::Ref<plat::ui::Image> muteIcon, muteBackground;
  plat::Sprite soundIcon, mutedIcon;

  void MusicChanged(float percent);
  void EffectsChanged(float percent);
  void ToggleMute();
  void Open() { gameObject().SetActive(true); }
  void Close() { gameObject().SetActive(false); }

  void ListWiring(plat::Wiring& w) const override;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowMute();
  void StoreWhenDone();

  bool shownMuted_ = false;
  bool unstored_ = false;  // a volume changed and is not in the store yet
};

}  // namespace Cobalune::Pottery

// The settings panel of the main menu: music and effects volume, and mute, over a dimmed screen
// like the menu's other panels.
#include "game/SceneKit.h"
#include "shell/SettingsPanel.h"

namespace Cobalune::Pottery::Scenes {

using namespace plat;
using namespace plat::ui;

namespace {

// The parts of a row that change at run time; AddSettings hands them to the SettingsPanel
// component.
struct VolumeRow {
  Slider* slider;
  Text* value;
};

// "Music  ----o----  60%": a label, a slider of whole percents and the percent it is at.
VolumeRow AddVolumeRow(GameObject& box, const std::string& label, float top) {
  // The row stretches with the box and is 120 units narrower, so in a box of 880 it is 760 wide
  // with 60 spare on each side. The slider takes what the label and the value leave: 760 - 240 -
  // 140 = 380.
  RectTransform& row = CreateElement(box, label + " Row");
  row.anchorMin = {0, 1};
  row.anchorMax = {1, 1};
  row.pivot = {0.5f, 1};
  row.anchoredPosition = {0, -top};
  row.sizeDelta = {-120, 110};
  Text& name = CreateText(row.gameObject(), label + " Label", label, 48, TextAnchor::MiddleLeft);
  name.fontStyle = Font::Style::Bold;
  name.GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {230, 100});
  Slider& slider = CreateSlider(row.gameObject(), label + " Volume", 0, 100, true);
  slider.GetComponent<RectTransform>()->Fill(240, 0, 140, 0);
  // The text starts empty because the percent shown belongs to SettingsPanel, which receives this
  // element as musicValue or effectsValue.
  Text& value = CreateText(row.gameObject(), label + " Value", "", 44, TextAnchor::MiddleRight);
  value.GetComponent<RectTransform>()->Place({1, 0.5f}, {0, 0}, {120, 100});
  return {&slider, &value};
}

}  // namespace

// Builds the opening button and the hidden panel, then joins them through one SettingsPanel
// component on the dimmed screen. The button belongs to buttonArea and not to the panel, so it
// stays visible while the panel is hidden.
void AddSettings(GameObject& buttonArea, GameObject& canvas) {
  // The button first, so the panel's dimmed screen lies over it.
  Button& open = RoundButton(buttonArea, "Settings Button", "icon_settings", {1, 1}, {-30, -30}, 120);

  Image& dim = CreateImage(canvas, "Settings Panel", {0, 0, 0, 0.6f});
  dim.GetComponent<RectTransform>()->Fill();
  constexpr float kBoxHeight = 900, kMargin = 40;
  GameObject& room = SafeArea(dim.gameObject(), "Room", BannerSafeArea::Part::Middle, kBoxHeight + 2 * kMargin);
  Image& box = CreatePanel(room, "Box");
  box.color.a = 1;
  box.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {880, kBoxHeight});
  GameObject& inside = box.gameObject();

  Text& title = CreateText(inside, "Title", "Settings", 72);
  title.fontStyle = Font::Style::Bold;
  title.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -45}, {800, 100});
  // Rows are placed by their distance from the box's top and are 110 high: the first spans 190 to
  // 300, the second 320 to 430, and the mute button starts at 475. Another row means moving what
  // follows and raising kBoxHeight.
  const VolumeRow music = AddVolumeRow(inside, "Music", 190);
  const VolumeRow effects = AddVolumeRow(inside, "Effects", 320);

  Button& mute = IconButton(inside, "Mute Button", "Sound on", "icon_sound", {0.5f, 1}, {0, -475}, {700, 140});
  Text& hint = CreateText(inside, "Mute Hint", "M mutes and unmutes anywhere", 36);
  hint.color = Style::current().placeholder;
  hint.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -635}, {800, 56});
  Button& done = CreateButton(inside, "Settings Done", "Done");
  done.GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 45}, {340, 120});

  // The component sits on the same object that is hidden and shown, and gets the controls as
  // pointers, so they must be created before this call.
  SettingsPanel& panel = dim.gameObject().AddComponent<SettingsPanel>([&](SettingsPanel& p) {
    p.music = music.slider;
    p.effects = effects.slider;
    p.musicValue = music.value;
    p.effectsValue = effects.value;
    p.muteLabel = mute.gameObject().GetComponentInChildren<Text>();
    // IconButton adds the "Icon" child only when its sprite loaded, so the lookup can find nothing
    // and muteIcon is then null.
    Transform* icon = mute.transform().Find("Icon");
    p.muteIcon = icon ? icon->gameObject().GetComponent<Image>() : nullptr;
    p.muteBackground = mute.GetComponent<Image>();
    p.soundIcon = IconSprite("icon_sound");
    p.mutedIcon = IconSprite("icon_muted");
  });
  // The handlers are bound after the component has its controls, so no event can reach it half
  // filled in.
  music.slider->onValueChanged.Add(&panel, &SettingsPanel::MusicChanged);
  effects.slider->onValueChanged.Add(&panel, &SettingsPanel::EffectsChanged);
  mute.onClick.Add(&panel, &SettingsPanel::ToggleMute);
  done.onClick.Add(&panel, &SettingsPanel::Close);
  open.onClick.Add(&panel, &SettingsPanel::Open);
  // The panel starts closed, and the settings button's Open handler is the way in.
  dim.gameObject().SetActive(false);
}

}  // namespace Cobalune::Pottery::Scenes

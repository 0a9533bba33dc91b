// The player's sound settings: in force from the first scene, the M key in every scene, and the
// menu's settings panel, all kept in the preferences store.
#include "shell/SoundSettings.h"

#include <gtest/gtest.h>

#include "platform/storage/Preferences.h"
#include "shell/SettingsPanel.h"
#include "tests/game/SoundScenes.h"

using namespace plat;
using namespace Cobalune::Pottery;

namespace {

struct SoundSettingsTest : soundtest::SoundScenes {
  // The menu with its consent given, as on every visit after the first.
  void Menu() {
    // With both consents stored, no consent panel comes up over the menu while the settings are
    // tested.
    Preferences::SetInt("privacy", 1);
    Preferences::SetInt("PrivacyPolicy", 1);
    Load(Scenes::kMainMenu);
  }
};

TEST_F(SoundSettingsTest, TheStoredSettingsAreInForceFromTheFirstSceneHeldTo0To100) {
  struct Case {
    int music, effects, muted;
    float heardMusic, heardEffects;
  };
  // The stored values are percentages: 30 is heard as 0.3. Out-of-range values are held to the
  // ends, so 250 plays as 1 and -5 as 0.
  for (const Case& c : {Case{30, 45, 1, 0.3f, 0.45f}, Case{250, -5, 0, 1, 0}}) {
    Preferences::SetInt(SoundSettings::kMusicVolumeKey, c.music);
    Preferences::SetInt(SoundSettings::kEffectsVolumeKey, c.effects);
    Preferences::SetInt(SoundSettings::kMutedKey, c.muted);
    // The preferences must be written before this world loads its first scene, since that start is
    // what puts them in force.
    World start;  // a new start of the game
    Scenes::RegisterAll(start);
    ASSERT_TRUE(start.LoadSceneNow(Scenes::kSplash));
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), c.heardMusic) << c.music;
    EXPECT_FLOAT_EQ(Audio::EffectsVolume(), c.heardEffects) << c.effects;
    EXPECT_EQ(Audio::IsMuted(), c.muted == 1);
  }
}

TEST_F(SoundSettingsTest, NothingStoredMeansTheDefaults) {
  Load(Scenes::kSplash);
  EXPECT_FLOAT_EQ(Audio::MusicVolume(), SoundSettings::kDefaultMusicVolume / 100.0f);
  EXPECT_FLOAT_EQ(Audio::EffectsVolume(), SoundSettings::kDefaultEffectsVolume / 100.0f);
  EXPECT_FALSE(Audio::IsMuted());
}

TEST_F(SoundSettingsTest, MMutesAndUnmutesInEverySceneButNotWhileANameIsTyped) {
  Load(Scenes::kMaking);
  Strike(KeyCode::M);
  EXPECT_TRUE(Audio::IsMuted());
  // The fallback is the opposite of the expected value, here and after unmuting, so a key that was
  // not written fails the check.
  EXPECT_EQ(Preferences::GetInt(SoundSettings::kMutedKey, 0), 1);
  ASSERT_TRUE(world.LoadSceneNow(Scenes::kPotEditor));  // the setting goes along
  Frames(1);
  EXPECT_TRUE(Audio::IsMuted());
  Strike(KeyCode::M);
  EXPECT_FALSE(Audio::IsMuted());
  EXPECT_EQ(Preferences::GetInt(SoundSettings::kMutedKey, 1), 0);

  Press("Shapes Button");
  Get<ui::InputField>("Name").ActivateInputField();
  // Typed text and the key press are separate inputs, and a real keystroke brings both: the field
  // must take the letter while the mute key is ignored.
  Input::State().AddTypedText("m");
  Strike(KeyCode::M);
  EXPECT_FALSE(Audio::IsMuted()) << "an m typed into the name";
  EXPECT_EQ(Get<ui::InputField>("Name").text(), "m");
}

TEST_F(SoundSettingsTest, ThePanelShowsTheSettingsPlaysThemAtOnceAndStoresADragWhenItEnds) {
  Menu();
  EXPECT_EQ(world.Find("Settings Panel"), nullptr);
  Press("Settings Button");
  ASSERT_NE(world.Find("Settings Panel"), nullptr);
  ui::Slider& music = Get<ui::Slider>("Music Volume");
  EXPECT_FLOAT_EQ(music.value(), float(SoundSettings::kDefaultMusicVolume));
  // The text is spelled out, so changing kDefaultMusicVolume means changing this line too.
  EXPECT_EQ(Get<ui::Text>("Music Value").text(), "60%");

  // The held button is what makes the change a drag: the volume follows at once, but the
  // preference is written only after the release.
  Input::State().SetButton(0, true);  // a drag on the slider
  music.SetValue(25);
  Frames(1);
  EXPECT_FLOAT_EQ(Audio::MusicVolume(), 0.25f) << "heard while dragging";
  EXPECT_EQ(Get<ui::Text>("Music Value").text(), "25%");
  EXPECT_FALSE(Preferences::HasKey(SoundSettings::kMusicVolumeKey)) << "no write at every step of a drag";
  Input::State().SetButton(0, false);
  Frames(1);
  // The fallback of -1 lies outside 0 to 100, so it can't be mistaken for a stored volume.
  EXPECT_EQ(Preferences::GetInt(SoundSettings::kMusicVolumeKey, -1), 25);

  // No button is held and no frame is stepped before Done is pressed, so the new value has to
  // survive the panel closing.
  Get<ui::Slider>("Effects Volume").SetValue(40);
  Press("Settings Done");  // closing stores too
  EXPECT_EQ(world.Find("Settings Panel"), nullptr);
  EXPECT_EQ(Preferences::GetInt(SoundSettings::kEffectsVolumeKey, -1), 40);
  EXPECT_FLOAT_EQ(Audio::EffectsVolume(), 0.4f);
}

TEST_F(SoundSettingsTest, ThePanelsMuteButtonAndTheMKeyAgree) {
  Menu();
  Press("Settings Button");
  // The same label is read throughout while the panel stays open, so its last check proves that a
  // change made by the key reaches a panel already on screen.
  ui::Text& label = *Get<ui::Button>("Mute Button").gameObject().GetComponentInChildren<ui::Text>();
  EXPECT_EQ(label.text(), "Sound on");
  Press("Mute Button");
  EXPECT_TRUE(Audio::IsMuted());
  EXPECT_EQ(Preferences::GetInt(SoundSettings::kMutedKey, 0), 1);
  EXPECT_EQ(label.text(), "Sound off");
  Strike(KeyCode::M);
  EXPECT_FALSE(Audio::IsMuted());
  EXPECT_EQ(label.text(), "Sound on") << "the panel follows the key";
}

}  // namespace

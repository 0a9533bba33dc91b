#pragma once
// The game's scenes with their sound: the advertising tests' set-up (scripted kits, so no test
// ad takes the screen), the generated sounds, a 540 x 960 screen, and the audio's settings put
// back afterwards. Frames step the audio as the frame loop does.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/Scenes.h"
#include "platform/input/Input.h"
#include "platform/render/Assets.h"
#include "platform/services/Audio.h"
#include "platform/ui/Builders.h"
#include "tests/ads/AdsTest.h"

namespace soundtest {

inline void ResetAudio() {
  plat::Audio::Close();
  plat::Audio::SetPaused(false);
  plat::Audio::SetMuted(false);
  plat::Audio::SetMusicVolume(1);
  plat::Audio::SetEffectsVolume(1);
}

struct SoundScenes : adstest::AdsFixture {
  std::filesystem::path previousAssets = plat::Assets::Directory();

  void SetUp() override {
    AdsFixture::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a direct run may not
    plat::Assets::SetDirectory(POTTERY_ASSETS);
    plat::Input::State() = {};
    plat::Input::State().screen = {540, 960};
    ResetAudio();
    Cobalune::Pottery::Scenes::RegisterAll(world);
  }
  void TearDown() override {
    ResetAudio();
    plat::Input::State() = {};
    plat::Assets::SetDirectory(previousAssets);
    AdsFixture::TearDown();
  }

  void Load(const char* scene) {
    ASSERT_TRUE(world.LoadSceneNow(scene));
    Frames(1);
  }
  void Frames(int n, float seconds = 1.0f / 60) {
    for (int i = 0; i < n; ++i) {
      world.StepFrame(seconds);
      plat::Audio::Step(seconds);
    }
  }
  template <class T>
  T& Get(std::string_view name) {
    plat::GameObject* object = world.Find(name);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error(std::string(name) + " is not on screen");
    return *component;
  }
  void Press(std::string_view button) {
    plat::ui::Click(Get<plat::ui::Button>(button));
    Frames(1);
  }
  // Down in one frame, up in the next, as a key is struck.
  void Strike(plat::KeyCode key) {
    plat::Input::State().SetKey(key, true);
    Frames(1);
    plat::Input::State().SetKey(key, false);
    Frames(1);
  }
};

}  // namespace soundtest

#pragma once
// Shared set-up for the shell's tests: a fresh data folder and preferences, quiet ad kits,
// recorded addresses, and the back key pressed and released as a player does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/App.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/ads/ScriptedKits.h"
#include "tests/TempDataFolder.h"

namespace shelltest {

struct ShellFixture : ::testing::Test {
  TempDataFolder folder;
  plat::ads::ScriptedKits kits = plat::ads::ScriptedKits::Install();
  // One world per start, the way the game starts again with its preferences kept.
  std::unique_ptr<plat::World> world = std::make_unique<plat::World>();

  void SetUp() override {
    plat::Debug::SetEcho(false);
    plat::Url::ClearRecorded();
    plat::App::ClearQuit();
  }
  void TearDown() override {
    plat::App::ClearQuit();
    plat::Url::ClearRecorded();
    plat::Debug::SetEcho(true);
  }
  void Restart() {
    world.reset();
    world = std::make_unique<plat::World>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->StepFrame(1.0f / 60);
  }
  // The key goes down in one frame and up in the next; the back key acts on the release.
  void Back() {
    plat::Input::State().SetKey(plat::KeyCode::Escape, true);
    Frames(1);
    plat::Input::State().SetKey(plat::KeyCode::Escape, false);
    Frames(1);
  }
  // A hidden panel, as a scene starts it.
  plat::GameObject& Panel(const std::string& name) {
    plat::GameObject& panel = world->CreateGameObject(name);
    panel.SetActive(false);
    return panel;
  }
  static std::vector<std::string> Opened() { return plat::Url::Recorded(); }
};

}  // namespace shelltest

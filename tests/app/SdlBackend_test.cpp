// The window's own keys: F11 and Alt+Enter switch full screen and never reach the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/Backend.h"
#include "tests/render/OffscreenGl.h"

using namespace plat;

namespace {

void PushKey(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = modifiers;
  SDL_PushEvent(&e);
}

}  // namespace

TEST(SdlBackend, FullScreenKeysAreTheWindowsAndAPlainEnterIsTheGames) {
  if (!OffscreenGl::Get().context) GTEST_SKIP() << OffscreenGl::Get().error;
  std::unique_ptr<Backend> backend = MakeSdlBackend(true);
  std::string error;
  ASSERT_TRUE(backend->Open(AppOptions{}, error)) << error;
  InputState input;
  struct Row {
    SDL_Keycode key;
    Uint16 modifiers;
    bool game;  // whether the game sees Return pressed
  };
  for (const Row& row : {Row{SDLK_RETURN, KMOD_LALT, false}, Row{SDLK_KP_ENTER, KMOD_RALT, false}, Row{SDLK_F11, KMOD_NONE, false},
                         Row{SDLK_RETURN, KMOD_NONE, true}}) {
    PushKey(row.key, row.modifiers);
    ASSERT_TRUE(backend->PumpEvents(input));
    EXPECT_EQ(input.GetKeyDown(KeyCode::Return), row.game) << SDL_GetKeyName(row.key) << " with modifiers " << row.modifiers;
    input.EndFrame();
    input.SetKey(KeyCode::Return, false);
  }
  EXPECT_EQ(input.screen.width, 540) << "the drawable's size";
  backend.reset();
  OffscreenGl::Get();  // current again for the tests after this one
}

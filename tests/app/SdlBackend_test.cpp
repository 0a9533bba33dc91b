// The window's own keys: F11 and Alt+Enter switch full screen and never reach the game; leaving
// full screen gives the window back as it was.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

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

// Keeps every library loaded now loaded to the end of the program: closing the window unloads
// the GL driver, whose own leftovers the leak scan could then no longer tell from the game's
// (OffscreenGl keeps its window open for the same reason).
void KeepLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0') dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
        return 0;
      },
      nullptr);
}

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlace&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const WindowPlace& p) {
    return out << p.width << "x" << p.height << " at " << p.x << ", " << p.y;
  }
};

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

// In a real X window with no window manager (Xvfb), as RealWindow.FullScreenAndBack runs it:
// SDL reports the desktop's size for the window after full screen unless the game sets its own
// back. Each way, the game's screen is the drawable SDL reports, so the layout follows.
TEST(SdlWindow, FullScreenAndBackGivesTheWindowItsSizeAndPlaceAgain) {
  if (!std::getenv("POTTERY_REAL_WINDOW") || !std::getenv("DISPLAY"))
    GTEST_SKIP() << "needs a display of its own: ctest runs it under xvfb-run as RealWindow.FullScreenAndBack";
  std::unique_ptr<Backend> backend = MakeSdlBackend(false);
  std::string error;
  ASSERT_TRUE(backend->Open(AppOptions{}, error)) << error;
  SDL_Window* const window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  KeepLoadedLibraries();
  InputState input;
  const auto settle = [&] {
    for (int frame = 0; frame < 10; ++frame) {
      ASSERT_TRUE(backend->PumpEvents(input));
      backend->Present();
      SDL_Delay(10);
    }
  };
  settle();
  const auto place = [window] {
    WindowPlace p;
    SDL_GetWindowPosition(window, &p.x, &p.y);
    SDL_GetWindowSize(window, &p.width, &p.height);
    return p;
  };
  const auto drawable = [window] {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return std::pair{width, height};
  };
  const WindowPlace windowed = place();
  ASSERT_EQ(windowed.width, 540);
  ASSERT_EQ(windowed.height, 960);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &desktop), 0) << SDL_GetError();

  for (const SDL_Keycode key : {SDLK_F11, SDLK_RETURN}) {
    const Uint16 modifiers = key == SDLK_RETURN ? KMOD_LALT : KMOD_NONE;
    PushKey(key, modifiers);
    settle();
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u) << SDL_GetKeyName(key);
    EXPECT_EQ(drawable(), std::pair(desktop.w, desktop.h)) << SDL_GetKeyName(key);
    EXPECT_EQ(std::pair(input.screen.width, input.screen.height), drawable()) << SDL_GetKeyName(key) << ": the layout's screen";

    PushKey(key, modifiers);
    settle();
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u) << SDL_GetKeyName(key);
    EXPECT_EQ(place(), windowed) << SDL_GetKeyName(key) << ": the window as it was";
    EXPECT_EQ(drawable(), std::pair(540, 960)) << SDL_GetKeyName(key);
    EXPECT_EQ(std::pair(input.screen.width, input.screen.height), drawable()) << SDL_GetKeyName(key) << ": the layout's screen";
  }
}

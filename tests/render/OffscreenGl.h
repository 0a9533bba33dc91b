#pragma once
// One hidden offscreen window with an OpenGL 3.3 core context, made on first use and kept for
// the whole test program: closing it would unload the GL driver, whose own leftovers could
// then no longer be told apart from the game's by the leak checker.
#include <SDL.h>

#include <cstdlib>
#include <string>

struct OffscreenGl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string error;

  static constexpr int kSide = 512;  // tests draw into the bottom-left corner of this square

  // The shared context, current; check `context` (null, with `error`, where there is no GL).
  static const OffscreenGl& Get() {
    static OffscreenGl gl = Make();
    if (gl.context) SDL_GL_MakeCurrent(gl.window, gl.context);
    return gl;
  }

 private:
  static OffscreenGl Make() {
    OffscreenGl gl;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Failed(gl, "no SDL video: ");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    gl.window = SDL_CreateWindow("test", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gl.window) return Failed(gl, "no window: ");
    gl.context = SDL_GL_CreateContext(gl.window);
    if (!gl.context) return Failed(gl, "no OpenGL 3.3 core context: ");
    return gl;
  }
  static OffscreenGl Failed(OffscreenGl& gl, const char* what) {
    gl.error = what + std::string(SDL_GetError());
    return gl;
  }
};

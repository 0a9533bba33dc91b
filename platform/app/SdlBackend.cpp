#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>

#include "platform/app/Backend.h"
#include "platform/engine/Debug.h"
#include "platform/render/Readback.h"
#include "platform/render/gl/GlRenderer.h"

namespace plat {

namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the Android back key arrives as this
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_m: return KeyCode::M;
    case SDLK_z: return KeyCode::Z;
    case SDLK_y: return KeyCode::Y;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return KeyCode::Control;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyCode::Shift;
    default: return KeyCode::None;
  }
}

int ToButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(bool offscreen) : offscreen_(offscreen) {}

  ~SdlBackend() override {
    if (renderer_) Readback::Uninstall();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Open(const AppOptions& options, std::string& error) override {
    if (offscreen_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // the primary touch moves the pointer
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, "cannot start video");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SetMultisampling(offscreen_ ? 0 : GlRenderer::kWindowSamples);
    // Shown once its context is settled: a window remade single-sampled would flash.
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow("Pottery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_ && !offscreen_) {
      // Some displays refuse multisampling; a plain buffer will do.
      SetMultisampling(0);
      window_ = SDL_CreateWindow("Pottery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    }
    if (!window_) return Fail(error, "cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail(error, "cannot create an OpenGL 3.3 context");
    if (!offscreen_ && !DropMultisamplingWhereCostly(options.width, options.height, flags, error)) return false;
    SDL_ShowWindow(window_);
    SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1);
    renderer_ = std::make_unique<GlRenderer>();
    InstallReadback();
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
  }

  bool PumpEvents(InputState& input) override {
    UpdateScreen(input);
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEMOTION: input.SetPointer(ToPixels(e.motion.x, e.motion.y, input)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          input.SetPointer(ToPixels(e.button.x, e.button.y, input));
          input.SetButton(ToButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
          break;
        case SDL_FINGERDOWN: input.SetTouchCount(input.touchCount() + 1); break;
        case SDL_FINGERUP: input.SetTouchCount(std::max(0, input.touchCount() - 1)); break;
        case SDL_WINDOWEVENT:
          // The drawable follows the window (and its display's pixel density): the frame that
          // comes lays out at the new size, and pointer events after this one map with it.
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) UpdateScreen(input);
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
          if (IsFullScreenToggle(e.key)) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) ToggleFullScreen(input);
            break;  // the game never sees it (Alt+Enter is no Return)
          }
          const KeyCode key = ToKeyCode(e.key.keysym.sym);
          if (key == KeyCode::None) break;
          if (e.type == SDL_KEYDOWN && e.key.repeat) input.RepeatKey(key);
          else input.SetKey(key, e.type == SDL_KEYDOWN);
          break;
        }
        case SDL_TEXTINPUT: input.AddTypedText(e.text.text); break;
        case SDL_MOUSEWHEEL: input.AddScroll(float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y)); break;
        default: break;
      }
    }
    return running;
  }

  void Render() override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->Render(w, h);
  }

  void RenderOverlay(const DrawList& list) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->RenderOverlay(list, w, h);
  }
  bool drawsPixels() const override { return true; }
  void ReadBlock(int x, int y, int bw, int bh, std::vector<uint8_t>& out) override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    renderer_->ReadBlock(x, y, bw, bh, w, h, out);
  }

  void Present() override {
    SDL_GL_SwapWindow(window_);
    // Swapping an offscreen (pbuffer) surface does nothing, not even a flush: without one, Mesa
    // keeps queueing every frame's drawing, and memory grows by about a megabyte a frame.
    if (offscreen_) glFlush();
  }

  std::vector<uint8_t> ReadFrame(int& width, int& height) override {
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return renderer_->ReadPixels(width, height);
  }

  float ElapsedSeconds() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return float(seconds);
  }

 private:
  static bool Fail(std::string& error, const char* what) {
    error = std::string(what) + ": " + SDL_GetError();
    return false;
  }

  static void SetMultisampling(int samples) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  }

  // The samples of a window are fixed when it is made, and which renderer draws it is known only
  // once it has a context: a multisampled window that a software rasteriser draws is made again,
  // single-sampled, with the same size and flags.
  bool DropMultisamplingWhereCostly(int width, int height, Uint32 flags, std::string& error) {
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    const std::string renderer = GlRenderer::CurrentRendererName();
    if (samples <= GlRenderer::WindowSamplesFor(renderer)) return true;
    Debug::Log("The window is drawn without multisampling: '" + renderer + "' rasterises in software");
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    SetMultisampling(0);
    window_ = SDL_CreateWindow("Pottery", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return Fail(error, "cannot open a window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return Fail(error, "cannot create an OpenGL 3.3 context");
    return true;
  }

  // Game code reads pixels through Readback.h; the null backend installs nothing, so it answers false.
  void InstallReadback() {
    Readback::Install({
        [this](const RenderTexture& target, Texture2D& into) { return renderer_->ReadPixels(target, into); },
        [this](std::vector<uint8_t>& rgba, int& width, int& height) {
          SDL_GL_GetDrawableSize(window_, &width, &height);
          if (width <= 0 || height <= 0) return false;
          renderer_->ReadBlock(0, 0, width, height, width, height, rgba);
          return true;
        },
    });
  }

  // F11, or Enter with Alt held.
  static bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    return code == SDLK_F11 || ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0);
  }

  // Between a window and the whole desktop at its own resolution (no mode change). Without a
  // window manager nothing gives the window its size back on leaving (SDL goes on reporting the
  // desktop's), so the window's place is kept on entering and set again on leaving. The layout
  // follows the drawable's size at once, whatever the switch did.
  void ToggleFullScreen(InputState& input) {
    if (offscreen_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) windowed_ = WindowPlace();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Debug::LogWarning(std::string("cannot switch full screen: ") + SDL_GetError());
    } else if (full && windowed_) {  // none when something else made the window full screen
      SDL_SetWindowSize(window_, windowed_->w, windowed_->h);
      SDL_SetWindowPosition(window_, windowed_->x, windowed_->y);
    }
    UpdateScreen(input);
  }

  SDL_Rect WindowPlace() const {
    SDL_Rect place{};
    SDL_GetWindowPosition(window_, &place.x, &place.y);
    SDL_GetWindowSize(window_, &place.w, &place.h);
    return place;
  }

  // Window coordinates (top-left origin) to drawable pixels with the origin at the bottom.
  Vector2 ToPixels(int x, int y, const InputState& input) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = float(input.screen.width) / float(std::max(ww, 1));
    const float sy = float(input.screen.height) / float(std::max(wh, 1));
    return {float(x) * sx, float(input.screen.height) - (float(y) + 0.5f) * sy};
  }

  void UpdateScreen(InputState& input) const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    input.screen.width = std::max(w, 1);
    input.screen.height = std::max(h, 1);
    float ddpi = 0;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);  // the window's own display
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) input.screen.dpi = ddpi;
  }

  bool offscreen_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  Uint64 lastCounter_ = 0;
  std::optional<SDL_Rect> windowed_;  // the window's place before full screen, in window coordinates
};

class NullBackend final : public Backend {
 public:
  bool Open(const AppOptions& options, std::string&) override {
    width_ = options.width;
    height_ = options.height;
    return true;
  }
  bool PumpEvents(InputState& input) override {
    input.screen.width = width_;
    input.screen.height = height_;
    return true;
  }
  void Render() override {}
  void RenderOverlay(const DrawList&) override {}
  bool drawsPixels() const override { return false; }
  void ReadBlock(int, int, int width, int height, std::vector<uint8_t>& out) override {
    out.assign(size_t(width) * size_t(height) * 4, 0);
  }
  void Present() override {}
  std::vector<uint8_t> ReadFrame(int& width, int& height) override {
    width = height = 0;
    return {};
  }
  float ElapsedSeconds() override { return 1.0f / 60.0f; }

 private:
  int width_ = 1;
  int height_ = 1;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(bool offscreen) { return std::make_unique<SdlBackend>(offscreen); }
std::unique_ptr<Backend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

void ShowStartFailure(const std::string& text) {
  // With video started, SDL draws the message itself rather than asking a helper program.
  const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pottery", text.c_str(), nullptr) != 0) {
    Debug::LogWarning(std::string("The message cannot be shown in a window: ") + SDL_GetError());
  }
  if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace plat

// The SDL2 presenter: a full-screen window showing the 800 x 600 picture
// scaled to fit, vsync when the driver grants it and a 60 Hz frame limiter
// when it does not, and SDL events turned into the platform's counters.
// SDL_VIDEODRIVER and the other SDL variables are honoured as SDL reads them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "backend.h"
#include "platform.h"
#include "sdl_events.h"

namespace platform_detail {

int VirtualKeyFromSdl(const SDL_Keysym& key) {
  const SDL_Keycode sym = key.sym;
  // Letters by the key's own letter, whatever Shift or Caps Lock say.
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  // Digits by position on the top row, so layouts that need Shift for them
  // still give the digit; the keypad digits count as digits too.
  const SDL_Scancode code = key.scancode;
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return '1' + (code - SDL_SCANCODE_1);
  if (code == SDL_SCANCODE_0) return '0';
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + (sym - SDLK_KP_1);
  if (sym == SDLK_KP_0) return '0';
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    case SDLK_DELETE:
      return 46;
    default:
      return 0;
  }
}

static int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

void HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) {
        if (int key = VirtualKeyFromSdl(event.key.keysym)) PressKey(key);
      }
      break;
    case SDL_MOUSEMOTION:
      // With a logical size set, SDL has already mapped these into the
      // 800 x 600 picture; outside it (the borders) they are clamped.
      SetPointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetPointer(event.button.x, event.button.y);
      SetButton(ButtonFromSdl(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      TurnWheel(notches);
      break;
    }
    default:
      // SDL_QUIT included: the games end on Escape, never on the close box.
      break;
  }
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(16667);

class SdlBackend final : public Backend {
 public:
  SdlBackend() : start_(Clock::now()) {}

  ~SdlBackend() override {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open() override {
    // The games end only on Escape, so SDL must not turn SIGINT/SIGTERM into
    // a quit event they ignore: an interrupt from the terminal or the session
    // ending still stops the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL could not start its video");
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window is named after the program (starhaul, brigmarch).
    std::error_code error;
    std::string title = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenWidth,
                               kScreenHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (!window_) return Fail("SDL could not open a window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("SDL could not create a renderer");
    SDL_RendererInfo info{};
    bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // A display faster than 60 Hz would speed the games up even with vsync.
    SDL_DisplayMode mode{};
    bool fastDisplay = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 61;
    limitFrames_ = !vsync || fastDisplay;
    if (SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight) != 0)
      return Fail("SDL could not scale the picture");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (!texture_) return Fail("SDL could not create the picture texture");
    nextFrame_ = lastPresent_ = Clock::now();
    return true;
  }

  void Present(const uint32_t* pixels) override {
    if (!renderer_) return;
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &target, &pitch) == 0) {
      for (int y = 0; y < kScreenHeight; ++y) {
        std::copy_n(pixels + y * kScreenWidth, kScreenWidth,
                    reinterpret_cast<uint32_t*>(static_cast<char*>(target) + y * pitch));
      }
      SDL_UnlockTexture(texture_);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (!limitFrames_) WatchVsync();
    if (limitFrames_) WaitForNextFrame();
    // Keep the window responsive even in a frame that queries no input.
    PumpEvents();
  }

  void PumpEvents() override {
    if (!videoStarted_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleSdlEvent(event);
  }

  void WarpPointer(int x, int y) override {
    if (!window_ || !renderer_) return;
    // Motion the player made before the move must not override it later.
    PumpEvents();
    SetPointer(x, y);
    // Aim at the middle of the picture pixel, so the motion event the warp
    // causes maps back onto (x, y) at any scale of at least 1.
    int windowX = x;
    int windowY = y;
    SDL_RenderLogicalToWindow(renderer_, x + 0.5f, y + 0.5f, &windowX, &windowY);
    SDL_WarpMouseInWindow(window_, windowX, windowY);
  }

  uint32_t Milliseconds() override {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
    return static_cast<uint32_t>(elapsed.count());
  }

 private:
  bool Fail(const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
    return false;
  }

  // Some drivers grant vsync and then do not wait for it (virtual displays):
  // frames coming much faster than 60 Hz switch the limiter on.
  void WatchVsync() {
    auto now = Clock::now();
    if (now - lastPresent_ < std::chrono::milliseconds(8) && ++fastFrames_ >= 10) {
      limitFrames_ = true;
      nextFrame_ = now;
    }
    lastPresent_ = now;
  }

  void WaitForNextFrame() {
    nextFrame_ += kFramePeriod;
    auto now = Clock::now();
    if (nextFrame_ > now) {
      std::this_thread::sleep_until(nextFrame_);
    } else if (now - nextFrame_ > kFramePeriod) {
      nextFrame_ = now;  // fell behind: do not race to catch up
    }
  }

  Clock::time_point start_;
  Clock::time_point nextFrame_;
  Clock::time_point lastPresent_;
  int fastFrames_ = 0;
  bool videoStarted_ = false;
  bool limitFrames_ = true;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform_detail

// The SDL2 presenter: a full-screen window showing the 800 x 600 picture
// scaled to fit and centred, vsync when the driver grants it and a 60 Hz
// frame limiter when it does not, and SDL events turned into the platform's
// counters. SDL_VIDEODRIVER and the other SDL variables are honoured as SDL
// reads them; without SDL_VIDEODRIVER only drivers that show something on a
// screen are tried, and a program with no display ends at once.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "backend.h"
#include "platform.h"
#include "sdl_events.h"

#if defined(PLATFORM_HAVE_X11)
// Brings in Xlib: only the window fitting below uses it.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#endif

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
      // The presenter has mapped these into the 800 x 600 picture; outside
      // it (the borders) they are clamped.
      SetPointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      SetPointer(event.button.x, event.button.y);
      ButtonEvent(ButtonFromSdl(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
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

SDL_Rect PictureRect(int outputW, int outputH) {
  if (outputW <= 0 || outputH <= 0) return SDL_Rect{0, 0, 0, 0};
  // Whole numbers only: the side that limits the scale is filled exactly.
  const int64_t w = outputW;
  const int64_t h = outputH;
  SDL_Rect rect{};
  if (w * kScreenHeight <= h * kScreenWidth) {
    rect.w = outputW;
    rect.h = static_cast<int>((w * kScreenHeight + kScreenWidth / 2) / kScreenWidth);
  } else {
    rect.h = outputH;
    rect.w = static_cast<int>((h * kScreenWidth + kScreenHeight / 2) / kScreenHeight);
  }
  rect.x = (outputW - rect.w) / 2;
  rect.y = (outputH - rect.h) / 2;
  return rect;
}

SDL_Point WindowToPicture(int x, int y, const WindowGeometry& geometry) {
  const SDL_Rect rect = PictureRect(geometry.outputW, geometry.outputH);
  if (rect.w <= 0 || rect.h <= 0 || geometry.windowW <= 0 || geometry.windowH <= 0) return SDL_Point{x, y};
  // The middle of the window unit, in drawable pixels, decides: the same
  // point the nearest-pixel scaling samples, so the pointer picks the picture
  // pixel drawn under it (truncating the unit's corner instead would be off by
  // one wherever the scale is not a whole number).
  const double outputX = (x + 0.5) * geometry.outputW / geometry.windowW;
  const double outputY = (y + 0.5) * geometry.outputH / geometry.windowH;
  return SDL_Point{static_cast<int>(std::floor((outputX - rect.x) * kScreenWidth / rect.w)),
                   static_cast<int>(std::floor((outputY - rect.y) * kScreenHeight / rect.h))};
}

SDL_Point PictureToWindow(int x, int y, const WindowGeometry& geometry) {
  const SDL_Rect rect = PictureRect(geometry.outputW, geometry.outputH);
  if (rect.w <= 0 || rect.h <= 0 || geometry.windowW <= 0 || geometry.windowH <= 0) return SDL_Point{x, y};
  // The middle of the picture pixel: it maps back onto the same pixel at any
  // scale of at least 1.
  const double outputX = rect.x + (x + 0.5) * rect.w / kScreenWidth;
  const double outputY = rect.y + (y + 0.5) * rect.h / kScreenHeight;
  return SDL_Point{static_cast<int>(std::floor(outputX * geometry.windowW / geometry.outputW)),
                   static_cast<int>(std::floor(outputY * geometry.windowH / geometry.outputH))};
}

void MapPointerToPicture(SDL_Event& event, const WindowGeometry& geometry) {
  if (event.type == SDL_MOUSEMOTION) {
    const SDL_Point point = WindowToPicture(event.motion.x, event.motion.y, geometry);
    event.motion.x = point.x;
    event.motion.y = point.y;
  } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
    const SDL_Point point = WindowToPicture(event.button.x, event.button.y, geometry);
    event.button.x = point.x;
    event.button.y = point.y;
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
    // The window is named after the program (starhaul, brigmarch).
    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    if (!StartVideo()) {
      // A game that runs on in an unseen window can neither be played nor
      // ended, so say what is missing and stop.
      std::fprintf(stderr,
                   "%s: no display could be opened; start the game on a desktop, or with DISPLAY set to an X "
                   "display (for example DISPLAY=:0).\n",
                   program.empty() ? "game" : program.c_str());
      EndProgram(1);
    }
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window is made the size of the desktop, borderless, where the
    // desktop is, and then asks for full screen. Where full screen is granted
    // nothing changes; where it is not (a window manager that ignores the
    // request, or none at all) SDL would still take the window for the size
    // of the desktop while it stays as created, so it must already be that
    // size. Any size the window manager gives it later arrives as a resize,
    // and the picture follows it.
    SDL_Rect desktop{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
      desktop = {SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kScreenWidth, kScreenHeight};
    }
    window_ = SDL_CreateWindow(program.c_str(), desktop.x, desktop.y, desktop.w, desktop.h,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
    if (!window_) return Fail("SDL could not open a window");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return Fail("SDL could not create a renderer");
    // After the renderer: making it may give the window a new X window.
    FitIntoDesktop(desktop);
    SDL_RendererInfo info{};
    bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    // A display faster than 60 Hz would speed the games up even with vsync.
    SDL_DisplayMode mode{};
    bool fastDisplay = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 61;
    limitFrames_ = !vsync || fastDisplay;
    // No logical size: SDL would map pointer events by truncation, one pixel
    // off at most scales that are not whole numbers. Where the picture goes
    // is worked out from the window's size at every frame and every pointer
    // event instead.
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
    hasFrame_ = true;
    ShowTexture();
    if (!limitFrames_) WatchVsync();
    if (limitFrames_) WaitForNextFrame();
    // Keep the window responsive even in a frame that queries no input.
    PumpEvents();
  }

  void PumpEvents() override {
    if (!videoStarted_) return;
    SDL_Event event;
    bool redraw = false;
    while (SDL_PollEvent(&event)) {
      // A game waiting for input flips no frames, so a window that was
      // resized or uncovered shows the last frame again at its new scale.
      if (event.type == SDL_WINDOWEVENT &&
          (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
        redraw = true;
      }
      MapPointerToPicture(event, Geometry());
      HandleSdlEvent(event);
    }
    if (redraw && hasFrame_) ShowTexture();
  }

  void WarpPointer(int x, int y) override {
    if (!window_ || !renderer_) return;
    // Motion the player made before the move must not override it later.
    PumpEvents();
    SetPointer(x, y);
    // Aim at the middle of the picture pixel, so the motion event the warp
    // causes maps back onto (x, y) at any scale of at least 1.
    const SDL_Point point = PictureToWindow(x, y, Geometry());
    SDL_WarpMouseInWindow(window_, point.x, point.y);
  }

  uint32_t Milliseconds() override {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_);
    return static_cast<uint32_t>(elapsed.count());
  }

 private:
  // Starts SDL's video. SDL_VIDEODRIVER, when set, is SDL's to honour as it
  // is. Otherwise only the drivers that show the picture on a screen are
  // tried, in SDL's order: SDL's own fallback to its off-screen driver would
  // run the game in a window nobody can see or end.
  static bool StartVideo() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (requested && *requested) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (const std::string& driver : ScreenDrivers()) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
  }

  static std::vector<std::string> ScreenDrivers() {
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      const std::string name = SDL_GetVideoDriver(i);
      // Drivers that draw nowhere (evdev is the dummy driver with keyboard
      // input from the console).
      if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
      if (name == "wayland" && !WaylandReachable()) continue;
      drivers.push_back(name);
    }
    return drivers;
  }

  // Wayland finds its display through an inherited socket, an absolute
  // WAYLAND_DISPLAY or the session's runtime folder; asking it with none of
  // them only makes the library print a complaint.
  static bool WaylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return std::getenv("WAYLAND_SOCKET") || (display && display[0] == '/') || (runtime && *runtime);
  }

  // A window manager that knows nothing of full screen may also put a frame
  // around the window (title bar and borders), pushing part of it off the
  // screen, and tell SDL nothing of it. Then the window leaves full screen and
  // takes the room the desktop has beside that frame, so the whole picture
  // shows. Where the window lies on the screen whole, or the window manager
  // says it grants full screen (it may do so a moment later), nothing changes.
  void FitIntoDesktop(const SDL_Rect& desktop) {
#if defined(PLATFORM_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;
    XSync(display, False);
    XWindowAttributes client{};
    if (!XGetWindowAttributes(display, window, &client)) return;
    const ::Window root = client.root;
    if (GrantsFullScreen(display, root)) return;
    ::Window child = 0;
    int x = 0;
    int y = 0;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return;
    if (x >= desktop.x && y >= desktop.y && x + client.width <= desktop.x + desktop.w &&
        y + client.height <= desktop.y + desktop.h) {
      return;
    }
    // The frame is the window's ancestor just below the root.
    ::Window frame = window;
    for (;;) {
      ::Window rootReturn = 0;
      ::Window parent = 0;
      ::Window* children = nullptr;
      unsigned int count = 0;
      if (!XQueryTree(display, frame, &rootReturn, &parent, &children, &count)) return;
      if (children) XFree(children);
      if (parent == root || parent == 0) break;
      frame = parent;
    }
    XWindowAttributes outer{};
    if (frame == window || !XGetWindowAttributes(display, frame, &outer)) return;
    // The frame stays where the window manager put it (moving it is read
    // differently by each); the window shrinks until the frame ends at the
    // desktop's edges.
    const int frameRight = outer.x + outer.width + 2 * outer.border_width;
    const int frameBottom = outer.y + outer.height + 2 * outer.border_width;
    if (outer.x < desktop.x || outer.y < desktop.y) return;
    const int width = client.width - std::max(0, frameRight - (desktop.x + desktop.w));
    const int height = client.height - std::max(0, frameBottom - (desktop.y + desktop.h));
    if (width < 1 || height < 1) return;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, width, height);
#else
    (void)desktop;
#endif
  }

#if defined(PLATFORM_HAVE_X11)
  // True when the running window manager lists full screen among what it
  // supports.
  static bool GrantsFullScreen(::Display* display, ::Window root) {
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (supported == None || fullScreen == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after, &data) !=
            Success ||
        !data) {
      return false;
    }
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    const bool found = format == 32 && std::find(atoms, atoms + count, fullScreen) != atoms + count;
    XFree(data);
    return found;
  }
#endif

  // The window's size as SDL knows it now: SDL follows every resize the
  // window system reports.
  WindowGeometry Geometry() const {
    WindowGeometry geometry{};
    SDL_GetWindowSize(window_, &geometry.windowW, &geometry.windowH);
    if (SDL_GetRendererOutputSize(renderer_, &geometry.outputW, &geometry.outputH) != 0) {
      geometry.outputW = geometry.windowW;
      geometry.outputH = geometry.windowH;
    }
    return geometry;
  }

  // The last frame, scaled to fit the window and centred on black.
  void ShowTexture() {
    const WindowGeometry geometry = Geometry();
    const SDL_Rect rect = PictureRect(geometry.outputW, geometry.outputH);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &rect);
    SDL_RenderPresent(renderer_);
  }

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
  bool hasFrame_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace platform_detail

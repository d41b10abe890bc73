// A smoke test of the real SDL2 presenter: opens the window, presents frames,
// moves the pointer, sends itself an Escape through SDL's own event queue and
// checks the platform counted that press. Then it moves the real pointer to
// known points of the screen and checks each lands on the picture pixel shown
// there (the picture scaled to fit the screen and centred: the window must
// cover the screen, with or without a window manager). Ends with status 0
// when all held; any other ending is a failure (1).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform.h"

namespace {

constexpr int kEscapeAfterFrames = 30;
constexpr int kGiveUpAfterFrames = 600;

constexpr int kMotionFrames = 60;

// Where the picture shows on the screen, worked out here on its own.
SDL_Rect PictureOnScreen() {
  SDL_Rect screen{};
  if (SDL_GetDisplayBounds(0, &screen) != 0) return SDL_Rect{0, 0, 800, 600};
  const double scale = std::min(screen.w / 800.0, screen.h / 600.0);
  const int w = static_cast<int>(800 * scale + 0.5);
  const int h = static_cast<int>(600 * scale + 0.5);
  return SDL_Rect{screen.x + (screen.w - w) / 2, screen.y + (screen.h - h) / 2, w, h};
}

// Moves the real pointer to screen point (x, y) and waits for the motion to
// arrive; it must read as picture pixel (expectX, expectY).
bool PointerLands(int x, int y, int expectX, int expectY) {
  const int beforeX = MousePosX();
  const int beforeY = MousePosY();
  SDL_WarpMouseGlobal(x, y);
  for (int frame = 0; frame < kMotionFrames; ++frame) {
    FlipBuffers(-1);
    if (MousePosX() != beforeX || MousePosY() != beforeY) break;
  }
  if (MousePosX() != expectX || MousePosY() != expectY) {
    std::fprintf(stderr, "sdl_smoke: the pointer at screen %d, %d reads %d, %d instead of %d, %d\n", x, y, MousePosX(),
                 MousePosY(), expectX, expectY);
    return false;
  }
  return true;
}

bool PointerMapsOntoPicture() {
  const SDL_Rect picture = PictureOnScreen();
  // The screen pixel covering the middle of picture pixel (x, y).
  auto screenX = [&](int x) { return picture.x + static_cast<int>((x + 0.5) * picture.w / 800); };
  auto screenY = [&](int y) { return picture.y + static_cast<int>((y + 0.5) * picture.h / 600); };
  struct Target {
    int x, y;
  };
  // Each differs from the one before, so the motion shows.
  const Target targets[] = {{0, 0}, {799, 599}, {400, 300}, {123, 456}, {798, 1}};
  for (const Target& target : targets) {
    if (!PointerLands(screenX(target.x), screenY(target.y), target.x, target.y)) return false;
  }
  // The borders beside or above the picture clamp to its edges.
  if (picture.x > 0 && !PointerLands(picture.x - 1, screenY(300), 0, 300)) return false;
  if (picture.y > 0 && !PointerLands(screenX(400), picture.y - 1, 400, 0)) return false;
  std::printf("sdl_smoke: the pointer maps onto the picture shown at %d, %d, %d x %d\n", picture.x, picture.y,
              picture.w, picture.h);
  return true;
}

void SendKey(SDL_Keycode sym, SDL_Scancode code, Uint8 repeat) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = code;
  SDL_PushEvent(&event);
}

int Smoke() {
  SelectSdlBackend();
  if (OpenGraphics(800, 600, 32, 60, 0) != 1) {
    std::fprintf(stderr, "sdl_smoke: the display did not open\n");
    return 1;
  }
  uint32_t started = MillisecondClock();
  MoveMousePointer(400, 300);
  for (int frame = 1; frame <= kGiveUpAfterFrames; ++frame) {
    ClearScreen();
    DrawScreenString("SDL smoke test", 336, 280);
    DrawScreenLine(0, 0, 799, 599, 0);
    FlipBuffers(-1);
    if (frame == kEscapeAfterFrames) {
      SendKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1);  // an auto-repeat: must not count
      SendKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0);
    }
    if (int presses = CountKeyPresses(kKeyEscape)) {
      uint32_t elapsed = MillisecondClock() - started;
      std::printf("sdl_smoke: Escape seen after %d frames (%llu flips, %u ms, %d press%s)\n", frame,
                  static_cast<unsigned long long>(FlipCount()), elapsed, presses, presses == 1 ? "" : "es");
      if (presses != 1 || FlipCount() != static_cast<uint64_t>(frame)) return 1;
      // The pointer was moved inside the picture and nothing moved it since.
      if (MousePosX() != 400 || MousePosY() != 300) {
        std::fprintf(stderr, "sdl_smoke: pointer at %d, %d instead of 400, 300\n", MousePosX(), MousePosY());
        return 1;
      }
      // Frames are paced at 60 Hz at most (vsync or the limiter).
      if (elapsed < kEscapeAfterFrames / 2 * 1000u / 60u) {
        std::fprintf(stderr, "sdl_smoke: frames were not paced\n");
        return 1;
      }
      // SDL's off-screen and dummy drivers, run only when asked for by
      // name, have no pointer to move.
      const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        std::printf("sdl_smoke: no pointer to move on the %s driver\n", driver.c_str());
        return 0;
      }
      return PointerMapsOntoPicture() ? 0 : 1;
    }
  }
  std::fprintf(stderr, "sdl_smoke: Escape never arrived\n");
  return 1;
}

}  // namespace

int main() {
  int status = RunProgram([] {
    int result = Smoke();
    if (result != 0) EndProgram(result);
  });
  return status;
}

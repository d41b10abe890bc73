// A smoke test of the real SDL2 presenter: opens the window, presents frames,
// moves the pointer, sends itself an Escape through SDL's own event queue and
// ends with status 0 once the platform counted that press. Any other ending
// is a failure (1).
#include <SDL.h>

#include <cstdio>

#include "platform.h"

namespace {

constexpr int kEscapeAfterFrames = 30;
constexpr int kGiveUpAfterFrames = 600;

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
      return 0;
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

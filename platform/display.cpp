// The display as the games see it: open, flip, the frame last shown, the
// clock, and the choice of presenter behind them.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "backend.h"
#include "platform.h"

namespace platform_detail {
namespace {

struct DisplayState {
  std::unique_ptr<Backend> backend;
  bool headless = false;
  bool open = false;
  uint64_t flips = 0;
  std::vector<uint32_t> shown = std::vector<uint32_t>(kScreenWidth * kScreenHeight, 0);
};

DisplayState& Display() {
  static DisplayState display;
  return display;
}

void Select(bool headless) {
  DisplayState& display = Display();
  display.backend.reset();  // closes a window that was open
  display.headless = headless;
  display.backend = headless ? MakeHeadlessBackend() : MakeSdlBackend();
  display.open = false;
  display.flips = 0;
  std::fill(display.shown.begin(), display.shown.end(), 0u);
  ClearHeadlessHooks();
  ResetHeadlessTime();
  ResetInputState();
  ClearScreen();
  ResetRandom();
}

}  // namespace

Backend& ActiveBackend() {
  DisplayState& display = Display();
  if (!display.backend) display.backend = MakeSdlBackend();
  return *display.backend;
}

}  // namespace platform_detail

using namespace platform_detail;

void SelectSdlBackend() { Select(false); }
void SelectHeadlessBackend() { Select(true); }
bool HeadlessBackendSelected() { return Display().headless; }

int OpenGraphics(int, int, int, int, int) {
  DisplayState& display = Display();
  if (!display.open) display.open = ActiveBackend().Open();
  return display.open ? 1 : 0;
}

void FlipBuffers(int) {
  DisplayState& display = Display();
  if (!display.open && !display.headless) {
    // A game that goes on without a window could never be seen nor ended.
    std::fprintf(stderr, "No display is open: the program cannot go on.\n");
    EndProgram(1);
  }
  std::memcpy(display.shown.data(), Framebuffer(), display.shown.size() * sizeof(uint32_t));
  ++display.flips;
  ActiveBackend().Present(display.shown.data());
}

const uint32_t* ShownFrame() { return Display().shown.data(); }

uint64_t FlipCount() { return Display().flips; }

uint32_t MillisecondClock() { return ActiveBackend().Milliseconds(); }

// Polled keyboard and mouse. Presses are counted per key until that key is
// tested or the keyboard is flushed; every query first lets the presenter
// process what is pending.
#include <algorithm>
#include <array>

#include "backend.h"
#include "platform.h"

namespace platform_detail {
namespace {

constexpr int kKeyCodes = 256;
constexpr int kButtons = 3;

struct InputState {
  std::array<int, kKeyCodes> presses{};
  int pointerX = 0;
  int pointerY = 0;
  int wheel = 0;
  std::array<bool, kButtons + 1> down{};
  std::array<bool, kButtons + 1> seenDown{};
};

InputState input;

bool ValidButton(int button) { return button >= 1 && button <= kButtons; }

void Pump() { ActiveBackend().PumpEvents(); }

}  // namespace

void ResetInputState() { input = InputState{}; }

void PressKey(int key) {
  if (key < 0 || key >= kKeyCodes) return;
  // Saturate rather than wrap: a key held down by a stuck script must not
  // turn into a negative count.
  if (input.presses[key] < 1000000) ++input.presses[key];
}

void SetPointer(int x, int y) {
  input.pointerX = std::clamp(x, 0, kScreenWidth - 1);
  input.pointerY = std::clamp(y, 0, kScreenHeight - 1);
}

void SetButton(int button, bool down) {
  if (!ValidButton(button)) return;
  if (down && !input.down[button]) input.seenDown[button] = false;
  input.down[button] = down;
}

bool ButtonIsDown(int button) { return ValidButton(button) && input.down[button]; }

bool ButtonSeenDown(int button) { return ValidButton(button) && input.seenDown[button]; }

void TurnWheel(int notches) {
  // The wheel position is a running sum; keep it inside int.
  long long sum = static_cast<long long>(input.wheel) + notches;
  input.wheel = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace platform_detail

using namespace platform_detail;

int CountKeyPresses(int key) {
  Pump();
  if (key < 0 || key >= kKeyCodes) return 0;
  int count = input.presses[key];
  input.presses[key] = 0;
  return count;
}

void FlushKeyboard() {
  Pump();
  input.presses.fill(0);
}

int MousePosX() {
  Pump();
  return input.pointerX;
}

int MousePosY() {
  Pump();
  return input.pointerY;
}

int MouseWheelPos() {
  Pump();
  return input.wheel;
}

int MouseButtonDown(int button) {
  Pump();
  if (!ValidButton(button) || !input.down[button]) return 0;
  input.seenDown[button] = true;
  return 1;
}

void MoveMousePointer(int x, int y) {
  SetPointer(x, y);
  ActiveBackend().WarpPointer(input.pointerX, input.pointerY);
}

// Polled keyboard and mouse. Presses are counted per key until that key is
// tested or the keyboard is flushed; a click the device reports is held for
// the game until it has seen it; every query first lets the presenter
// process what is pending.
#include <algorithm>
#include <array>
#include <cstdint>

#include "backend.h"
#include "platform.h"

namespace platform_detail {
namespace {

constexpr int kKeyCodes = 256;
constexpr int kButtons = 3;

// How long a release waits, after the game first saw its press, when no
// frame is shown meanwhile: long enough for every test of one frame, short
// enough that a loop waiting for the release without flipping ends at once
// to the player.
constexpr uint32_t kReleaseWaitMs = 20;
// A press the game never looked at while a whole frame was shown is one it
// was not waiting for: it goes, as a held press would have gone unnoticed.
constexpr uint64_t kUnseenPressFrames = 2;
// Whole clicks kept waiting for their turn; more are one burst to the game.
constexpr int kMaxPendingChanges = 8;

// One mouse button as the game is told it, and the changes the device
// reported that the game has not been told yet.
struct ButtonState {
  bool down = false;
  // The game has been answered with `down` as it stands.
  bool seen = false;
  // The frame in which `down` changed on the device, and the one in which
  // the game was first told.
  uint64_t changedAtFlip = 0;
  uint64_t toldAtFlip = 0;
  uint64_t seenAtFlip = 0;
  uint32_t seenAtMs = 0;
  // `down` was last changed by a change held back, so the game may not
  // have seen it yet.
  bool heldBack = false;
  // Changes still to come, oldest first: they alternate, the first one
  // turning `down` over. The oldest arrived at frame `pendingSinceFlip`.
  int pendingChanges = 0;
  uint64_t pendingSinceFlip = 0;
};

struct InputState {
  std::array<int, kKeyCodes> presses{};
  int pointerX = 0;
  int pointerY = 0;
  int wheel = 0;
  std::array<ButtonState, kButtons + 1> buttons{};
};

InputState input;

bool ValidButton(int button) { return button >= 1 && button <= kButtons; }

uint32_t Now() { return ActiveBackend().Milliseconds(); }

// Hands the game the device's changes as fast as the rule allows: a press
// stays down until the game has seen it, and its release then waits for the
// next flip or kReleaseWaitMs; a press after a release waits until the game
// has seen the button up or a frame has passed. So no click is lost between
// two queries, and every test of one frame sees the same click.
void Settle(ButtonState& b) {
  while (b.pendingChanges > 0) {
    const uint64_t flips = FlipCount();
    bool due = false;
    if (b.down && b.seen) {
      due = flips != b.seenAtFlip || Now() - b.seenAtMs >= kReleaseWaitMs;  // wrapping difference
    } else if (b.down) {
      due = flips - b.changedAtFlip >= kUnseenPressFrames;
    } else {
      due = !b.heldBack || b.seen || flips != b.toldAtFlip;
    }
    if (!due) return;
    b.down = !b.down;
    b.seen = false;
    // When it happened on the device: a press made while the game looked
    // elsewhere (an animation that reads no input) is as old as it is.
    b.changedAtFlip = b.pendingSinceFlip;
    b.toldAtFlip = flips;
    b.heldBack = true;
    b.pendingSinceFlip = flips;
    --b.pendingChanges;
  }
}

// Every query first takes in what the presenter has and lets the held-back
// changes that are due reach the game.
void Pump() {
  ActiveBackend().PumpEvents();
  for (int button = 1; button <= kButtons; ++button) Settle(input.buttons[button]);
}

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
  ButtonState& b = input.buttons[button];
  if (b.down != down) {
    b.seen = false;
    b.changedAtFlip = b.toldAtFlip = FlipCount();
  }
  b.down = down;
  b.heldBack = false;
  b.pendingChanges = 0;
}

void ButtonEvent(int button, bool down) {
  if (!ValidButton(button)) return;
  ButtonState& b = input.buttons[button];
  // The state the device is in once every pending change is told.
  const bool latest = b.down != (b.pendingChanges % 2 == 1);
  if (latest == down) return;
  if (b.pendingChanges == 0) b.pendingSinceFlip = FlipCount();
  ++b.pendingChanges;
  if (b.pendingChanges > kMaxPendingChanges) b.pendingChanges -= 2;
}

bool ButtonIsDown(int button) { return ValidButton(button) && input.buttons[button].down; }

bool ButtonSeenDown(int button) {
  return ValidButton(button) && input.buttons[button].down && input.buttons[button].seen;
}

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
  if (!ValidButton(button)) return 0;
  ButtonState& b = input.buttons[button];
  if (!b.seen) {
    b.seen = true;
    b.seenAtFlip = FlipCount();
    b.seenAtMs = Now();
  }
  return b.down ? 1 : 0;
}

void MoveMousePointer(int x, int y) {
  SetPointer(x, y);
  ActiveBackend().WarpPointer(input.pointerX, input.pointerY);
}

// What the presenters, the input counters and the script runner share inside
// the platform layer. The games never include this; tests may, to feed the
// input state or the SDL event translation directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform_detail {

// ---- the input state (input.cpp); these do not process pending events.

void ResetInputState();
// One press of a virtual-key code (codes outside 0..255 are ignored).
void PressKey(int key);
// Pointer in the picture; clamped to 0..799 / 0..599.
void SetPointer(int x, int y);
// Button b (1 left, 2 right, 3 middle) down or up at once, dropping any
// change still held back (the scripted steps time their own); others are
// ignored.
void SetButton(int button, bool down);
// A button going down or up on the device. The game is told in turn: a
// press stays down until MouseButtonDown has answered it, and its release
// then waits for the next flip or about 20 ms, whichever comes first; a
// press it never looked at while two frames were shown is dropped.
void ButtonEvent(int button, bool down);
// Whether MouseButtonDown(button) answers 1 now (changes held back aside).
bool ButtonIsDown(int button);
// True once MouseButtonDown(button) has answered 1 since the button last
// went down.
bool ButtonSeenDown(int button);
void TurnWheel(int notches);

// ---- the active presenter (display.cpp owns it).

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens the display; false when it cannot.
  virtual bool Open() = 0;
  // Shows an 800 x 600 frame.
  virtual void Present(const uint32_t* pixels) = 0;
  // Processes pending events; called first by every input query.
  virtual void PumpEvents() = 0;
  // The game moved the pointer (the input state is already updated).
  virtual void WarpPointer(int x, int y) = 0;
  virtual uint32_t Milliseconds() = 0;
};

Backend& ActiveBackend();
std::unique_ptr<Backend> MakeSdlBackend();
std::unique_ptr<Backend> MakeHeadlessBackend();

// ---- the headless presenter's time and its hooks (backend_headless.cpp).

// Called on the headless backend's events; the script runner installs them.
struct HeadlessHooks {
  std::function<void()> onTick;   // a tick has passed
  std::function<void()> onQuery;  // an input query is about to be answered
  std::function<void()> onFlip;   // a frame was shown (after its tick)
};
void SetHeadlessHooks(HeadlessHooks hooks);
void ClearHeadlessHooks();
// Ticks since the headless backend was selected.
uint64_t HeadlessTicks();
// The clock reads `ms` now and then advances 1000/60 ms a tick.
void SetHeadlessClock(uint32_t ms);
// Back to tick 0, clock 0, no query counted.
void ResetHeadlessTime();

}  // namespace platform_detail

// Keyboard and mouse as the games poll them, fed through the input state and
// through the SDL2 presenter's event translation (no window needed).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "backend.h"
#include "platform.h"
#include "sdl_events.h"

using namespace platform_detail;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { SelectHeadlessBackend(); }
};

SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode code, int repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = static_cast<Uint8>(repeat);
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = code;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event Button(Uint8 button, bool down, int x = 10, int y = 20) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Wheel(int y, bool flipped = false) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

TEST_F(InputTest, PressesAreCountedPerKeyUntilTested) {
  PressKey('A');
  PressKey('A');
  PressKey(kKeySpace);
  EXPECT_EQ(CountKeyPresses('A'), 2);
  EXPECT_EQ(CountKeyPresses('A'), 0) << "testing a key drains its presses";
  EXPECT_EQ(CountKeyPresses(kKeySpace), 1) << "other keys keep theirs";
  EXPECT_EQ(CountKeyPresses(-1), 0);
  EXPECT_EQ(CountKeyPresses(256), 0);
  PressKey(300);  // not a key code: ignored, no crash
}

TEST_F(InputTest, FlushForgetsEveryKey) {
  for (int key : {13, 27, 32, 37, 48, 90}) PressKey(key);
  FlushKeyboard();
  for (int key : {13, 27, 32, 37, 48, 90}) EXPECT_EQ(CountKeyPresses(key), 0) << key;
}

TEST_F(InputTest, SdlKeysBecomeWindowsKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode code;
    Uint16 mod;
    int expected;
  };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, 90},   // Shift does not change the code
      {SDLK_m, SDL_SCANCODE_M, KMOD_CAPS, 77},     // nor does Caps Lock
      {SDLK_0, SDL_SCANCODE_0, KMOD_NONE, 48},
      {SDLK_9, SDL_SCANCODE_9, KMOD_NONE, 57},
      {SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, 49},  // a layout with symbols on the top row
      {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, 48},
      {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, 55},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 0},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE, 0},
  };
  for (const Case& c : cases) {
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.code;
    key.mod = c.mod;
    EXPECT_EQ(VirtualKeyFromSdl(key), c.expected) << SDL_GetKeyName(c.sym);
    HandleSdlEvent(KeyDown(c.sym, c.code, 0, c.mod));
    if (c.expected != 0) {
      EXPECT_EQ(CountKeyPresses(c.expected), 1) << SDL_GetKeyName(c.sym);
    }
  }
}

TEST_F(InputTest, AutoRepeatAndKeyUpAreNotPresses) {
  HandleSdlEvent(KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE));
  HandleSdlEvent(KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE, 1));
  HandleSdlEvent(KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE, 1));
  SDL_Event up = KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE);
  up.type = SDL_KEYUP;
  HandleSdlEvent(up);
  HandleSdlEvent(KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE));
  EXPECT_EQ(CountKeyPresses(kKeySpace), 2);
}

TEST_F(InputTest, CloseRequestIsIgnored) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  HandleSdlEvent(quit);
  EXPECT_EQ(CountKeyPresses(kKeyEscape), 0);
}

TEST_F(InputTest, PointerStartsAtOriginAndIsClampedToThePicture) {
  EXPECT_EQ(MousePosX(), 0);
  EXPECT_EQ(MousePosY(), 0);
  struct Case {
    int x, y, expectX, expectY;
  };
  const Case cases[] = {
      {0, 0, 0, 0},       {799, 599, 799, 599}, {400, 300, 400, 300},
      {-5, -1, 0, 0},     {800, 600, 799, 599}, {5000, -70, 799, 0},
  };
  for (const Case& c : cases) {
    HandleSdlEvent(Motion(c.x, c.y));
    EXPECT_EQ(MousePosX(), c.expectX) << c.x;
    EXPECT_EQ(MousePosY(), c.expectY) << c.y;
  }
}

TEST_F(InputTest, ButtonsAreLeftRightMiddle) {
  struct Case {
    Uint8 sdlButton;
    int button;  // 0: none of ours
  };
  const Case cases[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 3}, {SDL_BUTTON_X1, 0}};
  for (const Case& c : cases) {
    HandleSdlEvent(Button(c.sdlButton, true, 30, 40));
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(MouseButtonDown(b), b == c.button ? 1 : 0) << int(c.sdlButton);
    EXPECT_EQ(MousePosX(), 30);
    EXPECT_EQ(MousePosY(), 40);
    HandleSdlEvent(Button(c.sdlButton, false));
    // The release of a press the game saw shows once the frame is over.
    FlipBuffers(-1);
    for (int b = 1; b <= 3; ++b) EXPECT_EQ(MouseButtonDown(b), 0);
  }
  EXPECT_EQ(MouseButtonDown(0), 0);
  EXPECT_EQ(MouseButtonDown(4), 0);
}

// A click reaches the game however fast it was: a press stays down until
// the game has seen it, and its release then waits for the next flip or
// about 20 ms. Each case is a run of steps: "D1"/"U1" button 1 goes down/up
// on the device (through the SDL translation), "q1=V" the game asks and must
// be answered V, "F" a frame is shown, "T20" 20 ms pass without one.
TEST_F(InputTest, ClicksAreHeldUntilTheGameHasSeenThem) {
  struct Case {
    const char* name;
    const char* steps;
  };
  const Case cases[] = {
      {"press and release in one batch", "D1 U1 q1=1 q1=1 F q1=0"},
      {"press and release each in its own batch", "D1 q1=1 U1 q1=1 q1=1 F q1=0"},
      {"release waits about 20 ms when no frame is shown", "D1 U1 q1=1 T19 q1=1 T1 q1=0"},
      {"two clicks in one batch are two clicks", "D1 U1 D1 U1 q1=1 q1=1 F q1=0 q1=1 q1=1 F q1=0 F q1=0"},
      {"the second press comes a frame after an unseen release", "D1 U1 D1 U1 q1=1 F q2=0 q2=0 F q1=1 F q1=0"},
      {"a press held over frames is let go at once", "D1 q1=1 F F U1 q1=0"},
      {"a press held 50 ms is let go at once", "D1 q1=1 T50 U1 q1=0"},
      {"a click the next frame looks at still counts", "D2 U2 F q2=1 q2=1 F q2=0"},
      {"a click no frame looked at is dropped", "D2 U2 F F q2=0 F q2=0"},
      {"repeated events count once", "D1 D1 q1=1 U1 U1 F q1=0 q1=0"},
      {"the other buttons are not held by it", "D1 U1 q2=0 q3=0 q1=1 F q1=0"},
      {"a press still held stays down", "D3 q3=1 F F F q3=1 U3 q3=0"},
  };
  for (const Case& c : cases) {
    SelectHeadlessBackend();
    std::istringstream steps(c.steps);
    std::string step;
    int index = 0;
    while (steps >> step) {
      ++index;
      const int button = step.size() > 1 ? step[1] - '0' : 0;
      const Uint8 sdlButton = button == 1 ? SDL_BUTTON_LEFT : button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
      switch (step[0]) {
        case 'D':
        case 'U':
          HandleSdlEvent(Button(sdlButton, step[0] == 'D'));
          break;
        case 'q':
          EXPECT_EQ(MouseButtonDown(button), step[3] - '0') << c.name << ", step " << index << " (" << step << ")";
          break;
        case 'F':
          FlipBuffers(-1);
          break;
        case 'T':
          SetHeadlessClock(MillisecondClock() + static_cast<uint32_t>(std::stoi(step.substr(1))));
          break;
        default:
          FAIL() << c.name << ": bad step " << step;
      }
    }
  }
}

// A loop that waits for the release without showing a frame ends once the
// release has arrived and about 20 ms have passed since the press was seen.
TEST_F(InputTest, ReleaseReachesALoopThatDoesNotFlip) {
  HandleSdlEvent(Button(SDL_BUTTON_LEFT, true));
  ASSERT_EQ(MouseButtonDown(1), 1);
  int queries = 0;
  SetHeadlessHooks({nullptr, [&queries] {
                      if (++queries == 10) HandleSdlEvent(Button(SDL_BUTTON_LEFT, false));
                    },
                    nullptr});
  while (MouseButtonDown(1) != 0 && queries < 100000) {
  }
  ClearHeadlessHooks();
  EXPECT_LT(queries, 100000) << "the loop never saw the release";
  EXPECT_GE(MillisecondClock(), 20u);
  EXPECT_EQ(FlipCount(), 0u);
}

// A burst of clicks faster than the frames is kept to a few, not replayed
// for seconds.
TEST_F(InputTest, ABurstOfClicksIsBounded) {
  for (int i = 0; i < 50; ++i) {
    HandleSdlEvent(Button(SDL_BUTTON_LEFT, true));
    HandleSdlEvent(Button(SDL_BUTTON_LEFT, false));
  }
  int clicks = 0;
  for (int frame = 0; frame < 40; ++frame) {
    if (MouseButtonDown(1) == 1) ++clicks;
    FlipBuffers(-1);
    MouseButtonDown(1);  // the game sees the button up before the next press
  }
  EXPECT_EQ(clicks, 4);
}

TEST_F(InputTest, WheelSumsNotches) {
  EXPECT_EQ(MouseWheelPos(), 0);
  HandleSdlEvent(Wheel(1));
  HandleSdlEvent(Wheel(2));
  EXPECT_EQ(MouseWheelPos(), 3);
  HandleSdlEvent(Wheel(-4));
  EXPECT_EQ(MouseWheelPos(), -1);
  HandleSdlEvent(Wheel(1, true));  // "natural" scrolling reports the other way round
  EXPECT_EQ(MouseWheelPos(), -2);
}

TEST_F(InputTest, MoveMousePointerIsWhatLaterQueriesReport) {
  MoveMousePointer(123, 456);
  EXPECT_EQ(MousePosX(), 123);
  EXPECT_EQ(MousePosY(), 456);
  MoveMousePointer(-3, 900);
  EXPECT_EQ(MousePosX(), 0);
  EXPECT_EQ(MousePosY(), 599);
}

TEST_F(InputTest, SelectingABackendStartsAfresh) {
  PressKey(kKeyEscape);
  SetPointer(50, 60);
  SetButton(1, true);
  TurnWheel(5);
  SeedRandom(99);
  RandomIntInRange(1, 6);
  PlotPoint(1, 1);
  FlipBuffers(-1);
  ASSERT_EQ(FlipCount(), 1u);
  ASSERT_NE(ShownFrame()[801], 0u);

  SelectHeadlessBackend();
  EXPECT_EQ(CountKeyPresses(kKeyEscape), 0);
  EXPECT_EQ(MousePosX(), 0);
  EXPECT_EQ(MousePosY(), 0);
  EXPECT_EQ(MouseButtonDown(1), 0);
  EXPECT_EQ(MouseWheelPos(), 0);
  EXPECT_EQ(RandomState(), 4660u);
  EXPECT_EQ(RandomDrawCount(), 0u);
  EXPECT_EQ(FlipCount(), 0u);
  EXPECT_EQ(ShownFrame()[801], 0u);
  EXPECT_EQ(Framebuffer()[801], 0u);
  EXPECT_EQ(MillisecondClock(), 0u);
  EXPECT_TRUE(HeadlessBackendSelected());
}

TEST_F(InputTest, HeadlessClockCountsTicks) {
  // A tick at every flip, and one after 1000 input queries without a flip.
  struct Case {
    int flips;
    int queries;
    uint32_t expected;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 16}, {3, 0, 50}, {60, 0, 1000}, {0, 999, 0}, {0, 1000, 16}, {2, 2500, 66}};
  for (const Case& c : cases) {
    SelectHeadlessBackend();
    for (int i = 0; i < c.flips; ++i) FlipBuffers(-1);
    for (int i = 0; i < c.queries; ++i) MousePosX();
    EXPECT_EQ(MillisecondClock(), c.expected) << c.flips << " flips, " << c.queries << " queries";
  }
  SelectHeadlessBackend();
  SetHeadlessClock(4294967290u);
  FlipBuffers(-1);
  EXPECT_EQ(MillisecondClock(), 10u) << "the clock wraps at 2^32";
}

}  // namespace

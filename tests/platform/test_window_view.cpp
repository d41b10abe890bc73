// Where the SDL2 presenter puts the 800 x 600 picture in a window of any size,
// and how pointer positions in that window map back onto picture pixels
// (pure geometry: no window needed).
#include <gtest/gtest.h>

#include "backend.h"
#include "platform.h"
#include "sdl_events.h"

using namespace platform_detail;

namespace {

WindowGeometry Plain(int w, int h) { return WindowGeometry{w, h, w, h}; }

TEST(WindowViewTest, PictureIsScaledToFitAndCentred) {
  struct Case {
    int outputW, outputH;
    SDL_Rect expect;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},     // the picture's own size
      {1024, 768, {0, 0, 1024, 768}},   // same shape, larger
      {1280, 720, {160, 0, 960, 720}},  // wide: borders left and right
      {1920, 1080, {240, 0, 1440, 1080}},
      {1366, 768, {171, 0, 1024, 768}},  // odd border split
      {1280, 1024, {0, 32, 1280, 960}},  // tall: borders above and below
      {640, 480, {0, 0, 640, 480}},      // smaller than the picture
      {801, 600, {0, 0, 800, 600}},      // one spare column: no half border
      {0, 0, {0, 0, 0, 0}},              // minimised
      {1280, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const SDL_Rect rect = PictureRect(c.outputW, c.outputH);
    EXPECT_EQ(rect.x, c.expect.x) << c.outputW << " x " << c.outputH;
    EXPECT_EQ(rect.y, c.expect.y) << c.outputW << " x " << c.outputH;
    EXPECT_EQ(rect.w, c.expect.w) << c.outputW << " x " << c.outputH;
    EXPECT_EQ(rect.h, c.expect.h) << c.outputW << " x " << c.outputH;
  }
}

TEST(WindowViewTest, WindowPointsMapOntoThePixelDrawnUnderThem) {
  struct Case {
    WindowGeometry geometry;
    int x, y, expectX, expectY;
  };
  const Case cases[] = {
      {Plain(800, 600), 0, 0, 0, 0},
      {Plain(800, 600), 799, 599, 799, 599},
      // Scale 1.2: window x 640 is picture x 400 exactly; truncating
      // 480 / 1.2 in floating point gave 399.
      {Plain(1280, 720), 640, 360, 400, 300},
      {Plain(1280, 720), 160, 0, 0, 0},         // first column of the picture
      {Plain(1280, 720), 1119, 719, 799, 599},  // last column and row
      {Plain(1280, 720), 159, 0, -1, 0},        // left border
      {Plain(1280, 720), 1120, 0, 800, 0},      // right border
      {Plain(1280, 720), 0, 0, -133, 0},
      {Plain(1280, 1024), 640, 31, 400, -1},  // border above
      {Plain(1280, 1024), 640, 32, 400, 0},
      {Plain(1024, 768), 1023, 767, 799, 599},
      {Plain(640, 480), 639, 479, 799, 599},  // smaller than the picture
      // A high-density screen: window units are two pixels each.
      {{640, 360, 1280, 720}, 320, 180, 400, 300},
      {{640, 360, 1280, 720}, 80, 0, 0, 0},
      {{640, 360, 1280, 720}, 79, 0, -1, 0},
  };
  for (const Case& c : cases) {
    const SDL_Point point = WindowToPicture(c.x, c.y, c.geometry);
    EXPECT_EQ(point.x, c.expectX) << c.geometry.windowW << " x " << c.geometry.windowH << " at " << c.x;
    EXPECT_EQ(point.y, c.expectY) << c.geometry.windowW << " x " << c.geometry.windowH << " at " << c.y;
  }
}

TEST(WindowViewTest, AWindowWithoutSizeLeavesPointsAsTheyAre) {
  for (const WindowGeometry& geometry :
       {Plain(0, 0), WindowGeometry{0, 0, 1280, 720}, WindowGeometry{1280, 720, 0, 0}}) {
    const SDL_Point point = WindowToPicture(37, 41, geometry);
    EXPECT_EQ(point.x, 37);
    EXPECT_EQ(point.y, 41);
  }
}

// MoveMousePointer warps the real pointer: wherever the picture is at least
// its own size, the warped pointer must read back as the pixel asked for.
TEST(WindowViewTest, EveryPictureRowAndColumnSurvivesAWarp) {
  const WindowGeometry geometries[] = {
      Plain(800, 600),         Plain(1024, 768),  Plain(1280, 720),        Plain(1366, 768), Plain(1280, 1024),
      Plain(1920, 1080),       Plain(2560, 1440), {1280, 720, 2560, 1440},  // high density: each window unit is two
                                                                            // pixels
      {1366, 768, 2732, 1536},
  };
  for (const WindowGeometry& geometry : geometries) {
    int wrongX = 0;
    for (int x = 0; x < kScreenWidth; ++x) {
      const SDL_Point window = PictureToWindow(x, 300, geometry);
      const SDL_Point back = WindowToPicture(window.x, window.y, geometry);
      if (back.x != x || back.y != 300) ++wrongX;
    }
    int wrongY = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      const SDL_Point window = PictureToWindow(400, y, geometry);
      const SDL_Point back = WindowToPicture(window.x, window.y, geometry);
      if (back.x != 400 || back.y != y) ++wrongY;
    }
    EXPECT_EQ(wrongX, 0) << geometry.windowW << " x " << geometry.windowH;
    EXPECT_EQ(wrongY, 0) << geometry.windowW << " x " << geometry.windowH;
  }
}

class PointerEventTest : public ::testing::Test {
 protected:
  void SetUp() override { SelectHeadlessBackend(); }
};

// Pointer events come in window units, go through the mapping and then the
// event translation: borders clamp to the picture's edges.
TEST_F(PointerEventTest, EventsArriveInPictureCoordinates) {
  const WindowGeometry geometry = Plain(1280, 720);
  struct Case {
    int x, y, expectX, expectY;
  };
  const Case cases[] = {{640, 360, 400, 300}, {10, 700, 0, 583}, {1279, 0, 799, 0}, {1119, 719, 799, 599}};
  for (const Case& c : cases) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = c.x;
    motion.motion.y = c.y;
    MapPointerToPicture(motion, geometry);
    HandleSdlEvent(motion);
    EXPECT_EQ(MousePosX(), c.expectX) << c.x << ", " << c.y;
    EXPECT_EQ(MousePosY(), c.expectY) << c.x << ", " << c.y;
  }

  SDL_Event button{};
  button.type = SDL_MOUSEBUTTONDOWN;
  button.button.button = SDL_BUTTON_LEFT;
  button.button.state = SDL_PRESSED;
  button.button.x = 1000;
  button.button.y = 120;
  MapPointerToPicture(button, geometry);
  HandleSdlEvent(button);
  EXPECT_EQ(MouseButtonDown(1), 1);
  EXPECT_EQ(MousePosX(), 700);
  EXPECT_EQ(MousePosY(), 100);

  // A key event's fields are not positions: they stay as they are.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  MapPointerToPicture(key, geometry);
  EXPECT_EQ(key.key.keysym.sym, SDLK_SPACE);
  EXPECT_EQ(key.key.keysym.scancode, SDL_SCANCODE_SPACE);
}

}  // namespace

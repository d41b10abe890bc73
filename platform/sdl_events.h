// The SDL2 presenter's event translation, kept apart from the window so it
// can be fed events directly.
#pragma once

#include <SDL.h>

namespace platform_detail {

// The Windows virtual-key code of a key, or 0 for keys the games never use.
int VirtualKeyFromSdl(const SDL_Keysym& key);

// Turns one SDL event into key presses, pointer, button and wheel changes.
// Auto-repeated key-downs are not presses; the window's close request is
// ignored (the games end on Escape only).
void HandleSdlEvent(const SDL_Event& event);

// A window's size in its own units (those of pointer events) and the size of
// what is drawn in it, in pixels (larger on a high-density screen).
struct WindowGeometry {
  int windowW = 0;
  int windowH = 0;
  int outputW = 0;
  int outputH = 0;
};

// Where the 800 x 600 picture goes in a drawable of outputW x outputH pixels:
// as large as fits without changing its shape, centred. Empty when the
// drawable is.
SDL_Rect PictureRect(int outputW, int outputH);

// The picture pixel under the window point (x, y); outside 0..799 / 0..599
// in the borders. Unchanged when the window has no size.
SDL_Point WindowToPicture(int x, int y, const WindowGeometry& geometry);

// The window point over the middle of picture pixel (x, y).
SDL_Point PictureToWindow(int x, int y, const WindowGeometry& geometry);

// Puts the position of a pointer motion or button event into the picture's
// coordinates; other events are left as they are.
void MapPointerToPicture(SDL_Event& event, const WindowGeometry& geometry);

}  // namespace platform_detail

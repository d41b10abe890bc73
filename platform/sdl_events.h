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

}  // namespace platform_detail

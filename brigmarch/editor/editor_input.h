// The input habits shared by the editor's screens.
#pragma once

#include "platform.h"

namespace editor_input {

// A command key acts once however often it was pressed: further presses are
// drained before it acts.
inline bool TakeKey(int key) {
  if (CountKeyPresses(key) == 0) return false;
  while (CountKeyPresses(key) != 0) {
  }
  return true;
}

// A mouse action acts on the release: poll the button, drawing nothing.
inline void WaitForRelease(int button) {
  while (MouseButtonDown(button) != 0) {
  }
}

// Strict bounds on the pointer, read afresh.
inline bool PointerInside(int left, int right, int top, int bottom) {
  const int x = MousePosX();
  const int y = MousePosY();
  return left < x && x < right && top < y && y < bottom;
}

inline bool LeftDownInside(int left, int right, int top, int bottom) {
  return MouseButtonDown(1) != 0 && PointerInside(left, right, top, bottom);
}

}  // namespace editor_input

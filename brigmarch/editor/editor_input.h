// The input habits shared by the editor's screens.
#pragma once

#include <span>
#include <string_view>

#include "platform.h"

namespace editor_input {

// The fixed instructions of an editor screen: a text at its place.
struct PlacedText {
  std::string_view text;
  int x, y;
};

inline void DrawPlacedTexts(std::span<const PlacedText> texts) {
  for (const PlacedText& t : texts) DrawScreenString(t.text, t.x, t.y);
}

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

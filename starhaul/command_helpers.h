#pragma once
// Small pieces the command keys and the combat share.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "game_state.h"
#include "platform.h"

// An accepted command forgets the presses of its key that arrived while it
// was being tested, so one frame acts once however often the key was hit.
inline void DrainKey(int key) {
  while (CountKeyPresses(key) != 0) {
  }
}

// Credits only ever grow by small sums, but a long game (or an edited saved
// game) must not wrap a fortune into debt: sums stop at the largest value.
inline int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
inline int32_t AddCredits(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }
inline int32_t SubtractCredits(int32_t a, int32_t b) {
  return ClampToInt32(static_cast<int64_t>(a) - b);
}

// The game's 32-bit arithmetic, without undefined overflow for odd values.
inline int32_t Wrap32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Text followed by a number in plain decimal.
inline std::string TextAndNumber(std::string_view text, int32_t value) {
  return ConcatStrings(text, IntToString(value));
}

// The attribute of the player's cell in the current map.
inline int32_t PlayerCell(const TradingGame& game, int attribute) {
  return game.maps.Current(game.cellX, game.cellY, attribute);
}

// Lowers a count of the player's cell by one, never below 0. Returns true
// when the count was already 0 (the game treats such a hit as a miss that
// takes the side out of the fight).
inline bool LowerPlayerCellCount(TradingGame& game, int attribute) {
  int32_t& count = game.maps.CurrentRef(game.cellX, game.cellY, attribute);
  if (count <= 0) {
    count = 0;
    return true;
  }
  count -= 1;
  return false;
}

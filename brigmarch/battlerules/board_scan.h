// Sweeps of the battlefield grids shared by the battlefield routines. There
// is no list of units: a unit is its chit number at its anchor in chitGrid,
// so each drawing sweeps the grid once, keeps the anchors it met in sweep
// order (x outer, y inner), and hands that list to every step of the same
// drawing. Nothing is kept between calls: other routines change the grids
// freely.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "battle.h"

namespace board_scan {

// Drawn part of the board: anchors whose 25 x 25 chit lies wholly inside the
// 800 x 566 battlefield.
constexpr int kDrawnLastX = 774;
constexpr int kDrawnLastY = 541;

struct Anchor {
  int x = 0, y = 0, chit = 0;
};

// Every non-zero cell of chitGrid over x 0..799, y 0..565, in sweep order.
// Empty when the grid was never created.
void CollectUnitAnchors(const Grid& chits, std::vector<Anchor>& out);

// Whether any of the 16 cells from p holds a value v with
// (unsigned)(v - low) <= span, tested four lanes at a time: the sweeps spend
// nearly all their time proving that runs of cells hold nothing.
inline bool AnyOfSixteenInRange(const int32_t* p, uint32_t low, uint32_t span) {
  using Lanes = uint32_t __attribute__((vector_size(16)));
  Lanes a, b, c, d;
  std::memcpy(&a, p, sizeof a);
  std::memcpy(&b, p + 4, sizeof b);
  std::memcpy(&c, p + 8, sizeof c);
  std::memcpy(&d, p + 12, sizeof d);
  const auto hits = ((a - low) <= span) | ((b - low) <= span) | ((c - low) <= span) | ((d - low) <= span);
  uint64_t halves[2];
  std::memcpy(halves, &hits, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Calls visit(x, y, value) for every cell of x 0..lastX, y 0..lastY whose
// value lies in low..high, in sweep order. Runs of sixteen cells outside the
// range are skipped whole.
template <class Visit>
void ForEachCellInRange(const Grid& grid, int lastX, int lastY, int32_t low, int32_t high, Visit visit) {
  if (!grid.Created()) return;
  const uint32_t lowBits = static_cast<uint32_t>(low);
  const uint32_t span = static_cast<uint32_t>(high) - lowBits;
  const auto in_range = [lowBits, span](int32_t v) { return static_cast<uint32_t>(v) - lowBits <= span; };
  constexpr int kBlock = 16;
  const int rows = lastY + 1;
  for (int x = 0; x <= lastX; ++x) {
    const int32_t* column = grid.Column(x);
    int y = 0;
    for (; y + kBlock <= rows; y += kBlock) {
      if (!AnyOfSixteenInRange(column + y, lowBits, span)) continue;
      for (int k = 0; k < kBlock; ++k) {
        if (in_range(column[y + k])) visit(x, y + k, column[y + k]);
      }
    }
    for (; y < rows; ++y) {
      if (in_range(column[y])) visit(x, y, column[y]);
    }
  }
}

// Internal forms of the public routines that take the anchors of the
// drawing in hand instead of sweeping chitGrid again.
void UpdateHqBonus(Battle& battle, const std::vector<Anchor>& anchors);
void DrawEnemyRangeMarks(Battle& battle, const std::vector<Anchor>& anchors);
void DrawCommandSquares(Battle& battle, const std::vector<Anchor>& anchors);
// The command square of a CombatHQ anchored at (x, y).
void DrawCommandSquareFor(Battle& battle, int64_t x, int64_t y);

}  // namespace board_scan

// Picking the unit under the pointer and stepping from unit to unit. Units
// are found only by sweeping chitGrid; the sweep orders decide which unit
// comes next, so they are kept exactly.
#include <algorithm>
#include <cstdint>

#include "battlerules/battlefield.h"
#include "battlerules/board_scan.h"
#include "platform.h"

namespace {

using board_scan::Anchor;

constexpr int kLastX = kGridWidth - 1;            // 799
constexpr int kForwardLastY = kBattlefieldRows - 1;  // 565
// The backward sweep starts at row 540: anchors below it are never met.
constexpr int kBackwardFirstY = 540;

// The one cycling scan. Starts at the cell after (cycleFromX, cycleFromY) in
// the chosen order and answers the first cell that `accept` takes; the start
// cell itself never answers. A start cell the order never visits leaves
// scanBeforeCurrent at 1 and finds nothing. Writes the scan state; the
// answer (0, 0, 0 when nothing was found) goes back to the caller.
template <class Accept>
Anchor CycleScan(Battle& battle, int fromX, int fromY, bool forward, Accept accept) {
  SelectionState& s = battle.selection;
  s.cycleFromX = fromX;
  s.cycleFromY = fromY;
  s.scanBeforeCurrent = 1;
  const Grid& chits = battle.grids.chitGrid;
  const int lastY = forward ? kForwardLastY : kBackwardFirstY;
  if (!chits.Created() || fromX < 0 || fromX > kLastX || fromY < 0 || fromY > lastY) return {};
  s.scanBeforeCurrent = 0;
  if (forward) {
    int y = fromY + 1;
    for (int x = fromX; x <= kLastX; ++x, y = 0) {
      const int32_t* column = chits.Column(x);
      for (; y <= kForwardLastY; ++y) {
        if (column[y] != 0 && accept(x, y, column[y])) return {x, y, column[y]};
      }
    }
  } else {
    int y = fromY - 1;
    for (int x = fromX; x >= 0; --x, y = kBackwardFirstY) {
      const int32_t* column = chits.Column(x);
      for (; y >= 0; --y) {
        if (column[y] != 0 && accept(x, y, column[y])) return {x, y, column[y]};
      }
    }
  }
  return {};
}

// The candidate scans start from the candidate and answer into it.
template <class Accept>
void CycleCandidate(Battle& battle, bool forward, Accept accept) {
  SelectionState& s = battle.selection;
  const Anchor found = CycleScan(battle, s.candidateX, s.candidateY, forward, accept);
  s.candidateX = found.x;
  s.candidateY = found.y;
  s.candidateChit = found.chit;
}

auto ChitsFrom(int low, int high) {
  return [low, high](int, int, int32_t chit) { return chit >= low && chit <= high; };
}

// A computer unit beside the current target and near where the box opened:
// under 35 pixels from both on each axis.
auto NearPopup(const Battle& battle) {
  const int fromX = battle.selection.cycleFromX, fromY = battle.selection.cycleFromY;
  const int popupX = battle.attack.popupX, popupY = battle.attack.popupY;
  return [=](int x, int y, int32_t chit) {
    const auto near = [](int64_t a, int64_t b) { return a - 35 < b && b < a + 35; };
    return chit >= 100 && chit <= 199 && near(fromX, x) && near(popupX, x) && near(fromY, y) &&
           near(popupY, y);
  };
}

// The pointer picks: every cell whose box holds the pointer is tested in
// sweep order and the last one wins, so only the cells whose box can hold
// the pointer need a visit. `widen` 1 adds the anchor's own column and row
// to the box.
Anchor LastUnderPointer(const Battle& battle, int px, int py, int widen, int32_t above) {
  const Grid& chits = battle.grids.chitGrid;
  Anchor found;
  if (!chits.Created()) return found;
  const int firstX = std::max(0, px - 24), lastX = std::min(kLastX, px - 1 + widen);
  const int firstY = std::max(0, py - 24), lastY = std::min(kForwardLastY, py - 1 + widen);
  for (int x = firstX; x <= lastX; ++x) {
    for (int y = firstY; y <= lastY; ++y) {
      if (chits(x, y) > above) found = {x, y, chits(x, y)};
    }
  }
  return found;
}

}  // namespace

void PickUnitAtMouse(Battle& battle) {
  // The pointer is read once, so the whole sweep tests one position.
  const int px = MousePosX(), py = MousePosY();
  SelectionState& s = battle.selection;
  battle.results.cpuHits = 0;
  s.selectedX = s.selectedY = s.selectedChit = 0;
  s.hqBonus = 0;
  // The unit pick reacts to anchor + 1 .. anchor + 24 on each axis.
  const Anchor found = LastUnderPointer(battle, px, py, 0, 0);
  s.selectedX = found.x;
  s.selectedY = found.y;
  s.selectedChit = found.chit;
}

void PickTargetAtMouse(Battle& battle) {
  const int px = MousePosX(), py = MousePosY();
  AttackState& a = battle.attack;
  // The target pick takes the whole chit, anchor .. anchor + 24.
  const Anchor found = LastUnderPointer(battle, px, py, 1, 100);
  a.targetX = found.x;
  a.targetY = found.y;
  a.targetChit = found.chit;
}

void SelectNextUnit(Battle& battle) {
  SelectionState& s = battle.selection;
  s.hqBonus = 0;
  const Anchor found = CycleScan(battle, s.selectedX, s.selectedY, true,
                                 [](int, int, int32_t chit) { return chit > 0; });
  s.selectedX = found.x;
  s.selectedY = found.y;
  s.selectedChit = found.chit;
}

void CycleNextPlayerUnit(Battle& battle) { CycleCandidate(battle, true, ChitsFrom(1, 98)); }
void CyclePrevPlayerUnit(Battle& battle) { CycleCandidate(battle, false, ChitsFrom(1, 98)); }
void CycleNextComputerUnit(Battle& battle) { CycleCandidate(battle, true, ChitsFrom(100, 116)); }
void CyclePrevComputerUnit(Battle& battle) { CycleCandidate(battle, false, ChitsFrom(100, 116)); }
void CycleNextAnyUnit(Battle& battle) { CycleCandidate(battle, true, ChitsFrom(1, 199)); }
void CyclePrevAnyUnit(Battle& battle) { CycleCandidate(battle, false, ChitsFrom(1, 199)); }

void NextTargetNearPopup(Battle& battle) {
  SelectionState& s = battle.selection;
  s.cycleFromX = s.candidateX;
  s.cycleFromY = s.candidateY;
  CycleCandidate(battle, true, NearPopup(battle));
}

void PrevTargetNearPopup(Battle& battle) {
  SelectionState& s = battle.selection;
  s.cycleFromX = s.candidateX;
  s.cycleFromY = s.candidateY;
  CycleCandidate(battle, false, NearPopup(battle));
}

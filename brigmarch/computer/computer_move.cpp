// One move of one computer unit toward a goal pixel, one pass per frame.
#include "battlerules/battlefield.h"
#include "computer/computer.h"
#include "platform.h"

namespace {

constexpr int kStallPasses = 5;
// A computer unit stays on the battlefield rows: an anchor below row 565 is
// reached by no scan, no undo copy and no drawing.
constexpr int kLastAnchorRow = kBattlefieldRows - 1;

void ClearSelection(Battle& battle) {
  battle.selection.selectedX = 0;
  battle.selection.selectedY = 0;
  battle.selection.selectedChit = 0;
}

// One frame of the move. The battlefield draw skips the wheel test, so a
// wheel turn meanwhile cannot move the selection off the moving unit.
void PresentMoveFrame(Battle& battle, bool clearFirst) {
  if (clearFirst) ClearScreen();
  DrawBattlefield(battle, BattlefieldView::kBattle, /*wheelTest=*/false);
  DrawImageAt(battle.pictures.aiImage, 10, 540, 0);
  FlipBuffers(-1);
}

// Walls 300..358 and computer barriers 359..398; off the grid is open ground.
bool BarrierAt(const Battle& battle, int x, int y) {
  const int code = battle.grids.terrainGrid.ValueAt(x, y);
  return code >= 300 && code <= 398;
}

bool BarrierAhead(const Battle& battle) {
  const int x = battle.selection.selectedX, y = battle.selection.selectedY;
  const int tx = battle.attack.targetX, ty = battle.attack.targetY;
  return (x < tx && BarrierAt(battle, x + 14, y + 13)) || (tx < x && BarrierAt(battle, x + 12, y + 13)) ||
         (y < ty && BarrierAt(battle, x + 13, y + 14)) || (ty < y && BarrierAt(battle, x + 13, y + 12));
}

// A step by (dx, dy) is taken when the 12 chitGrid pixels beyond the anchor
// in that direction hold no unit (a pixel off the grid holds none) and the
// new anchor stays on the battlefield.
bool StepFree(const Battle& battle, int dx, int dy) {
  const int x = battle.selection.selectedX, y = battle.selection.selectedY;
  const int nx = x + dx, ny = y + dy;
  if (nx < 0 || nx >= kGridWidth || ny < 0 || ny > kLastAnchorRow) return false;
  for (int k = 1; k <= 12; ++k) {
    if (battle.grids.chitGrid.ValueAt(x + k * dx, y + k * dy) != 0) return false;
  }
  return true;
}

// Carries the unit's eight values to the next pixel and moves the selection.
void Step(Battle& battle, int dx, int dy) {
  SelectionState& s = battle.selection;
  BoardGrids& g = battle.grids;
  const int x = s.selectedX, y = s.selectedY;
  for (Grid* grid : {&g.chitGrid, &g.strengthGrid, &g.armorGrid, &g.movedGrid, &g.firedGrid, &g.shakenGrid,
                     &g.rangeGrid, &g.antiArmorGrid}) {
    grid->SetValue(x + dx, y + dy, grid->ValueAt(x, y));
    grid->SetValue(x, y, 0);
  }
  s.selectedX = x + dx;
  s.selectedY = y + dy;
}

// The four steps of a pass, each on the anchor the earlier ones left. Within
// 12 pixels of the goal the opposite steps cancel out.
void TakeSteps(Battle& battle) {
  const SelectionState& s = battle.selection;
  const int64_t tx = battle.attack.targetX, ty = battle.attack.targetY;
  if (s.selectedX < tx + 12 && StepFree(battle, 1, 0)) Step(battle, 1, 0);
  if (s.selectedY < ty + 12 && StepFree(battle, 0, 1)) Step(battle, 0, 1);
  if (s.selectedX > tx - 12 && StepFree(battle, -1, 0)) Step(battle, -1, 0);
  if (s.selectedY > ty - 12 && StepFree(battle, 0, -1)) Step(battle, 0, -1);
}

bool AtCorner(const Battle& battle) {
  const int64_t x = battle.selection.selectedX, y = battle.selection.selectedY;
  const int64_t tx = battle.attack.targetX, ty = battle.attack.targetY;
  return (x == tx + 12 || x == tx - 12) && (y == ty + 12 || y == ty - 12);
}

void MarkMovedAndClear(Battle& battle) {
  battle.grids.movedGrid.SetValue(battle.selection.selectedX, battle.selection.selectedY, 1);
  ClearSelection(battle);
}

}  // namespace

void MoveComputerUnit(Battle& battle) {
  SelectionState& s = battle.selection;
  const AttackState& a = battle.attack;
  if (a.targetX == 0 && a.targetY == 0) {
    MarkMovedAndClear(battle);
    return;
  }
  if (battle.grids.movedGrid.ValueAt(s.selectedX, s.selectedY) == 1) {
    ClearSelection(battle);
    return;
  }
  battle.results.attackResult = 0;
  int stalls = 0;
  for (;;) {
    PresentMoveFrame(battle, /*clearFirst=*/true);
    const int startX = s.selectedX, startY = s.selectedY;
    int& budget = battle.computer.moveStepsLeft;
    if (budget > INT32_MIN) --budget;
    if (budget < 1 || BarrierAhead(battle)) {
      // The budget and barrier ends show nothing more.
      MarkMovedAndClear(battle);
      return;
    }
    TakeSteps(battle);
    if (AtCorner(battle)) {
      MarkMovedAndClear(battle);
      PresentMoveFrame(battle, /*clearFirst=*/false);
      return;
    }
    if (s.selectedX == startX && s.selectedY == startY && ++stalls == kStallPasses) {
      // Come to rest short of a corner: unmarked, so a later sweep may try again.
      ClearSelection(battle);
      PresentMoveFrame(battle, /*clearFirst=*/false);
      return;
    }
  }
}

// The player's move order: the selected unit walks the pixel line to the
// clicked point, carrying its values, until it arrives, meets a wall or is
// blocked by another unit's anchor.
#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "platform.h"

namespace {

// The destination anchor is kept where the chit is drawn whole and every
// scan reaches it; a release over the dashboard would otherwise lose the
// unit below the battlefield.
constexpr int kMaxDestinationX = 774;
constexpr int kMaxDestinationY = 540;
constexpr int kStallLimit = 5;

bool IsWall(const Battle& battle, int x, int y) {
  const int code = battle.grids.terrainGrid.ValueAt(x, y);
  return code >= 300 && code <= 358;
}

void ClearSelection(Battle& battle) {
  battle.selection.selectedX = 0;
  battle.selection.selectedY = 0;
  battle.selection.selectedChit = 0;
}

// A unit is its values at its anchor: all eight move, the terrain stays.
void CarryUnit(Battle& battle, int fromX, int fromY, int toX, int toY) {
  BoardGrids& g = battle.grids;
  Grid* unitGrids[] = {&g.chitGrid, &g.strengthGrid, &g.armorGrid, &g.movedGrid,
                       &g.firedGrid, &g.shakenGrid, &g.rangeGrid, &g.antiArmorGrid};
  for (Grid* grid : unitGrids) {
    grid->SetValue(toX, toY, grid->ValueAt(fromX, fromY));
    grid->SetValue(fromX, fromY, 0);
  }
}

}  // namespace

void MovePlayerUnit(Battle& battle) {
  SelectionState& s = battle.selection;
  AttackState& a = battle.attack;
  BoardGrids& g = battle.grids;
  const int startX = s.selectedX, startY = s.selectedY;

  const int chit = g.chitGrid.ValueAt(startX, startY);
  if (chit >= 13 && chit <= 15) return;  // fixed chits never move
  if (a.targetX == 0 && a.targetY == 0) {
    g.movedGrid.SetValue(startX, startY, 1);
    ClearSelection(battle);
    return;
  }
  if (g.movedGrid.ValueAt(startX, startY) == 1) {
    ClearSelection(battle);
    return;
  }

  // The anchor that puts the chit's centre on the clicked point.
  if (a.targetY > 13) a.targetY -= 13;
  if (a.targetX > 13) a.targetX -= 13;
  if (a.targetX > kMaxDestinationX) a.targetX = kMaxDestinationX;
  if (a.targetY > kMaxDestinationY) a.targetY = kMaxDestinationY;

  BuildLinePoints(battle);
  auto& points = battle.tables.linePoints;
  LineState& line = battle.lines;
  line.linePointCount = 0;
  if (line.lineReversed == 1) {
    for (int row = 799; row >= 0; --row) {
      if (points[row][1] < 900) {
        line.linePointCount = row;
        break;
      }
    }
  } else {
    for (int row = 0; row <= 799; ++row) {
      if (points[row][1] < 900) {
        line.linePointCount = row;
        break;
      }
    }
  }

  TakeUndoCopy(battle);
  battle.turns.undoTurnFlag = 0;
  battle.results.attackResult = 0;

  int x = startX, y = startY;
  int stalled = 0;
  const int direction = line.lineReversed == 1 ? -1 : 1;
  for (;;) {
    const int ax = x, ay = y;
    // Probes one pixel beside the centre towards the destination; a
    // diagonal tests both and never the pixel diagonally ahead.
    if ((a.targetX > ax && IsWall(battle, ax + 14, ay + 13)) ||
        (a.targetX < ax && IsWall(battle, ax + 12, ay + 13)) ||
        (a.targetY > ay && IsWall(battle, ax + 13, ay + 14)) ||
        (a.targetY < ay && IsWall(battle, ax + 13, ay + 12))) {
      g.movedGrid.SetValue(ax, ay, 1);
      ClearSelection(battle);
      return;
    }

    const int next = line.linePointCount + direction;
    if (next >= 0 && next < kLinePointRows && points[next][1] < 900 && points[next][2] < 900) {
      const int nx = points[next][1], ny = points[next][2];
      if (g.chitGrid.ValueAt(nx, ny) == 0) {
        CarryUnit(battle, x, y, nx, ny);
        x = nx;
        y = ny;
        s.selectedX = x;
        s.selectedY = y;
        line.linePointCount = next;
        g.movedGrid.SetValue(x, y, 1);
      }
    }
    s.selectedChit = 0;

    if (battle.screens.animatedMovement == 1) {
      DrawBattlefield(battle, BattlefieldView::kBattle, /*wheelTest=*/false);
      FlipBuffers(-1);
    }

    if (x == a.targetX && y == a.targetY) {
      g.movedGrid.SetValue(x, y, 1);
      ClearSelection(battle);
      return;
    }
    if (x == ax && y == ay && ++stalled >= kStallLimit) {
      ClearSelection(battle);
      return;
    }
  }
}

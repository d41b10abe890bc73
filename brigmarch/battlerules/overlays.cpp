// The T overlay (which computer units the selected unit reaches and sees)
// and the R overlay (the command squares of the CombatHQs).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battlerules/battlefield.h"
#include "battlerules/board_scan.h"
#include "platform.h"

namespace {

using board_scan::Anchor;

std::vector<Anchor> AllAnchors(const Battle& battle) {
  std::vector<Anchor> anchors;
  board_scan::CollectUnitAnchors(battle.grids.chitGrid, anchors);
  return anchors;
}

// One edge of a command square, each coordinate clamped on its own to the
// lines x 1..799 and y 1..564, so an edge beyond the board runs along them.
void DrawSquareEdge(LineState& lines, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const auto clampX = [](int64_t x) { return static_cast<int>(std::clamp<int64_t>(x, 1, 799)); };
  const auto clampY = [](int64_t y) { return static_cast<int>(std::clamp<int64_t>(y, 1, 564)); };
  lines.lineX1 = clampX(x1);
  lines.lineY1 = clampY(y1);
  lines.lineX2 = clampX(x2);
  lines.lineY2 = clampY(y2);
  DrawScreenLine(lines.lineX1, lines.lineY1, lines.lineX2, lines.lineY2, 1);
}

}  // namespace

namespace board_scan {

void DrawCommandSquareFor(Battle& battle, int64_t x, int64_t y) {
  const int64_t cx = x + 13, cy = y + 13, r = battle.command.commandRadiusCopy;
  LineState& lines = battle.lines;
  DrawSquareEdge(lines, cx - r, cy - r, cx + r, cy - r);  // top
  DrawSquareEdge(lines, cx + r, cy - r, cx + r, cy + r);  // right
  DrawSquareEdge(lines, cx - r, cy - r, cx - r, cy + r);  // left
  DrawSquareEdge(lines, cx - r, cy + r, cx + r, cy + r);  // bottom
}

void DrawCommandSquares(Battle& battle, const std::vector<Anchor>& anchors) {
  for (const Anchor& a : anchors) {
    if (a.chit == 1) DrawCommandSquareFor(battle, a.x, a.y);
  }
}

void DrawEnemyRangeMarks(Battle& battle, const std::vector<Anchor>& anchors) {
  const SelectionState& s = battle.selection;
  LineState& lines = battle.lines;
  lines.overlayRange = battle.grids.rangeGrid.ValueAt(s.selectedX, s.selectedY);
  // The selected unit reaches a computer unit when its centre lies less than
  // range + bonus outside that unit's 25 x 25 chit on each axis.
  const int64_t reach = int64_t{lines.overlayRange} + s.hqBonus;
  const int64_t cx = int64_t{s.selectedX} + 13, cy = int64_t{s.selectedY} + 13;
  const bool playerSelected = s.selectedChit >= 1 && s.selectedChit <= 15;
  for (const Anchor& a : anchors) {
    if (a.chit <= 99) continue;
    lines.scanEnemyX = a.x;
    lines.scanEnemyY = a.y;
    DrawImageAt(battle.pictures.eyeyImage, a.x + 5, a.y + 5, 0);
    if (playerSelected && a.x - reach < cx && cx < a.x + 24 + reach && a.y - reach < cy && cy < a.y + 24 + reach) {
      CheckLosFromEnemy(battle);
      if (lines.enemyLosBlocked == 0) DrawImageAt(battle.pictures.eyey2Image, a.x + 5, a.y + 5, 0);
    }
  }
}

}  // namespace board_scan

void DrawEnemyRangeMarks(Battle& battle) { board_scan::DrawEnemyRangeMarks(battle, AllAnchors(battle)); }

void DrawCommandSquares(Battle& battle) { board_scan::DrawCommandSquares(battle, AllAnchors(battle)); }

void DrawCommandSquareAtMouse(Battle& battle) {
  const int px = MousePosX(), py = MousePosY();
  board_scan::DrawCommandSquareFor(battle, px, py);
}

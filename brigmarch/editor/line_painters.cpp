// The terrain bands of the line tools, and the blocks of the held-button
// stamp and erasers.
#include "editor/editor.h"
#include "platform.h"

namespace {

// A band never reaches the last five columns; rows are left to the caller's
// bounds, and every write is checked against the grid besides.
constexpr int kFirstUnpaintedColumn = 795;
constexpr int kLastLineRow = 564;  // so row y + 1 stays on the battlefield

void StampPoint(Grid& terrain, int x, int y, int code) {
  for (int k = 1; k <= 2; ++k) {
    if (x + k < kFirstUnpaintedColumn) {
      terrain.SetValue(x + k, y, code);
      terrain.SetValue(x + k, y + 1, code);
    }
  }
}

bool RowOnLine(int y) { return y >= 0 && y <= kLastLineRow; }

}  // namespace

void PaintTerrainLine(Grid& terrain, LineTool& tool, int code) {
  const LineTool line = tool;
  tool = LineTool{};
  // The editor never completes such a record; were one handed over anyway,
  // it would divide by zero or reach past the last row.
  if (line.startX == line.endX && line.startY == line.endY) return;
  if (!RowOnLine(line.startY) || !RowOnLine(line.endY)) return;

  const int dx = AbsInt(line.startX - line.endX);
  const int dy = AbsInt(line.startY - line.endY);
  if (dy > dx) {
    const bool swap = line.startY > line.endY;
    const int x1 = swap ? line.endX : line.startX, y1 = swap ? line.endY : line.startY;
    const int x2 = swap ? line.startX : line.endX, y2 = swap ? line.startY : line.endY;
    for (int y = y1; y <= y2; ++y) {
      StampPoint(terrain, x1 + ((y - y1) * (x2 - x1)) / (y2 - y1), y, code);
    }
  } else {
    const bool swap = line.startX > line.endX;
    const int x1 = swap ? line.endX : line.startX, y1 = swap ? line.endY : line.startY;
    const int x2 = swap ? line.startX : line.endX, y2 = swap ? line.startY : line.endY;
    for (int x = x1; x <= x2; ++x) {
      StampPoint(terrain, x, y1 + ((x - x1) * (y2 - y1)) / (x2 - x1), code);
    }
  }
}

void PaintLosBlockLine(Battle& battle) {
  PaintTerrainLine(battle.grids.terrainGrid, battle.editor.losLineTool, 401);
}

void PaintWallLine(Battle& battle) {
  PaintTerrainLine(battle.grids.terrainGrid, battle.editor.wallLineTool, 301);
}

void PaintComputerBarrierLine(Battle& battle) {
  PaintTerrainLine(battle.grids.terrainGrid, battle.editor.barrierLineTool, 361);
}

void FillBlockBelow(Grid& terrain, int x, int y, int code) {
  constexpr int kLastRow = 560;
  if (y <= kLastRow) terrain.SetValue(x, y, code);
  for (int row = y + 1; row <= y + 4; ++row) {
    if (row > kLastRow) break;
    for (int column = x; column <= x + 3; ++column) terrain.SetValue(column, row, code);
  }
}

void FillBlockToTheRight(Grid& terrain, int x, int y, int code) {
  constexpr int kLastColumn = 794;
  if (x <= kLastColumn) terrain.SetValue(x, y, code);
  for (int column = x + 1; column <= x + 4; ++column) {
    if (column > kLastColumn) break;
    for (int row = y; row <= y + 3; ++row) terrain.SetValue(column, row, code);
  }
}

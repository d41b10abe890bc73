// The battlefield's one rule for a straight line of pixels, and what stands
// on it: line of sight between unit centres, and the pixel path of a move.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "battlerules/battlefield.h"

namespace {

constexpr int32_t kNoPoint = 900;
constexpr int kPresetRows = 803;  // rows 0..802 start every path as "no point"
constexpr int32_t kFirstBlocker = 400;

struct Point {
  int64_t x = 0, y = 0;
};

// The two ends of a line in walking order: the start S has the smaller
// major coordinate (S is the first end when the two are equal).
struct Walk {
  Point start, finish;
  bool yMajor = false;
  bool exchanged = false;

  int64_t Major(const Point& p) const { return yMajor ? p.y : p.x; }
  int64_t Minor(const Point& p) const { return yMajor ? p.x : p.y; }
  // The point at major coordinate m (start's major .. finish's major): the
  // minor offset is truncated toward zero, so a fraction is cut back toward
  // the start's minor coordinate whichever way the line slopes.
  Point At(int64_t m) const {
    const int64_t span = Major(finish) - Major(start);
    // 128 bits: the ends are any two int anchors plus 13, so the product of
    // two differences can pass 64 bits.
    const int64_t minor =
        span == 0 ? Minor(start)
                  : Minor(start) + static_cast<int64_t>(static_cast<__int128>(m - Major(start)) *
                                                        (Minor(finish) - Minor(start)) / span);
    return yMajor ? Point{minor, m} : Point{m, minor};
  }
};

Walk PlanWalk(Point a, Point b) {
  Walk w;
  const int64_t dx = std::llabs(a.x - b.x), dy = std::llabs(a.y - b.y);
  w.yMajor = dy > dx;  // a 45-degree line takes x
  w.exchanged = w.Major(b) < w.Major(a);
  w.start = w.exchanged ? b : a;
  w.finish = w.exchanged ? a : b;
  return w;
}

void KeepEnds(LineState& lines, const Walk& w) {
  lines.lineX1 = static_cast<int>(w.start.x);
  lines.lineY1 = static_cast<int>(w.start.y);
  lines.lineX2 = static_cast<int>(w.finish.x);
  lines.lineY2 = static_cast<int>(w.finish.y);
}

// Line of sight between two centres: 1 when a pixel of the walk, both ends
// included, holds a code of 400 or more. Coinciding centres are not walked
// (clear). A pixel outside terrainGrid blocks nothing, so the walk is cut to
// the grid's columns (or rows) on its major axis; that also bounds it.
int LineOfSightBlocked(const Battle& battle, LineState& lines, Point a, Point b) {
  const Walk w = PlanWalk(a, b);
  KeepEnds(lines, w);
  if (a.x == b.x && a.y == b.y) return 0;
  const Grid& terrain = battle.grids.terrainGrid;
  const int64_t majorLimit = (w.yMajor ? kGridHeight : kGridWidth) - 1;
  const int64_t first = std::max<int64_t>(0, w.Major(w.start));
  const int64_t last = std::min(majorLimit, w.Major(w.finish));
  for (int64_t m = first; m <= last; ++m) {
    const Point p = w.At(m);
    if (p.x < 0 || p.x >= kGridWidth || p.y < 0 || p.y >= kGridHeight) continue;
    if (terrain.ValueAt(static_cast<int>(p.x), static_cast<int>(p.y)) >= kFirstBlocker) return 1;
  }
  return 0;
}

Point CentreOf(int anchorX, int anchorY) { return {int64_t{anchorX} + 13, int64_t{anchorY} + 13}; }

}  // namespace

void CheckLosToTarget(Battle& battle) {
  LineState& lines = battle.lines;
  const AttackState& a = battle.attack;
  const SelectionState& s = battle.selection;
  battle.attack.losBlocked = 0;
  battle.attack.losBlocked =
      LineOfSightBlocked(battle, lines, CentreOf(a.targetX, a.targetY), CentreOf(s.selectedX, s.selectedY));
}

void CheckLosFromEnemy(Battle& battle) {
  LineState& lines = battle.lines;
  const SelectionState& s = battle.selection;
  lines.enemyLosBlocked = 0;
  lines.enemyLosBlocked = LineOfSightBlocked(battle, lines, CentreOf(lines.scanEnemyX, lines.scanEnemyY),
                                             CentreOf(s.selectedX, s.selectedY));
}

void BuildLinePoints(Battle& battle) {
  LineState& lines = battle.lines;
  auto& points = battle.tables.linePoints;
  lines.lineX1 = lines.lineY1 = lines.lineX2 = lines.lineY2 = 0;
  for (int row = 0; row < kPresetRows; ++row) {
    for (int column = 0; column <= 3; ++column) points[row][column] = kNoPoint;
  }
  const Point a{battle.selection.selectedX, battle.selection.selectedY};
  const Point b{battle.attack.targetX, battle.attack.targetY};
  const Walk w = PlanWalk(a, b);
  KeepEnds(lines, w);
  if (a.x == b.x && a.y == b.y) return;  // no path; count and direction stay as they were
  lines.lineReversed = w.exchanged ? 1 : 0;
  lines.linePointCount = 0;
  // A path from the board to the board has at most 800 points; a longer one
  // (an end off the board) is cut at the table's last row.
  for (int64_t m = w.Major(w.start); m <= w.Major(w.finish) && lines.linePointCount < kLinePointRows; ++m) {
    const Point p = w.At(m);
    points[lines.linePointCount][1] = static_cast<int32_t>(p.x);
    points[lines.linePointCount][2] = static_cast<int32_t>(p.y);
    ++lines.linePointCount;
  }
}

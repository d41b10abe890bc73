// The pixel line walk (through the move path it lays out) and line of sight
// between unit centres.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "battle.h"
#include "battlerules/battlefield.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Each test builds the board grids first, since the line walk and both sight checks fill the
// battle's line table and read its terrain grid.
std::unique_ptr<Battle> BattleWithGrids() {
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  return battle;
}

// The path from the selected anchor to the target point, row by row.
Points BuildPath(Battle& b, int fromX, int fromY, int toX, int toY) {
  // BuildLinePoints takes no ends as arguments: it walks from the selected anchor to the attack
  // target, so both pairs are set before the call.
  b.selection.selectedX = fromX;
  b.selection.selectedY = fromY;
  b.attack.targetX = toX;
  b.attack.targetY = toY;
  BuildLinePoints(b);
  Points points;
  // Only the first linePointCount rows are read, and only their columns 1 and 2, which hold x and
  // y.
  for (int row = 0; row < b.lines.linePointCount; ++row) {
    points.emplace_back(b.tables.linePoints[row][1], b.tables.linePoints[row][2]);
  }
  return points;
}

// Each path runs from the lower end on the major axis, and the minor coordinate is cut back toward
// that end. In the x-major line from (0, 0) to (10, 3), x 4 gives 3 × 4 / 10 = 1.2, so y is 1. In
// the falling line from (0, 3) to (10, 0), x 4 gives 3 − 1.2 = 1.8, and cutting toward the start's
// y of 3 makes it 2.
TEST(LineWalkTest, PathsFollowTheMajorAxisAndCutFractionsBackTowardTheStart) {
  const struct {
    const char* name;
    int ax, ay, bx, by;
    Points expected;
    // 1 when the given ends had to be swapped so that the walk could start at the lower end.
    int reversed;
  } cases[] = {
      {"x major", 0, 0, 10, 3,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}}, 0},
      {"x major, ends swapped", 10, 3, 0, 0,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 2}, {8, 2}, {9, 2}, {10, 3}}, 1},
      {"falling line cut toward the start's y", 0, 3, 10, 0,
       {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 2}, {7, 1}, {8, 1}, {9, 1}, {10, 0}}, 0},
      {"y major", 0, 0, 3, 10,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}}, 0},
      {"y major, ends swapped", 3, 10, 0, 0,
       {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}}, 1},
      {"45 degrees takes x", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
      {"move back and down", 5, 5, 0, 7, {{0, 7}, {1, 7}, {2, 7}, {3, 6}, {4, 6}, {5, 5}}, 1},
      {"straight move", 100, 50, 103, 50, {{100, 50}, {101, 50}, {102, 50}, {103, 50}}, 0},
      {"right and bottom edges", 799, 599, 797, 580,
       {{797, 580}, {797, 581}, {797, 582}, {797, 583}, {797, 584}, {797, 585}, {797, 586}, {797, 587}, {797, 588},
        {797, 589}, {798, 590}, {798, 591}, {798, 592}, {798, 593}, {798, 594}, {798, 595}, {798, 596}, {798, 597},
        {798, 598}, {799, 599}},
       1},
  };
  // One battle serves every case, so a longer path from an earlier case would leave rows behind;
  // the checks on rows n, n + 1 and 802 would catch them.
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildPath(b, c.ax, c.ay, c.bx, c.by), c.expected);
    EXPECT_EQ(b.lines.lineReversed, c.reversed);
    const int n = static_cast<int>(c.expected.size());
    for (int row : {n, n + 1, 802}) {
      for (int column = 0; column <= 3; ++column) EXPECT_EQ(b.tables.linePoints[row][column], 900) << row;
    }
    // Columns 0 and 3 of the first row stay 900 even when that row holds a point.
    EXPECT_EQ(b.tables.linePoints[0][0], 900);
    EXPECT_EQ(b.tables.linePoints[0][3], 900);
  }
}

TEST(LineWalkTest, EqualEndsLeaveNoPointAndKeepCountAndDirection) {
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  BuildPath(b, 0, 0, 10, 3);
  // The count and direction are forced to values this walk would not give, so the checks after the
  // second call show that equal ends leave both untouched.
  b.lines.linePointCount = 17;
  b.lines.lineReversed = 1;
  BuildPath(b, 40, 40, 40, 40);
  EXPECT_EQ(b.lines.linePointCount, 17);
  EXPECT_EQ(b.lines.lineReversed, 1);
  // The earlier 11-point path is gone: every row reads 900 in x and y, though the count still says
  // 17.
  for (int row = 0; row <= 802; ++row) {
    ASSERT_EQ(b.tables.linePoints[row][1], 900) << row;
    ASSERT_EQ(b.tables.linePoints[row][2], 900) << row;
  }
}

// An end off the board would make a path longer than the table: it is cut
// at the table's last row and nothing past it is written.
TEST(LineWalkTest, APathLongerThanTheTableIsCutAtItsLastRow) {
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  // Sentinels in the tables laid out after linePoints show whether anything was written past its
  // last row.
  b.tables.resultsLog[0][0] = 4242;  // the table right after linePoints
  b.tables.turnTable[0][0] = 4343;
  BuildPath(b, 0, 0, 5000, 10);
  EXPECT_EQ(b.lines.linePointCount, kLinePointRows);
  // The path is x major from x 0, so row i holds x i, and the last kept row holds x kLinePointRows
  // − 1.
  EXPECT_EQ(b.tables.linePoints[kLinePointRows - 1][1], kLinePointRows - 1);
  EXPECT_EQ(b.tables.resultsLog[0][0], 4242);
  EXPECT_EQ(b.tables.turnTable[0][0], 4343);

  // Ends near the int limits still give a capped count, and the walk is reversed because the
  // target's x is the lower one.
  BuildPath(b, 10, 10, -2000000000, 2000000000);
  EXPECT_EQ(b.lines.linePointCount, kLinePointRows);
  EXPECT_EQ(b.lines.lineReversed, 1);
}

// Anchors are offset by 13 to reach the unit centres. In the steep case the centres are (100, 100)
// and (103, 200); at y 130, x is 100 + 3 × 30 / 100 = 100.9, which is cut to 100. A blocker at
// (100, 130) therefore blocks, and one at (101, 130) does not.
TEST(LineOfSightTest, ABlockerOnAnyPixelOfTheWalkBlocksBothTests) {
  const struct {
    const char* name;
    int selectedX, selectedY, otherX, otherY;  // anchors; centres are + 13
    std::vector<std::pair<int, int>> blockers;
    int code;
    int expected;
  } cases[] = {
      {"open ground", 87, 87, 200, 150, {}, 400, 0},
      {"the walk passes between two blockers", 87, 87, 97, 97, {{105, 106}, {106, 105}}, 400, 0},
      {"400 on the line blocks", 87, 87, 97, 97, {{105, 105}}, 400, 1},
      {"399 does not block", 87, 87, 97, 97, {{105, 105}}, 399, 0},
      {"walls and barriers do not block", 87, 87, 97, 97, {{105, 105}}, 358, 0},
      {"the selected centre blocks", 87, 87, 97, 97, {{100, 100}}, 400, 1},
      {"the other centre blocks", 87, 87, 97, 97, {{110, 110}}, 500, 1},
      {"steep line", 87, 87, 90, 187, {{100, 130}}, 400, 1},
      {"steep line misses the next column", 87, 87, 90, 187, {{101, 130}}, 400, 0},
      {"coinciding centres are clear", 87, 87, 87, 87, {{100, 100}}, 400, 0},
      {"centre beyond the right edge", 700, 100, 790, 100, {{799, 113}}, 400, 1},
      {"pixels beyond the right edge block nothing", 700, 100, 790, 100, {}, 400, 0},
      {"centre beyond the bottom edge", 100, 500, 100, 590, {{113, 599}}, 400, 1},
      {"far off the board", 100, 100, 3000, -3000, {}, 400, 0},
  };
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is shared between cases, so terrain is cleared before each case's blockers are
    // written.
    std::fill(b.grids.terrainGrid.cells.begin(), b.grids.terrainGrid.cells.end(), 0);
    for (const auto& [x, y] : c.blockers) b.grids.terrainGrid(x, y) = c.code;
    // Running both directions shows that the result does not depend on which end is the selected
    // one.
    for (bool swapped : {false, true}) {
      SCOPED_TRACE(swapped ? "ends swapped" : "ends as given");
      b.selection.selectedX = swapped ? c.otherX : c.selectedX;
      b.selection.selectedY = swapped ? c.otherY : c.selectedY;
      b.attack.targetX = swapped ? c.selectedX : c.otherX;
      b.attack.targetY = swapped ? c.selectedY : c.otherY;
      // The flag is preset to the opposite of the expected result, so a check that wrote nothing
      // would fail.
      b.attack.losBlocked = 1 - c.expected;
      CheckLosToTarget(b);
      EXPECT_EQ(b.attack.losBlocked, c.expected);

      // The enemy check takes its far end from scanEnemyX and scanEnemyY instead of the attack
      // target.
      b.lines.scanEnemyX = b.attack.targetX;
      b.lines.scanEnemyY = b.attack.targetY;
      b.lines.enemyLosBlocked = 1 - c.expected;
      CheckLosFromEnemy(b);
      EXPECT_EQ(b.lines.enemyLosBlocked, c.expected);
    }
  }
}

TEST(LineOfSightTest, TheLineEndsAreKeptInWalkingOrder) {
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  b.attack.targetX = 200;  // target centre (213, 63)
  b.attack.targetY = 50;
  b.selection.selectedX = 100;  // selected centre (113, 83)
  b.selection.selectedY = 70;
  CheckLosToTarget(b);
  // The stored ends are centres in walking order: the walk is x major and starts at the lower x,
  // the selected centre 113, even though the target was set first.
  EXPECT_EQ(b.lines.lineX1, 113);
  EXPECT_EQ(b.lines.lineY1, 83);
  EXPECT_EQ(b.lines.lineX2, 213);
  EXPECT_EQ(b.lines.lineY2, 63);
}

}  // namespace

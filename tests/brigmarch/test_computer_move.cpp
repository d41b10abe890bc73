// A computer unit's move toward a goal: the diagonal approach, the corners,
// the stall, the budget, walls and barriers, blockers, and the edges of the
// board.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle.h"
#include "computer/computer.h"
#include "platform.h"

namespace {

struct Point {
  int x, y;
};

struct TerrainCell {
  int x, y, code;
};

// Distinct values for the eight grids that travel with a unit.
constexpr int kChit = 104, kStrength = 5, kArmor = 2, kFired = 1, kShaken = 2, kRange = 90, kAntiArmor = 3;

void PlaceUnit(Battle& b, Point at, int chit, int moved) {
  BoardGrids& g = b.grids;
  g.chitGrid(at.x, at.y) = chit;
  g.strengthGrid(at.x, at.y) = kStrength;
  g.armorGrid(at.x, at.y) = kArmor;
  g.movedGrid(at.x, at.y) = moved;
  g.firedGrid(at.x, at.y) = kFired;
  g.shakenGrid(at.x, at.y) = kShaken;
  g.rangeGrid(at.x, at.y) = kRange;
  g.antiArmorGrid(at.x, at.y) = kAntiArmor;
}

struct MoveCase {
  const char* name;
  Point start;
  Point goal;
  int budget;
  Point end;
  int movedAfter;
  int frames;
  std::vector<TerrainCell> terrain = {};
  std::vector<Point> blockers = {};  // anchors of other units (chit 1)
};

// A wall or barrier down the whole of column x.
std::vector<TerrainCell> Column(int x, int code) {
  std::vector<TerrainCell> cells;
  for (int y = 0; y < kBattlefieldRows; ++y) cells.push_back({x, y, code});
  return cells;
}

std::vector<Point> BlockerColumn(int x, int fromY, int toY) {
  std::vector<Point> cells;
  for (int y = fromY; y <= toY; ++y) cells.push_back({x, y});
  return cells;
}

const std::vector<MoveCase>& MoveCases() {
  static const std::vector<MoveCase> cases = {
      // The diagonal approach and the budget.
      {"budget 35 toward (200,300)", {100, 100}, {200, 300}, 35, {134, 134}, 1, 35},
      {"budget 15 toward (200,300)", {100, 100}, {200, 300}, 15, {114, 114}, 1, 15},
      {"budget 1 marks in place", {100, 100}, {200, 300}, 1, {100, 100}, 1, 1},
      // Corners and the stall.
      {"corner from above left", {100, 100}, {120, 120}, 35, {108, 108}, 1, 9},
      {"settles below right, stalls", {140, 150}, {120, 120}, 35, {131, 131}, 0, 25},
      {"settles below right, budget ends", {140, 150}, {120, 120}, 20, {131, 131}, 1, 20},
      {"corner on the way up", {100, 150}, {120, 120}, 35, {108, 132}, 1, 19},
      {"corner on the way left", {160, 100}, {120, 120}, 35, {132, 108}, 1, 29},
      {"standing on the upper left corner", {108, 108}, {120, 120}, 35, {108, 108}, 1, 2},
      {"standing on the lower right corner", {132, 132}, {120, 120}, 35, {131, 131}, 0, 7},
      {"goal within 12 on both axes", {100, 100}, {101, 101}, 35, {100, 100}, 0, 6},
      // Walls 300..358 and barriers 359..398 one pixel beyond the centre.
      {"wall 301 ahead", {100, 100}, {300, 100}, 35, {116, 100}, 1, 17, Column(130, 301)},
      {"barrier 398 ahead", {100, 100}, {300, 100}, 35, {116, 100}, 1, 17, Column(130, 398)},
      {"code 399 passes", {100, 100}, {300, 100}, 35, {134, 100}, 1, 35, Column(130, 399)},
      {"code 299 passes", {100, 100}, {300, 100}, 35, {134, 100}, 1, 35, Column(130, 299)},
      {"wall 300 at once", {100, 100}, {300, 100}, 35, {100, 100}, 1, 1, {{114, 113, 300}}},
      {"wall below, goal below", {100, 100}, {100, 300}, 35, {100, 100}, 1, 1, {{113, 114, 320}}},
      {"wall above, goal above", {100, 300}, {100, 100}, 35, {100, 300}, 1, 1, {{113, 312, 320}}},
      {"wall left, goal left", {300, 100}, {100, 100}, 35, {300, 100}, 1, 1, {{312, 113, 320}}},
      {"wall on the far side is never tested", {100, 100}, {300, 100}, 35, {134, 100}, 1, 35, {{112, 113, 301}}},
      // Blockers: only an anchor on the unit's own row or column, within 12.
      {"blocker 12 to the right", {100, 100}, {300, 100}, 35, {100, 100}, 0, 6, {}, {{112, 100}}},
      {"blocker 13 to the right", {100, 100}, {300, 100}, 35, {101, 100}, 0, 7, {}, {{113, 100}}},
      {"blocker off the row", {100, 100}, {300, 100}, 5, {104, 100}, 1, 5, {}, {{112, 90}}},
      // The edges of the board: a step that would leave the grid is not
      // taken, and pixels beyond it hold no unit and no barrier.
      {"left edge", {0, 200}, {0, 200}, 35, {0, 200}, 0, 6, {}, {{5, 200}}},
      {"top edge", {300, 0}, {300, 1}, 35, {300, 0}, 0, 6, {}, {{301, 5}}},
      {"right edge", {799, 200}, {799, 200}, 35, {798, 200}, 0, 7},
      {"bottom row of the battlefield", {300, 565}, {300, 565}, 35, {300, 564}, 0, 7},
      {"anchor at (0,0)", {0, 0}, {5, 5}, 35, {0, 0}, 0, 6, {}, {{5, 0}}},
      {"right edge toward the goal", {790, 100}, {799, 300}, 35, {790, 134}, 1, 35},
      // With its up step blocked the unit walks down toward the goal's y + 12
      // but never leaves the battlefield rows.
      {"walks down to row 565 only", {300, 555}, {300, 560}, 35, {300, 565}, 0, 16, {}, BlockerColumn(300, 543, 554)},
  };
  return cases;
}

class ComputerMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    battle = std::make_unique<Battle>();
    CreateBattleGrids(*battle);
  }
  void TearDown() override { SelectHeadlessBackend(); }

  void Prepare(Point start, Point goal, int budget) {
    Battle& b = *battle;
    b.selection = {};
    b.selection.selectedX = start.x;
    b.selection.selectedY = start.y;
    b.selection.selectedChit = kChit;
    b.attack.targetX = goal.x;
    b.attack.targetY = goal.y;
    b.computer.moveStepsLeft = budget;
    b.results.attackResult = 2;
  }

  std::unique_ptr<Battle> battle;
};

TEST_F(ComputerMoveTest, MovesAsTheRulesSay) {
  for (const MoveCase& c : MoveCases()) {
    SCOPED_TRACE(c.name);
    battle = std::make_unique<Battle>();
    CreateBattleGrids(*battle);
    Battle& b = *battle;
    for (const TerrainCell& t : c.terrain) b.grids.terrainGrid(t.x, t.y) = t.code;
    for (const Point& p : c.blockers) b.grids.chitGrid(p.x, p.y) = 1;
    PlaceUnit(b, c.start, kChit, 0);
    b.grids.movedGrid(c.start.x, c.start.y) = 0;
    Prepare(c.start, c.goal, c.budget);

    const uint64_t framesBefore = FlipCount();
    MoveComputerUnit(b);

    EXPECT_EQ(FlipCount() - framesBefore, static_cast<uint64_t>(c.frames));
    const BoardGrids& g = b.grids;
    EXPECT_EQ(g.chitGrid(c.end.x, c.end.y), kChit) << "ends at " << c.end.x << "," << c.end.y;
    EXPECT_EQ(g.strengthGrid(c.end.x, c.end.y), kStrength);
    EXPECT_EQ(g.armorGrid(c.end.x, c.end.y), kArmor);
    EXPECT_EQ(g.firedGrid(c.end.x, c.end.y), kFired);
    EXPECT_EQ(g.shakenGrid(c.end.x, c.end.y), kShaken);
    EXPECT_EQ(g.rangeGrid(c.end.x, c.end.y), kRange);
    EXPECT_EQ(g.antiArmorGrid(c.end.x, c.end.y), kAntiArmor);
    EXPECT_EQ(g.movedGrid(c.end.x, c.end.y), c.movedAfter);
    if (c.end.x != c.start.x || c.end.y != c.start.y) {
      for (const Grid* grid : GridsInFileOrder(g)) {
        if (grid != &g.terrainGrid) {
          EXPECT_EQ((*grid)(c.start.x, c.start.y), 0);
        }
      }
    }
    // The unit is the only one of its kind: nothing was copied elsewhere.
    int units = 0;
    for (int32_t v : g.chitGrid.cells) units += v == kChit;
    EXPECT_EQ(units, 1);
    EXPECT_EQ(b.selection.selectedX, 0);
    EXPECT_EQ(b.selection.selectedY, 0);
    EXPECT_EQ(b.selection.selectedChit, 0);
    EXPECT_EQ(b.results.attackResult, 0);
  }
}

// Refused at entry: no frame, and only the selection (and, without a goal,
// the moved mark) changes.
TEST_F(ComputerMoveTest, RefusalsAtEntry) {
  const struct {
    const char* name;
    Point goal;
    int movedBefore;
  } cases[] = {
      {"goal (0,0) marks in place", {0, 0}, 0},
      {"already moved", {200, 300}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle = std::make_unique<Battle>();
    CreateBattleGrids(*battle);
    Battle& b = *battle;
    PlaceUnit(b, {100, 100}, kChit, c.movedBefore);
    Prepare({100, 100}, c.goal, 35);
    const uint64_t framesBefore = FlipCount();
    MoveComputerUnit(b);
    EXPECT_EQ(FlipCount(), framesBefore);
    EXPECT_EQ(b.grids.chitGrid(100, 100), kChit);
    EXPECT_EQ(b.grids.movedGrid(100, 100), 1);
    EXPECT_EQ(b.selection.selectedX, 0);
    EXPECT_EQ(b.selection.selectedY, 0);
    EXPECT_EQ(b.selection.selectedChit, 0);
    EXPECT_EQ(b.results.attackResult, 2);
    EXPECT_EQ(b.computer.moveStepsLeft, 35);
  }
}

// A selection on an empty pixel is not refused: the passes carry zeros and
// the end marks the pixel it reached.
TEST_F(ComputerMoveTest, EmptyPixelStillRuns) {
  Battle& b = *battle;
  Prepare({100, 100}, {200, 300}, 5);
  b.selection.selectedChit = 0;
  const uint64_t framesBefore = FlipCount();
  MoveComputerUnit(b);
  EXPECT_EQ(FlipCount() - framesBefore, 5u);
  EXPECT_EQ(b.grids.movedGrid(104, 104), 1);
  EXPECT_EQ(b.grids.chitGrid(104, 104), 0);
}

}  // namespace

// The player's move order: the walk along the pixel line, walls, blockers,
// refusals, the undo copy, the flags and the frames drawn.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle.h"
#include "battlerules/player_actions.h"
#include "platform.h"

namespace {

struct Cell {
  int x, y, value;
};

struct Anchor {
  int x, y;
};

// Distinct values for the eight grids that travel with a unit.
constexpr int kStrength = 7, kArmor = 2, kFired = 1, kShaken = 2, kRange = 90, kAntiArmor = 3;

void PlaceUnit(Battle& b, int x, int y, int chit, int moved) {
  BoardGrids& g = b.grids;
  g.chitGrid(x, y) = chit;
  g.strengthGrid(x, y) = kStrength;
  g.armorGrid(x, y) = kArmor;
  g.movedGrid(x, y) = moved;
  g.firedGrid(x, y) = kFired;
  g.shakenGrid(x, y) = kShaken;
  g.rangeGrid(x, y) = kRange;
  g.antiArmorGrid(x, y) = kAntiArmor;
}

struct MoveCase {
  const char* name;
  Anchor start;
  int chit;
  int movedBefore;
  Anchor click;
  std::vector<Cell> terrain;
  std::vector<Anchor> blockers;  // other units' anchors (chit 101)
  Anchor end;                    // where the unit stands afterwards
  int movedAfter;                // its moved flag there
  bool undoTaken;
  bool selectionKept;            // only the fixed chits keep it
  Anchor targetAfter;            // the destination anchor, or the click when refused
  int animatedFrames;
};

const std::vector<MoveCase>& MoveCases() {
  static const std::vector<MoveCase> cases = {
      {"fixed chit 13 refuses", {100, 100}, 13, 0, {153, 113}, {}, {}, {100, 100}, 0, false, true, {153, 113}, 0},
      {"fixed chit 15 refuses", {100, 100}, 15, 0, {153, 113}, {}, {}, {100, 100}, 0, false, true, {153, 113}, 0},
      {"no point given", {100, 100}, 3, 0, {0, 0}, {}, {}, {100, 100}, 1, false, false, {0, 0}, 0},
      {"already moved", {100, 100}, 3, 1, {153, 113}, {}, {}, {100, 100}, 1, false, false, {153, 113}, 0},
      {"40 pixels right", {100, 100}, 3, 0, {153, 113}, {}, {}, {140, 100}, 1, true, false, {140, 100}, 40},
      {"own centre", {100, 100}, 3, 0, {113, 113}, {}, {}, {100, 100}, 1, true, false, {100, 100}, 1},
      {"click 13 keeps 13", {50, 50}, 3, 0, {13, 63}, {}, {}, {13, 50}, 1, true, false, {13, 50}, 37},
      {"click 14 gives 1", {50, 50}, 3, 0, {14, 63}, {}, {}, {1, 50}, 1, true, false, {1, 50}, 49},
      {"click 0 gives 0", {50, 50}, 3, 0, {63, 0}, {}, {}, {50, 0}, 1, true, false, {50, 0}, 50},
      {"diagonal arrives", {100, 100}, 3, 0, {117, 115}, {}, {}, {104, 102}, 1, true, false, {104, 102}, 4},
      // Wall codes 300..358 stop at the probe one pixel right of the centre.
      {"wall 301 ahead", {100, 100}, 3, 0, {153, 113}, {{114, 113, 301}}, {}, {100, 100}, 1, true, false, {140, 100}, 0},
      {"wall 300 ahead", {100, 100}, 3, 0, {153, 113}, {{114, 113, 300}}, {}, {100, 100}, 1, true, false, {140, 100}, 0},
      {"wall 358 ahead", {100, 100}, 3, 0, {153, 113}, {{114, 113, 358}}, {}, {100, 100}, 1, true, false, {140, 100}, 0},
      {"barrier 359 passes", {100, 100}, 3, 0, {153, 113}, {{114, 113, 359}}, {}, {140, 100}, 1, true, false, {140, 100}, 40},
      {"barrier 361 passes", {100, 100}, 3, 0, {153, 113}, {{114, 113, 361}}, {}, {140, 100}, 1, true, false, {140, 100}, 40},
      {"blocker 401 passes", {100, 100}, 3, 0, {153, 113}, {{114, 113, 401}}, {}, {140, 100}, 1, true, false, {140, 100}, 40},
      {"wall met on the way", {100, 100}, 3, 0, {153, 113}, {{124, 113, 320}}, {}, {110, 100}, 1, true, false, {140, 100}, 10},
      {"wall behind is no wall", {100, 100}, 3, 0, {153, 113}, {{112, 113, 320}}, {}, {140, 100}, 1, true, false, {140, 100}, 40},
      {"wall left, moving left", {100, 100}, 3, 0, {73, 113}, {{112, 113, 330}}, {}, {100, 100}, 1, true, false, {60, 100}, 0},
      {"wall above, moving up", {100, 100}, 3, 0, {113, 73}, {{113, 112, 330}}, {}, {100, 100}, 1, true, false, {100, 60}, 0},
      // Down and right with a wall below the centre only: the line's next
      // point lies to the right, but the probe below stops the move.
      {"diagonal, wall below only", {100, 100}, 3, 0, {153, 123}, {{113, 114, 310}}, {}, {100, 100}, 1, true, false, {140, 110}, 0},
      {"wall diagonally ahead unseen", {100, 100}, 3, 0, {153, 153}, {{114, 114, 310}}, {}, {140, 140}, 1, true, false, {140, 140}, 40},
      // Blockers: another unit's anchor exactly on the line stops the walk.
      {"anchor on the line", {100, 100}, 3, 0, {153, 113}, {}, {{120, 100}}, {119, 100}, 1, true, false, {140, 100}, 24},
      {"anchor next on the line", {100, 100}, 3, 0, {153, 113}, {}, {{101, 100}}, {100, 100}, 0, true, false, {140, 100}, 5},
      {"anchor beside the line", {100, 100}, 3, 0, {153, 113}, {}, {{120, 101}}, {140, 100}, 1, true, false, {140, 100}, 40},
      // The minor step comes first: (200,100) to (196,101) passes (199,101).
      {"minor step first", {200, 100}, 3, 0, {209, 114}, {}, {{198, 101}}, {199, 101}, 1, true, false, {196, 101}, 6},
      // A release over the dashboard or at the right edge keeps the chit
      // where it is drawn whole and every scan reaches it.
      {"release over the dashboard", {400, 530}, 3, 0, {413, 590}, {}, {}, {400, 540}, 1, true, false, {400, 540}, 10},
      {"release at the right edge", {760, 100}, 3, 0, {799, 113}, {}, {}, {774, 100}, 1, true, false, {774, 100}, 14},
  };
  return cases;
}

class PlayerMoveTest : public ::testing::Test {
 protected:
  void SetUp() override { SelectHeadlessBackend(); OpenGraphics(800, 600, 32, 60, 0); }
  void TearDown() override { SelectHeadlessBackend(); }
};

TEST_F(PlayerMoveTest, MoveTable) {
  for (const MoveCase& c : MoveCases()) {
    for (int animated : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << (animated ? " (animated)" : ""));
      auto battle = std::make_unique<Battle>();
      Battle& b = *battle;
      CreateBattleGrids(b);
      PlaceUnit(b, c.start.x, c.start.y, c.chit, c.movedBefore);
      for (const Cell& t : c.terrain) b.grids.terrainGrid(t.x, t.y) = t.value;
      for (const Anchor& a : c.blockers) b.grids.chitGrid(a.x, a.y) = 101;
      b.selection.selectedX = c.start.x;
      b.selection.selectedY = c.start.y;
      b.selection.selectedChit = c.chit;
      b.attack.targetX = c.click.x;
      b.attack.targetY = c.click.y;
      b.screens.animatedMovement = animated;
      b.results.attackResult = 2;
      b.turns.undoTurnFlag = 1;
      b.backup.chitBackupGrid(c.start.x, c.start.y) = -5;  // shows whether a copy was taken
      const uint64_t framesBefore = FlipCount();

      MovePlayerUnit(b);

      EXPECT_EQ(FlipCount() - framesBefore, animated ? static_cast<uint64_t>(c.animatedFrames) : 0u);
      const BoardGrids& g = b.grids;
      EXPECT_EQ(g.chitGrid(c.end.x, c.end.y), c.chit);
      EXPECT_EQ(g.strengthGrid(c.end.x, c.end.y), kStrength);
      EXPECT_EQ(g.armorGrid(c.end.x, c.end.y), kArmor);
      EXPECT_EQ(g.firedGrid(c.end.x, c.end.y), kFired);
      EXPECT_EQ(g.shakenGrid(c.end.x, c.end.y), kShaken);
      EXPECT_EQ(g.rangeGrid(c.end.x, c.end.y), kRange);
      EXPECT_EQ(g.antiArmorGrid(c.end.x, c.end.y), kAntiArmor);
      EXPECT_EQ(g.movedGrid(c.end.x, c.end.y), c.movedAfter);
      if (c.end.x != c.start.x || c.end.y != c.start.y) {
        for (const Grid* grid : {&g.chitGrid, &g.strengthGrid, &g.armorGrid, &g.movedGrid, &g.firedGrid,
                                 &g.shakenGrid, &g.rangeGrid, &g.antiArmorGrid}) {
          EXPECT_EQ((*grid)(c.start.x, c.start.y), 0);
        }
      }
      // Terrain belongs to the pixel; other units stay put.
      for (const Cell& t : c.terrain) EXPECT_EQ(g.terrainGrid(t.x, t.y), t.value);
      for (const Anchor& a : c.blockers) EXPECT_EQ(g.chitGrid(a.x, a.y), 101);

      if (c.undoTaken) {
        EXPECT_EQ(b.backup.chitBackupGrid(c.start.x, c.start.y), c.chit);
        EXPECT_EQ(b.backup.movedBackupGrid(c.start.x, c.start.y), c.movedBefore);
        EXPECT_EQ(b.backup.attackResultBackup, 2);
        EXPECT_EQ(b.turns.undoTurnFlag, 0);
        EXPECT_EQ(b.results.attackResult, 0);
      } else {
        EXPECT_EQ(b.backup.chitBackupGrid(c.start.x, c.start.y), -5);
        EXPECT_EQ(b.turns.undoTurnFlag, 1);
        EXPECT_EQ(b.results.attackResult, 2);
      }
      if (c.selectionKept) {
        EXPECT_EQ(b.selection.selectedX, c.start.x);
        EXPECT_EQ(b.selection.selectedY, c.start.y);
        EXPECT_EQ(b.selection.selectedChit, c.chit);
      } else {
        EXPECT_EQ(b.selection.selectedX, 0);
        EXPECT_EQ(b.selection.selectedY, 0);
        EXPECT_EQ(b.selection.selectedChit, 0);
      }
      EXPECT_EQ(b.attack.targetX, c.targetAfter.x);
      EXPECT_EQ(b.attack.targetY, c.targetAfter.y);
    }
  }
}

// A unit blocked at its very first step keeps an unset flag and can be
// ordered again in the same turn, along another line.
TEST_F(PlayerMoveTest, BlockedAtTheFirstStepCanBeOrderedAgain) {
  auto battle = std::make_unique<Battle>();
  Battle& b = *battle;
  CreateBattleGrids(b);
  PlaceUnit(b, 100, 100, 4, 0);
  b.grids.chitGrid(101, 100) = 102;
  for (const Anchor click : {Anchor{153, 113}, Anchor{113, 153}}) {
    b.selection = SelectionState{};
    b.selection.selectedX = 100;
    b.selection.selectedY = 100;
    b.selection.selectedChit = 4;
    b.attack.targetX = click.x;
    b.attack.targetY = click.y;
    MovePlayerUnit(b);
  }
  EXPECT_EQ(b.grids.chitGrid(100, 100), 0);
  EXPECT_EQ(b.grids.chitGrid(100, 140), 4);
  EXPECT_EQ(b.grids.movedGrid(100, 140), 1);
}

// The move touches nothing outside the grids from the corners of the board,
// whatever the clicked point.
TEST_F(PlayerMoveTest, CornersStayInsideTheGrids) {
  const Anchor corners[] = {{0, 0}, {774, 0}, {0, 540}, {774, 540}, {786, 586}};
  const Anchor clicks[] = {{799, 599}, {1, 1}, {799, 0}, {0, 599}, {400, 300}};
  for (const Anchor start : corners) {
    for (const Anchor click : clicks) {
      SCOPED_TRACE(testing::Message() << start.x << "," << start.y << " -> " << click.x << "," << click.y);
      auto battle = std::make_unique<Battle>();
      Battle& b = *battle;
      CreateBattleGrids(b);
      PlaceUnit(b, start.x, start.y, 2, 0);
      b.selection.selectedX = start.x;
      b.selection.selectedY = start.y;
      b.selection.selectedChit = 2;
      b.attack.targetX = click.x;
      b.attack.targetY = click.y;
      MovePlayerUnit(b);
      EXPECT_LE(b.attack.targetX, 774);
      EXPECT_LE(b.attack.targetY, 540);
      EXPECT_EQ(b.grids.chitGrid(b.attack.targetX, b.attack.targetY), 2);
    }
  }
}

}  // namespace

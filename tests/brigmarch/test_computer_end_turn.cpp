// The end of the player's turn: the scores before and after the computer's
// turn and the turns counted, readying the units, the plan the draw picks,
// and the bookkeeping around the turn (log, undo copy, counters, button,
// selection, keys, results page).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "battle.h"
#include "computer/computer.h"
#include "computer_fixture.h"
#include "platform.h"

namespace {

struct Unit {
  int x, y, chit;
  int strength = 0, armor = 0, antiArmor = 0;
  int range = 0, moved = 1, fired = 1, shaken = 0;
};

// Called with a brace list of this file's own unit record.
constexpr auto* PlaceUnit = &computer_test::PlaceUnit<Unit>;

// A unit worth `total` (1 for the unit, the rest strength). Units placed by
// these sit far apart and start moved and fired, so the computer's turn
// leaves them as they are.
Unit Friendly(int total, int x = 50) { return {x, 50, 1, total - 1}; }
Unit Enemy(int total, int x = 600) { return {x, 500, 101, total - 1}; }

class EndTurnTest : public computer_test::ComputerTest {};

TEST_F(EndTurnTest, ScoresAndCountsTheTurn) {
  const struct {
    const char* name;
    std::vector<Unit> units;
    int64_t scoreBefore, scoreAfter;
    int plusTurns, minusTurns;  // counted by this end of turn
  } cases[] = {
      {"empty battlefield", {}, 0, 0, 0, 0},
      {"equal totals", {Friendly(10), Enemy(10)}, 0, 0, 0, 0},
      {"only friendly units", {Friendly(3)}, 100, 100, 1, 0},
      {"only enemy units", {Enemy(3)}, -100, -100, 0, 1},
      {"28 against 10", {Friendly(28), Enemy(10)}, 100, 100, 1, 0},
      {"21 against 10", {Friendly(21), Enemy(10)}, 65, 65, 0, 0},
      {"10 against 28", {Friendly(10), Enemy(28)}, -100, -100, 0, 1},
      // Anchored on the last two columns or rows: readied but not counted.
      {"uncounted cells", {Friendly(5), {798, 50, 101, 9}, {50, 564, 101, 9}}, 100, 100, 1, 0},
      // An enemy from an uncounted row marches in during the computer's turn:
      // the turn is scored on the battle after it.
      {"100 before, not after", {{400, 450, 2, 4, 0, 0, 0, 0, 0}, {400, 565, 101, 49, 0, 0, 200, 0, 1}}, 100, -100,
       0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle = NewBattle();
    Battle& b = *battle;
    for (const Unit& u : c.units) PlaceUnit(b, u);
    b.turns.turnsAtPlus100 = 4;
    b.turns.turnsAtMinus100 = 6;
    b.turns.turnNumber = 9;
    const uint64_t draws = RandomDrawCount();

    EndTurn(b);

    EXPECT_GE(RandomDrawCount() - draws, 1u);
    EXPECT_EQ(b.turns.lastTurnTotals[kLastScore], c.scoreBefore);
    EXPECT_EQ(b.turns.reportTotals[kScore], c.scoreAfter);
    EXPECT_EQ(b.turns.turnsAtPlus100, 4 + c.plusTurns);
    EXPECT_EQ(b.turns.turnsAtMinus100, 6 + c.minusTurns);
    EXPECT_EQ(b.turns.turnNumber, 9);
    EXPECT_EQ(b.results.resultsPage, 1);
  }
}

// The last-turn figures in their own order, from the battle as the player
// left it.
TEST_F(EndTurnTest, LastTurnFiguresInTheirOrder) {
  Battle& b = *battle;
  PlaceUnit(b, {50, 50, 1, 5, 2, 1});
  PlaceUnit(b, {50, 150, 3, 3, 0, 4});
  PlaceUnit(b, {600, 500, 102, 7, 3, 0});
  EndTurn(b);
  // P = 2 + 8 + 2 + 5 + 2 + 1 = 20 against C = 1 + 7 + 3 + 0 + 0 + 1 = 12 scores 40.
  const std::array<int64_t, 13> expected = {2, 8, 1, 2, 2, 5, 40, 1, 7, 1, 3, 0, 0};
  for (int k = 0; k < 13; ++k) EXPECT_EQ(b.turns.lastTurnTotals[k], expected[k]) << "element " << k;
}

TEST_F(EndTurnTest, ReadiesEveryUnit) {
  const struct {
    const char* name;
    Unit unit;
    int movedAfter, firedAfter, shakenAfter;
  } cases[] = {
      {"computer shaken 2 to 1", {600, 100, 101, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
      {"computer shaken 1 to 0", {600, 160, 115, 3, 0, 0, 0, 1, 1, 1}, 0, 0, 0},
      {"computer shaken 3 stays", {600, 220, 108, 3, 0, 0, 0, 1, 1, 3}, 0, 0, 3},
      {"player shaken 2 to 1", {50, 100, 4, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
      {"player shaken 1 to 0", {50, 160, 15, 3, 0, 0, 0, 1, 1, 1}, 0, 0, 0},
      {"chit 99 is readied", {50, 220, 99, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
      {"chit 199 is readied", {600, 280, 199, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
      {"chit 200 is not", {600, 340, 200, 3, 0, 0, 0, 1, 1, 2}, 1, 1, 2},
      {"chit 0 is not", {600, 400, 0, 3, 0, 0, 0, 1, 1, 2}, 1, 1, 2},
      {"last column", {799, 100, 103, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
      {"dashboard row 599", {300, 599, 103, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
      {"origin", {0, 0, 2, 3, 0, 0, 0, 1, 1, 2}, 0, 0, 1},
  };
  Battle& b = *battle;
  for (const auto& c : cases) PlaceUnit(b, c.unit);
  EndTurn(b);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(b.grids.movedGrid(c.unit.x, c.unit.y), c.movedAfter);
    EXPECT_EQ(b.grids.firedGrid(c.unit.x, c.unit.y), c.firedAfter);
    EXPECT_EQ(b.grids.shakenGrid(c.unit.x, c.unit.y), c.shakenAfter);
  }
}

// The first draw of the end of turn picks the plan: 1..10 plan A, 11..20
// plan B. On this board plan A moves the computer unit right and up, plan B
// left and down (their Approach 1 sweeps meet the two player units in
// opposite orders).
TEST_F(EndTurnTest, TheDrawPicksThePlan) {
  for (const int draw : {10, 11, 1, 20}) {
    SCOPED_TRACE("draw " + std::to_string(draw));
    int seed = 1;
    for (;; ++seed) {
      SeedRandom(seed);
      if (RandomIntInRange(1, 20) == draw) break;
    }
    battle = NewBattle();
    Battle& b = *battle;
    PlaceUnit(b, {200, 200, 101, 3, 0, 0, 40, 0, 1});
    PlaceUnit(b, {165, 230, 2, 3});
    PlaceUnit(b, {235, 170, 3, 3});
    SeedRandom(seed);
    EndTurn(b);
    int unitX = -1;
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < kBattlefieldRows; ++y) {
        if (b.grids.chitGrid(x, y) == 101) unitX = x;
      }
    }
    if (draw <= 10) {
      EXPECT_GT(unitX, 200);
    } else {
      EXPECT_LT(unitX, 200);
    }
  }
}

// The battlefield draws inside the computer's turn skip the wheel test, so a
// wheel turned meanwhile leaves every move and attack to the unit the plan
// chose: the turn ends exactly as it would have without it.
TEST_F(EndTurnTest, WheelTurnedDuringTheTurnChangesNothing) {
  std::unique_ptr<Battle> runs[2];
  for (int turned = 0; turned < 2; ++turned) {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    runs[turned] = NewBattle();
    Battle& b = *runs[turned];
    PlaceUnit(b, {200, 200, 101, 5, 0, 2, 40, 0, 0});
    PlaceUnit(b, {230, 380, 103, 5, 0, 2, 60, 0, 0});
    PlaceUnit(b, {165, 230, 2, 3, 0, 0, 0, 0, 0});
    PlaceUnit(b, {235, 170, 3, 1, 0, 0, 0, 0, 0});
    PlaceUnit(b, {240, 330, 4, 3, 0, 0, 0, 0, 0});
    if (turned == 1) platform_detail::TurnWheel(3);
    SeedRandom(1234);
    EndTurn(b);
  }
  const Battle &still = *runs[0], &turned = *runs[1];
  EXPECT_GT(still.tables.resultsLog[0][1], 0);  // the computer did fire
  EXPECT_TRUE(still.grids.chitGrid.cells == turned.grids.chitGrid.cells);
  EXPECT_TRUE(still.grids.strengthGrid.cells == turned.grids.strengthGrid.cells);
  EXPECT_TRUE(still.tables.resultsLog == turned.tables.resultsLog);
  EXPECT_EQ(still.results.cpuHits, turned.results.cpuHits);
}

TEST_F(EndTurnTest, BookkeepingAroundTheTurn) {
  for (const int buttonBefore : {0, 1}) {
    SCOPED_TRACE("button " + std::to_string(buttonBefore));
    battle = NewBattle();
    Battle& b = *battle;
    PlaceUnit(b, Friendly(5));
    PlaceUnit(b, Enemy(5));
    for (int row = 0; row < kResultsRows; ++row) {
      for (int column = 0; column < kResultsColumns; ++column) b.tables.resultsLog[row][column] = 1000 + row;
    }
    b.grids.terrainGrid(300, 300) = 204;
    b.grids.chitGrid(10, 580) = 7;  // rows below the battlefield are not copied
    b.results.resultsRow = 15;
    b.results.hitsSoFar = 4;
    b.results.cpuHits = 2;
    b.results.attackResult = 1;
    b.results.losWasBad = 1;
    b.results.lastAttackMissed = 1;
    b.turns.undoTurnFlag = 0;
    b.toggles.endTurnButtonState = buttonBefore;
    b.selection.selectedX = 50;
    b.selection.selectedY = 50;
    b.selection.selectedChit = 1;
    b.attack.targetX = 600;
    b.attack.targetY = 500;
    b.attack.targetChit = 101;
    platform_detail::PressKey('T');
    platform_detail::PressKey(kKeyEscape);

    EndTurn(b);

    // The log: rows 0..99, columns 0..14 cleared; nothing else.
    for (int row = 0; row < kResultsRows; ++row) {
      for (int column = 0; column < kResultsColumns; ++column) {
        const int expected = row < 100 && column < 15 ? 0 : 1000 + row;
        ASSERT_EQ(b.tables.resultsLog[row][column], expected) << "row " << row << " column " << column;
      }
    }
    // The undo copy holds the battle from before the computer's turn, with
    // the player's hits already cleared.
    EXPECT_EQ(b.backup.chitBackupGrid(50, 50), 1);
    EXPECT_EQ(b.backup.movedBackupGrid(50, 50), 1);
    EXPECT_EQ(b.backup.terrainBackupGrid(300, 300), 204);
    EXPECT_EQ(b.backup.chitBackupGrid(10, 580), 0);
    EXPECT_EQ(b.backup.hitsSoFarBackup, 0);
    EXPECT_EQ(b.backup.cpuHitsBackup, 2);
    EXPECT_EQ(b.backup.attackResultBackup, 1);
    EXPECT_EQ(b.turns.undoTurnFlag, 1);
    // The counters for the next turn.
    EXPECT_EQ(b.results.resultsRow, 0);
    EXPECT_EQ(b.results.hitsSoFar, 0);
    EXPECT_EQ(b.results.cpuHits, 0);
    EXPECT_EQ(b.results.losWasBad, 0);
    EXPECT_EQ(b.results.lastAttackMissed, 0);
    EXPECT_EQ(b.results.resultsPage, 1);
    EXPECT_EQ(b.toggles.endTurnButtonState, 1 - buttonBefore);
    EXPECT_EQ(b.selection.selectedX, 0);
    EXPECT_EQ(b.selection.selectedY, 0);
    EXPECT_EQ(b.selection.selectedChit, 0);
    // The units are ready again, and every key pressed meanwhile is gone.
    EXPECT_EQ(b.grids.movedGrid(50, 50), 0);
    EXPECT_EQ(b.grids.firedGrid(600, 500), 0);
    EXPECT_EQ(CountKeyPresses('T'), 0);
    EXPECT_EQ(CountKeyPresses(kKeyEscape), 0);
  }
}

}  // namespace

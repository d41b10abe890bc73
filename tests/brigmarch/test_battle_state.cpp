// Start values, grid creation, the after-menu values, the battle reset and
// the undo copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "battle.h"
#include "platform.h"

namespace {

// Each test builds its own Battle on the heap, so nothing set by one test carries into the next.
std::unique_ptr<Battle> NewBattle() { return std::make_unique<Battle>(); }

// A value per cell that differs between grids, columns and rows.
int32_t Pattern(int g, int x, int y) { return (g + 1) * 1'000'000 + x * 1000 + y - 7; }

// Writes Pattern into every cell of every board grid, in file order, so a copy that mixes up
// grids, columns or rows shows a wrong value. For example, grid 0 at (2, 5) holds 1,000,000 +
// 2,000 + 5 - 7 = 1,001,998. UndoCopyTest calls it only after CreateBattleGrids, once the grids
// hold their cells.
void FillPattern(Battle& b) {
  const auto grids = GridsInFileOrder(b.grids);
  for (int g = 0; g < kBoardGridCount; ++g) {
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < kGridHeight; ++y) (*grids[g])(x, y) = Pattern(g, x, y);
    }
  }
}

// A new Battle has no grid created yet but already holds its names, dice, command values and
// button states.
TEST(BattleState, StartValues) {
  auto b = NewBattle();
  for (const Grid* g : GridsInFileOrder(b->grids)) EXPECT_FALSE(g->Created());
  EXPECT_EQ(b->chitName[ChitSlot(1)], u"Commander - Strength =");
  for (int chit = 2; chit <= 15; ++chit) EXPECT_EQ(b->chitName[ChitSlot(chit)], u"Inf -       Strength =");
  for (int chit : {101, 106, 111}) EXPECT_EQ(b->chitName[ChitSlot(chit)], u"Enemy Inf - Strength =");
  for (int chit : {102, 105, 107, 110, 112, 114}) EXPECT_EQ(b->chitName[ChitSlot(chit)], u"Enemy     - Strength =");
  EXPECT_EQ(b->chitName[ChitSlot(115)], u"Enemy HQ  - Strength =");
  // Every name is exactly 22 characters, the slots not checked one by one above included.
  for (const auto& name : b->chitName) EXPECT_EQ(name.size(), 22u);
  EXPECT_EQ(b->command.commandRadius, 100);
  EXPECT_EQ(b->command.commandRangeBonus, 35);
  EXPECT_EQ(b->command.commandRadiusCopy, 100);
  EXPECT_EQ(b->dice.greenDie1, 1);
  EXPECT_EQ(b->dice.greenDie2, 6);
  EXPECT_EQ(b->dice.redDie1, 4);
  EXPECT_EQ(b->dice.redDie2, 3);
  EXPECT_EQ(b->editor.editorSelection, 1);
  EXPECT_EQ(b->menu.menuLine, u"0");
  EXPECT_EQ(b->toggles.loadButtonState, 0);
}

// Chits 1 to 15 map to slots 0 to 14 and chits 101 to 115 to slots 15 to 29, for example 101 to
// 15. Any other number gives -1. The last loop checks that ChitOfSlot undoes ChitSlot for every
// slot.
TEST(BattleState, ChitSlotsFollowTheFileOrder) {
  EXPECT_EQ(ChitSlot(1), 0);
  EXPECT_EQ(ChitSlot(15), 14);
  EXPECT_EQ(ChitSlot(101), 15);
  EXPECT_EQ(ChitSlot(115), 29);
  for (int chit : {0, 16, 100, 116, -1, 88}) EXPECT_EQ(ChitSlot(chit), -1) << chit;
  for (int slot = 0; slot < kChitTypes; ++slot) EXPECT_EQ(ChitSlot(ChitOfSlot(slot)), slot);
}

// The first call creates each board and backup grid filled with zeros. A second call must leave
// the cells and their storage as they are.
TEST(BattleState, GridsAreCreatedOnceAllZero) {
  auto b = NewBattle();
  CreateBattleGrids(*b);
  for (const Grid* g : GridsInFileOrder(b->grids)) {
    ASSERT_TRUE(g->Created());
    EXPECT_EQ(std::count(g->cells.begin(), g->cells.end(), 0), kGridCells);
  }
  for (const Grid* g : GridsInFileOrder(b->backup)) ASSERT_TRUE(g->Created());
  // A later pass reuses them as the last battle left them.
  b->grids.terrainGrid(799, 599) = 401;
  b->backup.chitBackupGrid(3, 4) = 7;
  // The storage address is kept, so an equal pointer after the second call shows the grid was
  // neither rebuilt nor moved.
  const int32_t* before = b->grids.terrainGrid.data();
  CreateBattleGrids(*b);
  EXPECT_EQ(b->grids.terrainGrid(799, 599), 401);
  EXPECT_EQ(b->backup.chitBackupGrid(3, 4), 7);
  EXPECT_EQ(b->grids.terrainGrid.data(), before);
}

// Cells are stored column by column, 600 to a column, so (2, 5) sits at index 2 × 600 + 5 = 1205.
// ValueAt returns 0 for any coordinate off the grid, and SetValue ignores it.
TEST(BattleState, GridAddressingIsColumnMajor) {
  auto b = NewBattle();
  CreateBattleGrids(*b);
  b->grids.rangeGrid(2, 5) = 9;
  EXPECT_EQ(b->grids.rangeGrid.cells[2 * 600 + 5], 9);
  EXPECT_EQ(b->grids.rangeGrid.Column(2)[5], 9);
  EXPECT_EQ(b->grids.rangeGrid.ValueAt(2, 5), 9);
  EXPECT_EQ(b->grids.rangeGrid.ValueAt(-1, 5), 0);
  EXPECT_EQ(b->grids.rangeGrid.ValueAt(800, 5), 0);
  EXPECT_EQ(b->grids.rangeGrid.ValueAt(2, 600), 0);
  b->grids.rangeGrid.SetValue(800, 0, 5);  // ignored
  b->grids.rangeGrid.SetValue(0, -1, 5);   // ignored
  // No cell holds 5, so neither ignored write landed anywhere, not even one spilling into a
  // neighbouring column.
  EXPECT_EQ(std::count(b->grids.rangeGrid.cells.begin(), b->grids.rangeGrid.cells.end(), 5), 0);
}

// Sets fields that ResetBattleStateAfterMenu should zero or restore, plus a few it should leave
// alone, then checks each group.
TEST(BattleState, AfterMenuValues) {
  auto b = NewBattle();
  b->results = {.attackResult = 1, .cpuHits = 2, .hitsSoFar = 3, .losWasBad = 1, .lastAttackMissed = 1,
                .lastAttackOutcome = 2, .resultsRow = 9, .resultsPage = 3};
  b->backup.attackResultBackup = 4;
  b->backup.cpuHitsBackup = 5;
  b->backup.hitsSoFarBackup = 6;
  b->toggles.endTurnButtonState = 1;
  b->toggles.saveButtonState = 1;
  b->toggles.loadButtonState = 1;
  b->command.commandRadius = 250;
  b->command.commandRangeBonus = 12;
  // Names are brought back to 22 characters: slot 0's 26-character name is cut, and slot 29's
  // short one is padded with spaces.
  b->chitName[0] = u"Commander - Strength =    ";  // 26 characters
  b->chitName[29] = u"short";                       // never produced, but kept 22 long
  b->editor.editorPlaceX = 40;
  b->editor.editorPlaceY = 50;
  b->attack.popupTargetTem = 3;
  b->computer.fireDelay = 8;
  b->selection.selectedChit = 5;  // not an after-menu field

  ResetBattleStateAfterMenu(*b);

  EXPECT_EQ(b->results.attackResult, 0);
  EXPECT_EQ(b->results.cpuHits, 0);
  EXPECT_EQ(b->results.hitsSoFar, 0);
  EXPECT_EQ(b->backup.attackResultBackup, 0);
  EXPECT_EQ(b->backup.cpuHitsBackup, 0);
  EXPECT_EQ(b->backup.hitsSoFarBackup, 0);
  EXPECT_EQ(b->toggles.endTurnButtonState, 0);
  EXPECT_EQ(b->toggles.saveButtonState, 0);
  EXPECT_EQ(b->toggles.loadButtonState, 0);
  EXPECT_EQ(b->command.commandRadius, 100);
  EXPECT_EQ(b->command.commandRangeBonus, 35);
  EXPECT_EQ(b->chitName[0], u"Commander - Strength =");
  EXPECT_EQ(b->chitName[29], u"short                 ");
  EXPECT_EQ(b->chitName[1], u"Inf -       Strength =");
  EXPECT_EQ(b->editor.editorPlaceX, 0);
  EXPECT_EQ(b->editor.editorPlaceY, 0);
  EXPECT_EQ(b->attack.popupTargetTem, 0);
  EXPECT_EQ(b->computer.fireDelay, 0);
  // Left alone.
  EXPECT_EQ(b->results.losWasBad, 1);
  EXPECT_EQ(b->results.lastAttackOutcome, 2);
  EXPECT_EQ(b->results.resultsRow, 9);
  EXPECT_EQ(b->selection.selectedChit, 5);
}

// Checks that ResetBattleState restores its own fields, keeps the rest and uses the random
// generator exactly twice.
TEST(BattleState, BattleResetSetsItsValuesAndDrawsTwice) {
  auto b = NewBattle();
  CreateBattleGrids(*b);
  // Everything away from its reset value.
  b->selection = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  b->attack = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
  b->results = {.attackResult = 1, .cpuHits = 2, .hitsSoFar = 3, .losWasBad = 1, .lastAttackMissed = 1,
                .lastAttackOutcome = 2, .resultsRow = 9, .resultsPage = 3};
  b->dice = {5, 5, 5, 5};
  b->lines = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  b->toggles = {1, 1, 1, 1, 1, 0};
  b->turns.turnNumber = 4;
  b->turns.undoTurnFlag = 1;
  b->turns.turnsAtPlus100 = 2;
  b->turns.turnsAtMinus100 = 3;
  b->turns.reportTotals.fill(9);
  b->turns.lastTurnTotals.fill(9);
  b->command = {250, 12, 77};
  b->computer = {5, 6, 7, 8};
  b->editor.editorPage = 3;
  b->editor.editorSelection = 104;
  b->editor.paletteDrawX = 9;
  b->editor.paletteDrawY = 9;
  b->editor.editorPlaceX = 40;
  b->editor.losLineTool = {1, 2, 3, 4, 2};
  b->editor.wallLineTool = {1, 2, 3, 4, 1};
  b->editor.barrierLineTool = {1, 2, 3, 4, 1};
  b->editor.antiArmorDial = {1, 2, 3};
  b->editor.nameEntryText = u"Tank";
  b->backup.cpuHitsBackup = 4;
  b->screens = {28, 1, 1};
  b->tables.resultsLog[15][1] = 3;
  b->grids.chitGrid(5, 5) = 101;
  b->chitName[3] = u"Mortar      Strength =";
  b->savedBattles.fileMessage = "Battle not loaded: save.dat: missing";

  // Two draws from 1 to 70 after a reset give a reference state. The battle reset, started from
  // the same seed, must make two draws and end on that same state.
  ResetRandom();
  RandomIntInRange(1, 70);
  RandomIntInRange(1, 70);
  const uint32_t afterTwoDraws = RandomState();
  ResetRandom();
  ResetBattleState(*b);
  EXPECT_EQ(RandomDrawCount(), 2u);
  EXPECT_EQ(RandomState(), afterTwoDraws);

  const SelectionState zeroSelection{};
  // The whole selection state must match a value-initialised one, which covers the fields that are
  // not listed one by one.
  EXPECT_EQ(std::memcmp(&b->selection, &zeroSelection, sizeof zeroSelection), 0);
  EXPECT_EQ(b->attack.targetChit, 0);
  EXPECT_EQ(b->attack.attackerChit, 0);
  EXPECT_EQ(b->attack.battleMod, 0);
  EXPECT_EQ(b->attack.popupChoice, 0);
  EXPECT_EQ(b->attack.lastHitX, 0);
  EXPECT_EQ(b->attack.lastHitY, 0);
  EXPECT_EQ(b->attack.losBlocked, 0);
  // popupTargetTem keeps the aggregate's 15 because only the after-menu reset zeroes it.
  // loggedTargetTem keeps 16 because no reset touches it.
  EXPECT_EQ(b->attack.popupTargetTem, 15);   // after the menu only
  EXPECT_EQ(b->attack.loggedTargetTem, 16);  // never reset
  EXPECT_EQ(b->results.losWasBad, 0);
  EXPECT_EQ(b->results.lastAttackMissed, 0);
  EXPECT_EQ(b->dice.greenDie1, 1);
  EXPECT_EQ(b->dice.greenDie2, 6);
  EXPECT_EQ(b->dice.redDie1, 4);
  EXPECT_EQ(b->dice.redDie2, 3);
  const LineState zeroLines{};
  EXPECT_EQ(std::memcmp(&b->lines, &zeroLines, sizeof zeroLines), 0);
  EXPECT_EQ(b->toggles.moveFireDotsShown, 0);
  EXPECT_EQ(b->toggles.commandRangeShown, 0);
  EXPECT_EQ(b->toggles.enemyLosShown, 0);
  EXPECT_EQ(b->toggles.loadButtonState, 1);
  EXPECT_EQ(b->turns.turnNumber, 0);
  EXPECT_EQ(b->turns.undoTurnFlag, 0);
  EXPECT_EQ(b->turns.turnsAtPlus100, 0);
  EXPECT_EQ(b->turns.turnsAtMinus100, 0);
  for (int64_t v : b->turns.reportTotals) EXPECT_EQ(v, 0);
  for (int64_t v : b->turns.lastTurnTotals) EXPECT_EQ(v, 0);
  EXPECT_EQ(b->command.commandRadiusCopy, 100);
  EXPECT_EQ(b->computer.sweepRadius, 0);
  EXPECT_EQ(b->computer.moveStepsLeft, 0);
  EXPECT_EQ(b->editor.editorPage, 0);
  EXPECT_EQ(b->editor.editorSelection, 1);
  EXPECT_EQ(b->editor.paletteDrawX, 0);
  EXPECT_EQ(b->editor.paletteDrawY, 0);
  EXPECT_EQ(b->editor.losLineTool.state, 0);
  EXPECT_EQ(b->editor.losLineTool.startX, 0);
  EXPECT_EQ(b->editor.wallLineTool.endY, 0);
  EXPECT_EQ(b->editor.barrierLineTool.state, 0);
  EXPECT_EQ(b->editor.antiArmorDial, (std::array<int, 3>{0, 0, 0}));
  EXPECT_TRUE(b->editor.nameEntryText.empty());
  // A load or save failure message from the previous battle must not show in the new one.
  EXPECT_EQ(b->savedBattles.fileMessage, "") << "a failure line belongs to its own battle";

  // Kept by the reset.
  EXPECT_EQ(b->results.attackResult, 1);
  EXPECT_EQ(b->results.cpuHits, 2);
  EXPECT_EQ(b->results.hitsSoFar, 3);
  EXPECT_EQ(b->results.lastAttackOutcome, 2);
  EXPECT_EQ(b->results.resultsRow, 9);
  EXPECT_EQ(b->results.resultsPage, 3);
  EXPECT_EQ(b->backup.cpuHitsBackup, 4);
  EXPECT_EQ(b->toggles.endTurnButtonState, 1);
  EXPECT_EQ(b->toggles.saveButtonState, 1);
  EXPECT_EQ(b->command.commandRadius, 250);
  EXPECT_EQ(b->command.commandRangeBonus, 12);
  EXPECT_EQ(b->computer.moveCoin, 7);
  EXPECT_EQ(b->editor.editorPlaceX, 40);
  EXPECT_EQ(b->screens.selectedModule, 28);
  EXPECT_EQ(b->screens.animatedMovement, 1);
  EXPECT_EQ(b->tables.resultsLog[15][1], 3);
  EXPECT_EQ(b->grids.chitGrid(5, 5), 101);
  EXPECT_EQ(b->chitName[3], u"Mortar      Strength =");
}

// Before each test, every board grid is created and holds a distinct value in each cell.
class UndoCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle = NewBattle();
    CreateBattleGrids(*battle);
    FillPattern(*battle);
  }
  std::unique_ptr<Battle> battle;
};

// TakeUndoCopy copies rows 0 to kBattlefieldRows - 1 of each board grid into the backup grid at
// the same place in file order. Backup rows below that stay zero. It also copies the three result
// counters and leaves undoTurnFlag to the caller.
TEST_F(UndoCopyTest, CopiesTheBattlefieldRowsAndTheCounters) {
  battle->results.attackResult = 2;
  battle->results.cpuHits = 5;
  battle->results.hitsSoFar = 3;
  battle->turns.undoTurnFlag = 1;
  TakeUndoCopy(*battle);
  const auto backups = GridsInFileOrder(battle->backup);
  for (int g = 0; g < kBoardGridCount; ++g) {
    SCOPED_TRACE(g);
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < kGridHeight; ++y) {
        const int32_t expected = y < kBattlefieldRows ? Pattern(g, x, y) : 0;
        // Stops at the first wrong cell, since one bad grid could otherwise report a failure for
        // each of its hundreds of thousands of cells.
        if ((*backups[g])(x, y) != expected) {
          ADD_FAILURE() << "backup grid " << g << " [" << x << ", " << y << "] = " << (*backups[g])(x, y);
          return;
        }
      }
    }
  }
  EXPECT_EQ(battle->backup.attackResultBackup, 2);
  EXPECT_EQ(battle->backup.cpuHitsBackup, 5);
  EXPECT_EQ(battle->backup.hitsSoFarBackup, 3);
  EXPECT_EQ(battle->turns.undoTurnFlag, 1);  // each taker sets it itself
  // The board itself is unchanged.
  EXPECT_EQ(battle->grids.antiArmorGrid(799, 599), Pattern(8, 799, 599));
}

// A second copy overwrites the first. Row 565 is copied but row 566 is not, so the copy's lower
// edge lies between them.
TEST_F(UndoCopyTest, EachCopyReplacesTheLast) {
  TakeUndoCopy(*battle);
  battle->grids.chitGrid(100, 565) = 3;
  battle->grids.terrainGrid(0, 0) = 401;
  battle->grids.shakenGrid(799, 566) = 2;  // below the battlefield: not copied
  battle->results.hitsSoFar = 9;
  TakeUndoCopy(*battle);
  // The chit set after the first copy appears here, which shows the backup reflects the board at
  // the latest copy.
  EXPECT_EQ(battle->backup.chitBackupGrid(100, 565), 3);
  EXPECT_EQ(battle->backup.terrainBackupGrid(0, 0), 401);
  EXPECT_EQ(battle->backup.shakenBackupGrid(799, 566), 0);
  // The counters are copied again too: hitsSoFarBackup follows the new 9, not the first copy's 0.
  EXPECT_EQ(battle->backup.hitsSoFarBackup, 9);
}

}  // namespace

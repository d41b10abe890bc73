// The quick three-squad set-up: its 174 draws, the units it places for a
// known generator state (worked out here from the generator's own
// definition), the grids it clears and keeps, and the values it resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "battle.h"
#include "platform.h"
#include "savedbattles/saved_battles.h"

namespace {

// The minimal standard generator as the game defines it: two steps a draw,
// u = ((s1 & 0x1FFFFFFC) + (s2 & 0x1FFFFFF8) / 2^27) / 2^29.
struct Generator {
  uint64_t state;
  uint64_t Step() { return state = state * 48271 % 2147483647; }
  int Draw(int a, int b) {
    const uint64_t s1 = Step();
    const uint64_t s2 = Step();
    const double u = (double(s1 & 0x1FFFFFFC) + double(s2 & 0x1FFFFFF8) / 134217728.0) / 536870912.0;
    const int64_t low = std::min(a, b);
    const int64_t span = std::abs(int64_t{b} - a) + 1;
    return static_cast<int>(low + static_cast<int64_t>(u * static_cast<double>(span)));
  }
};

// What the set-up must place: anchor -> (chit, strength, range), later
// placements over earlier ones, and whether each player try was accepted.
struct Expected {
  std::map<std::pair<int, int>, std::tuple<int, int, int>> units;
  bool thirdPlayerTryAccepted = false;
};

Expected Predict(uint32_t state) {
  Generator gen{state};
  for (int i = 0; i < 81; ++i) {
    gen.Draw(1, 724);
    gen.Draw(1, 480);
  }
  Expected e;
  int x = 0, y = 0;
  for (int t = 0; t < 3; ++t) {
    x = gen.Draw(1, 630);
    y = gen.Draw(250, 470);
    const bool ok = y < 468;  // x + 70 < 798 always holds for x <= 630
    if (ok) {
      e.units[{x, y}] = {1, 5, 70};
      e.units[{x + 35, y}] = {2, 7, 50};
      e.units[{x + 35, y + 40}] = {2, 7, 50};
    }
    if (t == 2) e.thirdPlayerTryAccepted = ok;
  }
  e.units[{x + 35, y + 40}] = {14, 4, 270};
  for (int t = 0; t < 3; ++t) {
    x = gen.Draw(1, 630);
    y = gen.Draw(1, 249);
    e.units[{x, y}] = {101, 3, 140};
    e.units[{x + 35, y}] = {102, 5, 140};
    e.units[{x + 10, y + 20}] = {115, 5, 140};
    e.units[{x + 35, y + 40}] = {114, 5, 270};
  }
  return e;
}

// The first generator state from `from` on whose set-up rejects (or
// accepts) the third player try.
uint32_t StateWithThirdTry(bool accepted, uint32_t from) {
  for (uint32_t s = from;; ++s) {
    if (Predict(s).thirdPlayerTryAccepted == accepted) return s;
  }
}

// A battle with values in every grid, dashboard rows included, and in every
// value the set-up resets or keeps.
std::unique_ptr<Battle> BusyBattle() {
  auto b = std::make_unique<Battle>();
  CreateBattleGrids(*b);
  for (Grid* g : GridsInFileOrder(b->grids)) {
    for (int i = 0; i < kGridCells; i += 7) g->cells[i] = 3 + i % 11;
  }
  b->grids.chitGrid(10, 580) = 9;
  Battle& s = *b;
  SelectionState& sel = s.selection;
  sel.selectedX = sel.selectedY = sel.selectedChit = 3;
  sel.candidateX = sel.candidateY = sel.candidateChit = 4;
  sel.cycleFromX = sel.cycleFromY = sel.scanBeforeCurrent = 1;
  sel.moveCursorArmed = sel.moveLineDrawn = sel.selectedTemValid = 1;
  sel.wheelPos = sel.wheelNow = 9;
  sel.selectedTem = 3;
  sel.hqBonus = 10;
  s.attack.targetX = s.attack.targetY = s.attack.targetChit = 5;
  s.attack.popupX = s.attack.popupY = s.attack.popupChoice = s.attack.popupBattleMod = 2;
  s.attack.attackHit = s.attack.attackTargetTem = s.attack.temModifier = 1;
  s.attack.lastHitX = 60;
  s.attack.lastHitY = 61;
  s.results.attackResult = 2;
  s.results.hitsSoFar = 3;
  s.results.cpuHits = 4;
  s.results.losWasBad = 1;
  s.results.lastAttackMissed = 1;
  s.results.resultsRow = 12;
  s.results.resultsPage = 2;
  s.tables.resultsLog[15][3] = 8;
  s.computer.sweepRadius = 30;
  s.computer.moveStepsLeft = 4;
  s.toggles.moveFireDotsShown = s.toggles.commandRangeShown = s.toggles.enemyLosShown = 1;
  s.toggles.endTurnButtonState = s.toggles.saveButtonState = s.toggles.loadButtonState = 1;
  s.dice = {3, 3, 3, 3};
  s.turns.turnNumber = 6;
  s.turns.turnsAtPlus100 = 2;
  s.turns.turnsAtMinus100 = 1;
  s.turns.undoTurnFlag = 1;
  s.command.commandRadius = 140;
  s.command.commandRangeBonus = 20;
  s.chitName[0] = u"Kept name             ";
  s.editor.editorPage = 2;
  return b;
}

TEST(QuickSetupTest, PlacesTheSquadsTheGeneratorGivesAndResetsTheBattle) {
  const uint32_t rejected = StateWithThirdTry(false, 1);
  const struct {
    const char* name;
    uint32_t state;  // 0: the generator's own start
    int runs;        // set-ups in a row; the last one is checked
  } cases[] = {
      {"generator at its start", 0, 1},
      {"third player try rejected", rejected, 1},
      {"the next state, third try accepted", StateWithThirdTry(true, rejected + 1), 1},
      {"a second set-up places its squads afresh", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRandom();
    if (c.state != 0) SeedRandom(static_cast<int>(c.state));
    auto b = BusyBattle();
    for (int i = 1; i < c.runs; ++i) SetupThreeSquadGame(*b);
    const auto before = BusyBattle();
    if (c.runs > 1) {
      // The grids as the earlier set-up left them.
      before->grids = b->grids;
    }
    const int attackResult = b->results.attackResult;
    const int hitsSoFar = b->results.hitsSoFar;
    const uint32_t state = RandomState();
    const uint64_t draws = RandomDrawCount();
    const Expected e = Predict(state);

    SetupThreeSquadGame(*b);

    EXPECT_EQ(RandomDrawCount() - draws, 174u);
    if (c.state == rejected) {
      EXPECT_FALSE(e.thirdPlayerTryAccepted);
    }
    int units = 0;
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < kGridHeight; ++y) {
        const auto it = e.units.find({x, y});
        const bool placed = it != e.units.end();
        const auto [chit, strength, range] = placed ? it->second : std::tuple<int, int, int>{0, 0, 0};
        ASSERT_EQ(b->grids.chitGrid(x, y), chit) << x << ", " << y;
        ASSERT_EQ(b->grids.rangeGrid(x, y), range) << x << ", " << y;
        // Strengths stay where nothing is placed; terrain stays everywhere.
        ASSERT_EQ(b->grids.strengthGrid(x, y), placed ? strength : before->grids.strengthGrid(x, y));
        ASSERT_EQ(b->grids.terrainGrid(x, y), before->grids.terrainGrid(x, y));
        ASSERT_EQ(b->grids.movedGrid(x, y) | b->grids.firedGrid(x, y) | b->grids.armorGrid(x, y) |
                      b->grids.shakenGrid(x, y) | b->grids.antiArmorGrid(x, y),
                  0)
            << x << ", " << y;
        if (placed) {
          ++units;
          // Every anchor lies in the battlefield, player and computer in their bands.
          EXPECT_TRUE(x >= 1 && x <= 665 && y >= 1 && y <= 510) << x << ", " << y;
        }
      }
    }
    EXPECT_GE(units, 13);  // 1 to 10 of the player's, 12 of the computer's, less where anchors coincide

    // The undo copy holds the board from before; the computer's hits go to 0.
    const auto backups = GridsInFileOrder(b->backup);
    const auto boards = GridsInFileOrder(before->grids);
    for (int g = 0; g < kBoardGridCount; ++g) {
      for (int x = 0; x < kGridWidth; ++x) {
        ASSERT_EQ(std::memcmp(backups[g]->Column(x), boards[g]->Column(x), kBattlefieldRows * 4), 0)
            << "grid " << g << " column " << x;
      }
    }
    EXPECT_EQ(b->backup.cpuHitsBackup, 0);
    EXPECT_EQ(b->backup.attackResultBackup, attackResult);
    EXPECT_EQ(b->backup.hitsSoFarBackup, hitsSoFar);

    // Reset.
    const SelectionState& s = b->selection;
    for (int v : {s.selectedX, s.selectedY, s.selectedChit, s.candidateX, s.candidateY, s.candidateChit,
                  s.cycleFromX, s.cycleFromY, s.scanBeforeCurrent, s.selectedTem, s.selectedTemValid,
                  s.moveCursorArmed, s.moveLineDrawn, s.wheelPos, s.wheelNow}) {
      EXPECT_EQ(v, 0);
    }
    const AttackState& a = b->attack;
    for (int v : {a.targetX, a.targetY, a.targetChit, a.popupX, a.popupY, a.popupChoice, a.popupBattleMod,
                  a.attackHit, a.attackTargetTem, a.temModifier}) {
      EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(b->results.attackResult, 0);
    EXPECT_EQ(b->results.hitsSoFar, 0);
    EXPECT_EQ(b->results.cpuHits, 0);
    EXPECT_EQ(b->computer.sweepRadius, 0);
    EXPECT_EQ(b->computer.moveStepsLeft, 0);
    EXPECT_EQ(b->toggles.endTurnButtonState, 0);
    EXPECT_EQ(b->toggles.saveButtonState, 0);
    EXPECT_EQ(b->toggles.loadButtonState, 0);
    EXPECT_EQ(b->dice.greenDie1, 1);
    EXPECT_EQ(b->dice.greenDie2, 6);
    EXPECT_EQ(b->dice.redDie1, 4);
    EXPECT_EQ(b->dice.redDie2, 3);

    // Kept.
    EXPECT_EQ(b->attack.lastHitX, 60);
    EXPECT_EQ(b->attack.lastHitY, 61);
    EXPECT_EQ(b->turns.turnNumber, 6);
    EXPECT_EQ(b->turns.turnsAtPlus100, 2);
    EXPECT_EQ(b->turns.turnsAtMinus100, 1);
    EXPECT_EQ(b->turns.undoTurnFlag, 1);
    EXPECT_EQ(b->results.losWasBad, 1);
    EXPECT_EQ(b->results.lastAttackMissed, 1);
    EXPECT_EQ(b->results.resultsRow, 12);
    EXPECT_EQ(b->results.resultsPage, 2);
    EXPECT_EQ(b->tables.resultsLog[15][3], 8);
    EXPECT_EQ(b->selection.hqBonus, 10);
    EXPECT_EQ(b->command.commandRadius, 140);
    EXPECT_EQ(b->command.commandRangeBonus, 20);
    EXPECT_EQ(b->chitName[0], u"Kept name             ");
    EXPECT_EQ(b->toggles.enemyLosShown, 1);
    EXPECT_EQ(b->toggles.commandRangeShown, 1);
    EXPECT_EQ(b->toggles.moveFireDotsShown, 1);
    EXPECT_EQ(b->editor.editorPage, 2);
  }
}

// With every try accepted and no anchors coinciding: nine player units
// (three chit 1, five chit 2, the third squad's lower unit a chit 14) and
// twelve of the computer's, three of each type.
TEST(QuickSetupTest, AtTheGeneratorsStartEverySquadStands) {
  ResetRandom();
  const Expected e = Predict(RandomState());
  ASSERT_TRUE(e.thirdPlayerTryAccepted);
  ASSERT_EQ(e.units.size(), 21u);  // no anchors coincide from this state
  auto b = BusyBattle();
  SetupThreeSquadGame(*b);
  std::map<int, int> count;
  for (int x = 0; x < kGridWidth; ++x) {
    for (int y = 0; y < kGridHeight; ++y) {
      if (b->grids.chitGrid(x, y) != 0) ++count[b->grids.chitGrid(x, y)];
    }
  }
  EXPECT_EQ(count, (std::map<int, int>{{1, 3}, {2, 5}, {14, 1}, {101, 3}, {102, 3}, {114, 3}, {115, 3}}));
}

}  // namespace

// A computer unit's attack: the refusals, line of sight, the BattleMod with
// the computer's red dice, the results row, a hit, a removal, a miss, and a
// log that is already full.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle.h"
#include "battlerules/player_actions.h"
#include "computer/computer.h"
#include "computer_fixture.h"
#include "platform.h"

namespace {

// Units in these tables are in range of each other, moved and ready to fire.
struct Unit {
  int x, y, chit;
  int strength, armor, antiArmor, shaken;
  // The defaults give range 120, already moved and not yet fired; the case tables list only x, y,
  // chit, strength, armor, antiArmor and shaken.
  int range = 120, moved = 1, fired = 0;
};

// The fixture's generic PlaceUnit, instantiated for this Unit layout and held as a pointer, so
// calls read PlaceUnit(b, unit).
constexpr auto* PlaceUnit = &computer_test::PlaceUnit<Unit>;

struct Dice {
  int red1, red2, green1, green2;
};

// Draws that one computer dice animation makes (its last four are the faces).
uint64_t DiceAnimationDraws() {
  // Counted once, by running one animation on a throwaway battle and measuring how many random
  // draws it used; later calls reuse that count.
  static const uint64_t draws = [] {
    auto b = std::make_unique<Battle>();
    CreateBattleGrids(*b);
    const uint64_t before = RandomDrawCount();
    AnimateComputerAttackDice(*b);
    return RandomDrawCount() - before;
  }();
  return draws;
}

// Puts the generator where the next dice animation ends on the given faces
// (drawn green 1, red 1, green 2, red 2 in each rolling frame).
void RigDice(const Dice& want) {
  const uint64_t draws = DiceAnimationDraws();
  ASSERT_GE(draws, 4u);
  // For each seed in turn, it skips every draw of the animation except the last four and compares
  // those with the wanted faces. On a match it reseeds, so the real animation replays the same
  // sequence from its start. This only works if the animation always makes the same number of
  // draws.
  for (int seed = 1; seed < 1000000; ++seed) {
    SeedRandom(seed);
    for (uint64_t k = 0; k + 4 < draws; ++k) RandomIntInRange(1, 6);
    const int g1 = RandomIntInRange(1, 6), r1 = RandomIntInRange(1, 6);
    const int g2 = RandomIntInRange(1, 6), r2 = RandomIntInRange(1, 6);
    if (g1 == want.green1 && r1 == want.red1 && g2 == want.green2 && r2 == want.red2) {
      SeedRandom(seed);
      return;
    }
  }
  // FAIL records a fatal failure and returns from RigDice only.
  FAIL() << "no seed gives those dice";
}

// kNoTarget, kAlreadyFired and kBlocked stop before any dice are rolled. kMiss, kHit and kRemoved
// are resolved attacks, and the last two are both hits.
enum class Outcome { kNoTarget, kAlreadyFired, kBlocked, kMiss, kHit, kRemoved };

struct AttackCase {
  const char* name;
  Unit attacker;
  Unit target;
  int targetMarker;  // terrain code at the target's centre, 0 none
  Dice dice;
  Outcome outcome;
  std::vector<int> row;  // columns 1..17 of the logged row
  int resultsRowBefore = 0;
  bool wallBetween = false;
};

// The target is 60 pixels to the attacker's right, so the centres are at x 113 and 173 on row 113.
constexpr Unit kAttacker{100, 100, 103, 5, 2, 1, 0};
constexpr Unit kTarget{160, 100, 4, 2, 1, 0, 2};

const std::vector<AttackCase>& AttackCases() {
  // As the cases show, the logged columns are: attacker and target chit, their strengths, armours,
  // anti-armours and shaken values, TEM, red 1, red 2, green 1, green 2, BattleMod, and 1 for a
  // hit. A hit needs BattleMod plus the red sum minus the green sum to be above 0: "odds against"
  // gives -3 + 12 - 2 = 7.
  static const std::vector<AttackCase> cases = {
      // BattleMod = (1 - 1) - 0 + 2 + 1 - 1 = 2; 2 + 5 + 3 - 2 - 4 = 4 hits.
      {"worked example", kAttacker, kTarget, 202, {5, 3, 2, 4}, Outcome::kHit,
       {103, 4, 5, 2, 2, 1, 1, 0, 0, 2, 1, 5, 3, 2, 4, 2, 1}},
      // 6 against 2, TEM 2: BattleMod 1 + 1 - 2 = 0; equal dice sums miss.
      {"equal sums miss", {100, 100, 101, 6, 0, 0, 0}, {160, 100, 2, 2, 0, 0, 0}, 203, {3, 3, 4, 2}, Outcome::kMiss,
       {101, 2, 6, 2, 0, 0, 0, 0, 0, 0, 2, 3, 3, 4, 2, 0, 0}},
      {"red above green hits", {100, 100, 101, 6, 0, 0, 0}, {160, 100, 2, 2, 0, 0, 0}, 203, {4, 3, 4, 2},
       Outcome::kHit, {101, 2, 6, 2, 0, 0, 0, 0, 0, 0, 2, 4, 3, 4, 2, 0, 1}},
      // Armour 3 against anti-armour 1 (-2), shaken 1 against 2 (+1), 2
      // against 6 (-2): BattleMod -3.
      {"odds against", {100, 100, 110, 2, 0, 1, 1}, {100, 160, 7, 6, 3, 0, 2}, 0, {6, 6, 1, 1}, Outcome::kHit,
       {110, 7, 2, 6, 0, 3, 1, 0, 1, 2, 0, 6, 6, 1, 1, -3, 1}},
      {"strength 1 is removed", kAttacker, {160, 100, 4, 1, 1, 0, 0}, 0, {6, 6, 1, 1}, Outcome::kRemoved,
       {103, 4, 5, 1, 2, 1, 1, 0, 0, 0, 0, 6, 6, 1, 1, 2, 1}},
      {"sixteenth row is row 15", kAttacker, kTarget, 0, {1, 1, 6, 6}, Outcome::kMiss,
       {103, 4, 5, 2, 2, 1, 1, 0, 0, 2, 0, 1, 1, 6, 6, 3, 0}, 15},
      {"last row of the log", kAttacker, kTarget, 0, {6, 6, 1, 1}, Outcome::kHit,
       {103, 4, 5, 2, 2, 1, 1, 0, 0, 2, 0, 6, 6, 1, 1, 3, 1}, 109},
      // Past the log's last row the attack is resolved and not logged.
      {"log already full", kAttacker, kTarget, 0, {6, 6, 1, 1}, Outcome::kHit, {}, 110},
      {"wall on the line of sight", kAttacker, kTarget, 0, {6, 6, 1, 1}, Outcome::kBlocked, {}, 0, true},
      {"no target", kAttacker, {0, 0, 0, 0, 0, 0, 0}, 0, {6, 6, 1, 1}, Outcome::kNoTarget, {}},
      {"already fired", kAttacker, kTarget, 0, {6, 6, 1, 1}, Outcome::kAlreadyFired, {}},
  };
  return cases;
}

class ComputerAttackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
  }
  void TearDown() override { SelectHeadlessBackend(); }
};

TEST_F(ComputerAttackTest, ResolvesAsTheRulesSay) {
  for (const AttackCase& c : AttackCases()) {
    SCOPED_TRACE(c.name);
    auto battle = std::make_unique<Battle>();
    Battle& b = *battle;
    CreateBattleGrids(b);
    PlaceUnit(b, c.attacker);
    if (c.target.chit != 0) PlaceUnit(b, c.target);
    // The marker goes at the target's centre, its anchor plus 13. These cases log TEM 1 for 202
    // and 2 for 203.
    if (c.targetMarker != 0) b.grids.terrainGrid(c.target.x + 13, c.target.y + 13) = c.targetMarker;
    if (c.wallBetween) {
      // A column of 400s at x 130 on every row lies between the attacker's centre x 113 and the
      // target's centre x 173.
      for (int y = 0; y < kBattlefieldRows; ++y) b.grids.terrainGrid(130, y) = 400;
    }
    if (c.outcome == Outcome::kAlreadyFired) b.grids.firedGrid(c.attacker.x, c.attacker.y) = 1;
    b.selection.selectedX = c.attacker.x;
    b.selection.selectedY = c.attacker.y;
    b.selection.selectedChit = c.attacker.chit;
    b.attack.targetX = c.target.x;
    b.attack.targetY = c.target.y;
    b.attack.targetChit = c.target.chit;
    // These sentinel values let the checks below tell which fields the attack rewrote: lastHit
    // 33/44, attackResult 7 and cpuHits 3.
    b.attack.lastHitX = 33;
    b.attack.lastHitY = 44;
    b.results.resultsRow = c.resultsRowBefore;
    b.results.attackResult = 7;
    b.results.cpuHits = 3;
    const auto logBefore = b.tables.resultsLog;
    // The dice are rigged last, just before the attack, because the test expects the animation to
    // be the first thing to draw from the reseeded generator.
    RigDice(c.dice);
    const uint64_t framesBefore = FlipCount();

    ResolveComputerAttack(b);

    const BoardGrids& g = b.grids;
    const bool resolved = c.outcome == Outcome::kMiss || c.outcome == Outcome::kHit || c.outcome == Outcome::kRemoved;
    const bool hit = c.outcome == Outcome::kHit || c.outcome == Outcome::kRemoved;
    // A resolved attack flips 2 + 82 frames, a blocked one flips a single frame, and a refused one
    // flips none.
    const uint64_t frames = resolved ? 2 + 82 : c.outcome == Outcome::kBlocked ? 1 : 0;
    EXPECT_EQ(FlipCount() - framesBefore, frames);
    EXPECT_EQ(b.attack.attackerX, c.attacker.x);
    EXPECT_EQ(b.attack.attackerChit, c.attacker.chit);
    // Every outcome except kBlocked leaves the attacker marked as fired; the already-fired case
    // starts at 1.
    EXPECT_EQ(g.firedGrid(c.attacker.x, c.attacker.y), c.outcome == Outcome::kBlocked ? 0 : 1);
    EXPECT_EQ(b.attack.targetX, c.target.x);
    EXPECT_EQ(b.attack.targetChit, c.target.chit);

    // The log: one row when resolved and the row exists, nothing else.
    auto expectedLog = logBefore;
    // Only columns 1..17 of the written row change, and column 0 keeps its earlier value. An empty
    // row means nothing is logged.
    if (!c.row.empty()) {
      for (int column = 1; column <= 17; ++column) expectedLog[c.resultsRowBefore][column] = c.row[column - 1];
    }
    for (int row = 0; row < kResultsRows; ++row) {
      for (int column = 0; column < kResultsColumns; ++column) {
        EXPECT_EQ(b.tables.resultsLog[row][column], expectedLog[row][column]) << "row " << row << " column "
                                                                                << column;
      }
    }
    // resultsRow advances for every resolved attack, even when the log is already full: 110
    // becomes 111 with no row written.
    EXPECT_EQ(b.results.resultsRow, c.resultsRowBefore + (resolved ? 1 : 0));

    if (resolved) {
      EXPECT_EQ(b.dice.redDie1, c.dice.red1);
      EXPECT_EQ(b.dice.redDie2, c.dice.red2);
      EXPECT_EQ(b.dice.greenDie1, c.dice.green1);
      EXPECT_EQ(b.dice.greenDie2, c.dice.green2);
    }
    // A hit takes one strength, adds 1 to cpuHits, and moves the hit marker and the selection to
    // the target. A surviving target becomes shaken 2 and keeps its armour, while a target at
    // strength 1 drops to 0 and its other grids are cleared.
    if (hit) {
      EXPECT_EQ(b.results.attackResult, 1);
      EXPECT_EQ(b.results.cpuHits, 4);
      EXPECT_EQ(b.attack.lastHitX, c.target.x);
      EXPECT_EQ(b.attack.lastHitY, c.target.y);
      EXPECT_EQ(b.selection.selectedX, c.target.x);
      EXPECT_EQ(b.selection.selectedY, c.target.y);
      EXPECT_EQ(b.selection.selectedChit, c.target.chit);
      EXPECT_EQ(g.strengthGrid(c.target.x, c.target.y), c.target.strength - 1);
      if (c.outcome == Outcome::kRemoved) {
        for (const Grid* grid : {&g.chitGrid, &g.movedGrid, &g.firedGrid, &g.armorGrid, &g.shakenGrid, &g.rangeGrid,
                                 &g.antiArmorGrid}) {
          EXPECT_EQ((*grid)(c.target.x, c.target.y), 0);
        }
      } else {
        EXPECT_EQ(g.chitGrid(c.target.x, c.target.y), c.target.chit);
        EXPECT_EQ(g.shakenGrid(c.target.x, c.target.y), 2);
        EXPECT_EQ(g.armorGrid(c.target.x, c.target.y), c.target.armor);
      }
    } else {
      EXPECT_EQ(b.results.cpuHits, 3);
      // A miss sets attackResult to 2; a blocked or refused attack leaves the sentinel 7.
      EXPECT_EQ(b.results.attackResult, c.outcome == Outcome::kMiss ? 2 : 7);
      if (c.target.chit != 0) {
        EXPECT_EQ(g.strengthGrid(c.target.x, c.target.y), c.target.strength);
        EXPECT_EQ(g.shakenGrid(c.target.x, c.target.y), c.target.shaken);
      }
      EXPECT_EQ(b.selection.selectedX, c.attacker.x);
      EXPECT_EQ(b.selection.selectedY, c.attacker.y);
      EXPECT_EQ(b.selection.selectedChit, c.attacker.chit);
      // A miss takes the hit marker off; lastHitY keeps its value.
      EXPECT_EQ(b.attack.lastHitX, c.outcome == Outcome::kMiss ? 0 : 33);
      EXPECT_EQ(b.attack.lastHitY, 44);
    }
  }
}

}  // namespace

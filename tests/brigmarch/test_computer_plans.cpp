// The computer's turn plans: the radii and draws of the sweeps, the post
// window, the two plans' orders, who fires and who moves, and the fast
// sweeps against a plain cell-by-cell reading of the same rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle.h"
#include "computer/computer.h"
#include "computer_fixture.h"
#include "platform.h"

namespace {

constexpr int kRows = kBattlefieldRows;
constexpr uint64_t kSweepCells = 800ull * 566;

struct Unit {
  int x, y, chit, range;
  int strength = 3, armor = 0, antiArmor = 0, moved = 0, fired = 0;
};

// Called with a brace list of this file's own unit record.
constexpr auto* PlaceUnit = &computer_test::PlaceUnit<Unit>;

// Where `draws` draws take the generator from `state`: each takes two steps
// of s -> 48271 s mod (2^31 - 1). Long runs of draws are checked by the
// state they leave rather than made one by one in the test.
uint32_t StateAfterDraws(uint32_t state, uint64_t draws) {
  constexpr uint64_t kModulus = 2147483647u;
  uint64_t factor = 1, base = 48271;
  for (uint64_t e = 2 * draws; e != 0; e >>= 1) {
    if (e & 1) factor = factor * base % kModulus;
    base = base * base % kModulus;
  }
  return static_cast<uint32_t>(state * factor % kModulus);
}

class ComputerPlansTest : public computer_test::ComputerTest {};

// ---------------------------------------------------------------- plain sweeps

// The sweeps exactly as the rules read: every outer cell, and for every
// unit met there every inner cell, with every draw made. The fast sweeps
// must leave the battle, the generator and the frames shown just as these do.
namespace plain {

enum class Order { kAsc, kDesc };

void Select(Battle& b, int x, int y, int chit) {
  b.selection.selectedX = x;
  b.selection.selectedY = y;
  b.selection.selectedChit = chit;
}

void Empty(Battle& b) {
  Select(b, 0, 0, 0);
  b.attack.targetX = b.attack.targetY = b.attack.targetChit = 0;
}

bool Within(const Battle& b, int r) {
  return std::abs(b.selection.selectedX - b.attack.targetX) < r && std::abs(b.selection.selectedY - b.attack.targetY) < r;
}

template <class Visit>
void Sweep(Order order, Visit visit) {
  for (int s = 0; s < 800; ++s) {
    for (int t = 0; t < kRows; ++t) {
      if (order == Order::kAsc) {
        visit(s, t);
      } else {
        visit(799 - s, kRows - 1 - t);
      }
    }
  }
}

int Range(const Battle& b) { return b.grids.rangeGrid(b.selection.selectedX, b.selection.selectedY); }

void MoveSweep(Battle& b, bool waypoints, Order inner) {
  BoardGrids& g = b.grids;
  Sweep(Order::kAsc, [&](int x, int y) {
    Empty(b);
    const int c = g.chitGrid(x, y);
    if (c > 100 && c < 200) Select(b, x, y, c);
    if (c == 0) return;
    Sweep(inner, [&](int i, int j) {
      b.attack.targetX = i;
      b.attack.targetY = j;
      b.attack.targetChit = waypoints ? g.terrainGrid(i, j) : g.chitGrid(i, j);
      const int range = Range(b);
      int r = waypoints ? 40 : range;
      if (range > 50) r = RandomIntInRange(range - 40, range);
      b.computer.sweepRadius = r;
      const int t = b.attack.targetChit;
      const bool goal = waypoints ? t == 201 : (t >= 1 && t <= 12);
      if (!goal || !Within(b, r)) return;
      b.computer.moveStepsLeft = RandomIntInRange(15, 35);
      b.computer.moveCoin = RandomIntInRange(1, 100);
      const int sc = b.selection.selectedChit;
      if (((sc >= 101 && sc <= 111) || sc == 115) && g.movedGrid(b.selection.selectedX, b.selection.selectedY) == 0) {
        MoveComputerUnit(b);
      }
      Select(b, x, y, g.chitGrid(x, y));
    });
  });
}

void Posts(Battle& b) {
  BoardGrids& g = b.grids;
  Sweep(Order::kAsc, [&](int x, int y) {
    const int c = g.chitGrid(x, y);
    if (!(c > 99 && c < 200)) return;
    Sweep(Order::kAsc, [&](int i, int j) {
      if (g.terrainGrid(i, j) == 205 && x - 7 < i && i < x + 33 && y - 7 < j && j < y + 33) g.movedGrid(x, y) = 0;
    });
  });
}

int FireRadius(int sweep, int R) {
  auto draw = [](int a, int c) { return RandomIntInRange(a, c); };
  int r = sweep == 7 ? R : 100;
  switch (sweep) {
    case 1:
      if (R > 140) r = 140 - draw(1, 40);
      if (50 < R && R < 141) r = draw(R - 40, R);
      if (R > 19) r = 20;
      break;
    case 2:
      if (R > 140) r = 140 - draw(1, 40);
      if (50 < R && R < 141) r = draw(R - 40, R);
      if (R > 50) r = 50;
      break;
    case 3:
      if (R > 140) r = 140 - draw(1, 40);
      if (50 < R && R < 141) r = draw(R - 40, R);
      break;
    case 4:
      if (R > 200) r = 180 - draw(1, 40);
      if (50 < R && R < 141) r = draw(R - 49, R);
      break;
    case 5:
      if (R > 300) r = 250 - draw(1, 40);
      if (50 < R && R < 141) r = draw(R - 49, R);
      break;
    default:
      if (R > 50) r = draw(R - 49, R);
  }
  return r;
}

void FireSweep(Battle& b, int sweep, Order outer, Order inner) {
  BoardGrids& g = b.grids;
  Sweep(outer, [&](int x, int y) {
    Empty(b);
    if (g.chitGrid(x, y) == 0) return;
    Sweep(inner, [&](int i, int j) {
      Select(b, i, j, g.chitGrid(i, j));
      b.attack.targetX = x;
      b.attack.targetY = y;
      b.attack.targetChit = g.chitGrid(x, y);
      const int r = FireRadius(sweep, Range(b));
      b.computer.sweepRadius = r;
      const int a = b.selection.selectedChit, t = b.attack.targetChit;
      if (a >= (sweep <= 5 ? 100 : 101) && a <= 115 && t >= 1 && t <= 15 && Within(b, r) && g.firedGrid(i, j) == 0) {
        ResolveComputerAttack(b);
      }
    });
  });
}

void RunSweep(Battle& b, ComputerSweep sweep, bool planB) {
  const Order kA = Order::kAsc, kD = Order::kDesc;
  switch (sweep) {
    case ComputerSweep::kApproach1: MoveSweep(b, false, planB ? kA : kD); break;
    case ComputerSweep::kPosts: Posts(b); break;
    case ComputerSweep::kFire1: FireSweep(b, 1, kD, planB ? kD : kA); break;
    case ComputerSweep::kFire2: FireSweep(b, 2, kD, kA); break;
    case ComputerSweep::kFire3: FireSweep(b, 3, kD, kA); break;
    case ComputerSweep::kFire4: FireSweep(b, 4, kD, kA); break;
    case ComputerSweep::kFire5: FireSweep(b, 5, kD, kA); break;
    case ComputerSweep::kFire6: FireSweep(b, 6, planB ? kA : kD, kA); break;
    case ComputerSweep::kFire7: FireSweep(b, 7, kA, kA); break;
    case ComputerSweep::kApproach2: MoveSweep(b, false, kD); break;
    case ComputerSweep::kWaypoints: MoveSweep(b, true, kD); break;
  }
}

void Plan(Battle& b, bool planB) {
  DrawImageAt(b.pictures.aiImage, 10, 540, 0);
  Select(b, 0, 0, 0);
  for (int k = 0; k <= static_cast<int>(ComputerSweep::kWaypoints); ++k) RunSweep(b, static_cast<ComputerSweep>(k), planB);
  b.attack.lastHitX = 0;
  b.attack.lastHitY = 0;
}

}  // namespace plain

// A random board around a crowded middle: both sides' units with ranges in
// every band of the rules, strengths low enough to be removed, some moved
// or fired already, units on the edges and at (0, 0), waypoints, posts, TEM
// markers, walls and sight blockers.
std::unique_ptr<Battle> RandomBoard(unsigned seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto b = std::make_unique<Battle>();
  CreateBattleGrids(*b);
  BoardGrids& g = b->grids;
  const int ranges[] = {10, 19, 30, 45, 50, 51, 60, 100, 140, 141, 145, 201, 260, 301, 320};
  auto place = [&](int x, int y, int chit) {
    if (g.chitGrid(x, y) != 0) return;
    Unit u{x, y, chit, ranges[pick(0, 14)]};
    u.strength = pick(1, 4);
    u.armor = pick(0, 2);
    u.antiArmor = pick(0, 3);
    u.moved = pick(0, 5) == 0;
    u.fired = pick(0, 5) == 0;
    PlaceUnit(*b, u);
    g.shakenGrid(x, y) = pick(0, 2);
  };
  const int players = pick(3, 6), computers = pick(3, 7);
  for (int k = 0; k < players; ++k) place(pick(250, 450), pick(150, 350), pick(1, 15));
  for (int k = 0; k < computers; ++k) place(pick(250, 450), pick(150, 350), pick(100, 115));
  const int edgeX[] = {0, 799, pick(1, 798), pick(1, 798)};
  const int edgeY[] = {pick(1, 564), pick(1, 564), 0, 565};
  for (int k = 0; k < 4; ++k) {
    if (pick(0, 1)) place(edgeX[k], edgeY[k], k % 2 ? pick(1, 15) : pick(101, 115));
  }
  if (pick(0, 1)) place(0, 0, pick(101, 115));
  for (int k = 0; k < 6; ++k) g.terrainGrid(pick(230, 480), pick(130, 380)) = pick(0, 1) ? 201 : 205;
  for (int k = 0; k < 4; ++k) g.terrainGrid(pick(230, 480), pick(130, 380)) = pick(202, 204);
  for (int k = 0; k < 2; ++k) {
    const int x = pick(260, 440), y0 = pick(150, 300), code = pick(0, 1) ? pick(300, 398) : pick(400, 420);
    for (int y = y0; y < y0 + 40; ++y) g.terrainGrid(x, y) = code;
  }
  return b;
}

// Everything a plan may touch.
void ExpectSameBattle(const Battle& a, const Battle& b) {
  const auto ga = GridsInFileOrder(a.grids), gb = GridsInFileOrder(b.grids);
  for (int k = 0; k < kBoardGridCount; ++k) EXPECT_TRUE(ga[k]->cells == gb[k]->cells) << "grid " << k;
  EXPECT_TRUE(a.tables.resultsLog == b.tables.resultsLog);
  auto same = [](const auto& x, const auto& y, const char* what) {
    for (size_t k = 0; k < x.size(); ++k) EXPECT_EQ(x[k], y[k]) << what << " " << k;
  };
  const SelectionState &sa = a.selection, &sb = b.selection;
  same(std::vector<int>{sa.selectedX, sa.selectedY, sa.selectedChit},
       std::vector<int>{sb.selectedX, sb.selectedY, sb.selectedChit}, "selection");
  const AttackState &aa = a.attack, &ab = b.attack;
  same(std::vector<int>{aa.targetX, aa.targetY, aa.targetChit, aa.attackerX, aa.attackerY, aa.attackerChit,
                        aa.lastHitX, aa.lastHitY, aa.battleMod, aa.loggedTargetTem},
       std::vector<int>{ab.targetX, ab.targetY, ab.targetChit, ab.attackerX, ab.attackerY, ab.attackerChit,
                        ab.lastHitX, ab.lastHitY, ab.battleMod, ab.loggedTargetTem},
       "attack");
  same(std::vector<int>{a.computer.sweepRadius, a.computer.moveStepsLeft, a.computer.moveCoin, a.results.resultsRow,
                        a.results.cpuHits, a.results.attackResult, a.dice.greenDie1, a.dice.redDie2},
       std::vector<int>{b.computer.sweepRadius, b.computer.moveStepsLeft, b.computer.moveCoin, b.results.resultsRow,
                        b.results.cpuHits, b.results.attackResult, b.dice.greenDie1, b.dice.redDie2},
       "computer, results, dice");
}

// Sweep by sweep, so that what one sweep leaves behind is compared even
// where the next one overwrites it.
TEST_F(ComputerPlansTest, FastSweepsMatchThePlainSweeps) {
  uint64_t frames = 0;
  int rows = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    for (const bool planB : {false, true}) {
      auto fast = RandomBoard(seed);
      auto reference = RandomBoard(seed);
      SeedRandom(static_cast<int>(seed * 7919));
      for (int k = 0; k <= static_cast<int>(ComputerSweep::kWaypoints); ++k) {
        const auto sweep = static_cast<ComputerSweep>(k);
        SCOPED_TRACE("board " + std::to_string(seed) + (planB ? " plan B" : " plan A") + ", sweep " +
                     std::to_string(k));
        const uint32_t stateBefore = RandomState();
        const uint64_t fastBefore = FlipCount();
        RunComputerSweep(*fast, sweep, planB);
        const uint64_t fastFrames = FlipCount() - fastBefore;
        const uint32_t fastState = RandomState();

        SeedRandom(static_cast<int>(stateBefore));
        const uint64_t referenceBefore = FlipCount();
        plain::RunSweep(*reference, sweep, planB);
        EXPECT_EQ(fastFrames, FlipCount() - referenceBefore);
        EXPECT_EQ(fastState, RandomState());
        ExpectSameBattle(*fast, *reference);
        frames += fastFrames;
      }
      rows += fast->results.resultsRow;
    }
  }
  // The boards did make the computer move and fire.
  EXPECT_GT(rows, 4);
  EXPECT_GT(frames, 82u * 4 + 100);
}

TEST_F(ComputerPlansTest, PlansAreTheirSweepsInTurn) {
  for (const bool planB : {false, true}) {
    SCOPED_TRACE(planB ? "plan B" : "plan A");
    auto fast = RandomBoard(9);
    auto reference = RandomBoard(9);
    fast->attack.lastHitX = reference->attack.lastHitX = 40;
    fast->attack.lastHitY = reference->attack.lastHitY = 50;
    SeedRandom(77);
    planB ? ComputerTurnPlanB(*fast) : ComputerTurnPlanA(*fast);
    const uint32_t fastState = RandomState();
    SeedRandom(77);
    plain::Plan(*reference, planB);
    EXPECT_EQ(fastState, RandomState());
    ExpectSameBattle(*fast, *reference);
  }
}

// ---------------------------------------------------------------- the rules on small boards

TEST_F(ComputerPlansTest, EmptyBoardOnlyClearsTheHitMarker) {
  for (const bool planB : {false, true}) {
    battle = NewBattle();
    Battle& b = *battle;
    b.attack.lastHitX = 5;
    b.attack.lastHitY = 6;
    b.attack.targetX = 7;
    b.selection.selectedX = 8;
    const uint64_t draws = RandomDrawCount(), frames = FlipCount();
    planB ? ComputerTurnPlanB(b) : ComputerTurnPlanA(b);
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_EQ(FlipCount(), frames);
    EXPECT_EQ(b.attack.lastHitX, 0);
    EXPECT_EQ(b.attack.lastHitY, 0);
    EXPECT_EQ(b.attack.targetX, 0);
    EXPECT_EQ(b.selection.selectedX, 0);
  }
}

// One computer unit, already fired, at the last inner cell (799, 565) of an
// ascending inner sweep: the sweep's draws are its draws, and the radius
// left behind is the one it got.
TEST_F(ComputerPlansTest, FireRadiusAndDrawsByRange) {
  const struct {
    ComputerSweep sweep;
    int range;
    int lowest, highest;
    uint64_t draws;
  } cases[] = {
      {ComputerSweep::kFire1, 10, 100, 100, 0}, {ComputerSweep::kFire1, 19, 100, 100, 0},
      {ComputerSweep::kFire1, 20, 20, 20, 0},   {ComputerSweep::kFire1, 50, 20, 20, 0},
      {ComputerSweep::kFire1, 60, 20, 20, 1},   {ComputerSweep::kFire1, 145, 20, 20, 1},
      {ComputerSweep::kFire2, 50, 100, 100, 0}, {ComputerSweep::kFire2, 51, 50, 50, 1},
      {ComputerSweep::kFire2, 145, 50, 50, 1},  {ComputerSweep::kFire3, 50, 100, 100, 0},
      {ComputerSweep::kFire3, 51, 11, 51, 1},   {ComputerSweep::kFire3, 140, 100, 140, 1},
      {ComputerSweep::kFire3, 141, 100, 139, 1}, {ComputerSweep::kFire3, 145, 100, 139, 1},
      {ComputerSweep::kFire4, 140, 91, 140, 1}, {ComputerSweep::kFire4, 141, 100, 100, 0},
      {ComputerSweep::kFire4, 200, 100, 100, 0}, {ComputerSweep::kFire4, 201, 140, 179, 1},
      {ComputerSweep::kFire5, 140, 91, 140, 1}, {ComputerSweep::kFire5, 300, 100, 100, 0},
      {ComputerSweep::kFire5, 301, 210, 249, 1}, {ComputerSweep::kFire6, 50, 100, 100, 0},
      {ComputerSweep::kFire6, 51, 2, 51, 1},    {ComputerSweep::kFire6, 145, 96, 145, 1},
      {ComputerSweep::kFire7, 10, 10, 10, 0},   {ComputerSweep::kFire7, 50, 50, 50, 0},
      {ComputerSweep::kFire7, 145, 96, 145, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("fire sweep " + std::to_string(static_cast<int>(c.sweep) - 1) + ", range " + std::to_string(c.range));
    // Nothing fires, so the board stays as placed from one repeat to the next.
    PlaceUnit(*battle, {799, 565, 113, c.range, 3, 0, 0, 0, 1});
    for (int repeat = 0; repeat < 20; ++repeat) {
      const uint64_t draws = RandomDrawCount();
      RunComputerSweep(*battle, c.sweep, false);
      EXPECT_EQ(RandomDrawCount() - draws, c.draws);
      EXPECT_GE(battle->computer.sweepRadius, c.lowest);
      EXPECT_LE(battle->computer.sweepRadius, c.highest);
    }
  }
}

// A unit that never moves (112..114) still draws a radius at every inner
// cell while its range is above 50, and two numbers at every match.
TEST_F(ComputerPlansTest, MoveSweepDraws) {
  const struct {
    const char* name;
    ComputerSweep sweep;
    Unit unit;
    int terrainCode;  // at (110, 110), 0 none
    uint64_t draws;
  } cases[] = {
      {"range 60 with a player unit near", ComputerSweep::kApproach1, {100, 100, 112, 60}, 0, kSweepCells + 2},
      {"range 60, Approach 2", ComputerSweep::kApproach2, {100, 100, 114, 60}, 0, kSweepCells + 2},
      {"range 50: no radius draw", ComputerSweep::kApproach1, {100, 100, 113, 50}, 0, 2},
      {"waypoint within 40", ComputerSweep::kWaypoints, {100, 100, 112, 30}, 201, 2},
      {"waypoint, range 60", ComputerSweep::kWaypoints, {100, 100, 113, 60}, 201, kSweepCells + 2},
      {"post is no waypoint", ComputerSweep::kWaypoints, {100, 100, 113, 30}, 205, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle = NewBattle();
    PlaceUnit(*battle, c.unit);
    // The player unit at the outer cell finds nothing: its selection is
    // empty until a match, and nothing lies within a radius of 0.
    PlaceUnit(*battle, {105, 105, 1, 200});
    if (c.terrainCode != 0) battle->grids.terrainGrid(110, 110) = c.terrainCode;
    const uint32_t state = RandomState();
    const uint64_t frames = FlipCount();
    RunComputerSweep(*battle, c.sweep, false);
    EXPECT_EQ(RandomState(), StateAfterDraws(state, c.draws));
    EXPECT_EQ(FlipCount(), frames);
    EXPECT_EQ(battle->grids.chitGrid(100, 100), c.unit.chit);
    if (c.draws >= 2) {
      EXPECT_GE(battle->computer.moveStepsLeft, 15);
      EXPECT_LE(battle->computer.moveStepsLeft, 35);
      EXPECT_GE(battle->computer.moveCoin, 1);
      EXPECT_LE(battle->computer.moveCoin, 100);
    }
  }
}

// A unit that moves away reads range 0 at its old cell for the rest of the
// inner sweep, and is met again as an outer cell where it stopped: there it
// draws again but, marked moved, does not move a second time.
TEST_F(ComputerPlansTest, MovedUnitIsMetAgainWhereItStopped) {
  Battle& b = *battle;
  PlaceUnit(b, {100, 100, 101, 100});
  PlaceUnit(b, {150, 150, 3, 0});
  const uint32_t state = RandomState();
  const uint64_t frames = FlipCount();
  RunComputerSweep(b, ComputerSweep::kApproach1, false);
  // Plan A's inner sweep is descending: (150, 150) is its cell number
  // (799 - 150) * 566 + (565 - 150).
  const uint64_t toMatch = (799 - 150) * 566ull + (565 - 150) + 1;
  EXPECT_EQ(RandomState(), StateAfterDraws(state, toMatch + 2 + kSweepCells + 2));
  EXPECT_EQ(b.grids.chitGrid(100, 100), 0);
  int steps = -1;
  for (int k = 14; k <= 34; ++k) {
    if (b.grids.chitGrid(100 + k, 100 + k) == 101) steps = k;
  }
  ASSERT_NE(steps, -1);
  EXPECT_EQ(b.grids.movedGrid(100 + steps, 100 + steps), 1);
  EXPECT_EQ(FlipCount() - frames, static_cast<uint64_t>(steps + 1));
}

// Approach 1 meets the goals in opposite orders in the two plans: plan A's
// descending inner sweep meets the unit with the larger x first.
TEST_F(ComputerPlansTest, PlansApproachDifferentUnits) {
  for (const bool planB : {false, true}) {
    SCOPED_TRACE(planB ? "plan B" : "plan A");
    battle = NewBattle();
    Battle& b = *battle;
    PlaceUnit(b, {200, 200, 101, 40});
    PlaceUnit(b, {165, 230, 2, 0});
    PlaceUnit(b, {235, 170, 3, 0});
    RunComputerSweep(b, ComputerSweep::kApproach1, planB);
    int unitX = -1, unitY = -1;
    for (int x = 0; x < 800; ++x) {
      for (int y = 0; y < kRows; ++y) {
        if (b.grids.chitGrid(x, y) == 101) unitX = x, unitY = y;
      }
    }
    ASSERT_NE(unitX, -1);
    if (planB) {
      EXPECT_LT(unitX, 200);
      EXPECT_GT(unitY, 200);
    } else {
      EXPECT_GT(unitX, 200);
      EXPECT_LT(unitY, 200);
    }
  }
}

// A post frees a unit when it lies strictly within 20 pixels of the unit's
// centre (x + 13, y + 13) on both axes.
TEST_F(ComputerPlansTest, PostWindow) {
  const struct {
    int dx, dy;
    int movedAfter;
  } cases[] = {
      {32, 13, 0}, {-6, 13, 0}, {13, 32, 0}, {13, -6, 0}, {32, 32, 0},
      {33, 13, 1}, {-7, 13, 1}, {13, 33, 1}, {13, -7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    for (const int chit : {100, 115, 199, 5}) {
      battle = NewBattle();
      PlaceUnit(*battle, {300, 300, chit, 0, 3, 0, 0, 1});
      battle->grids.terrainGrid(300 + c.dx, 300 + c.dy) = 205;
      RunComputerSweep(*battle, ComputerSweep::kPosts, false);
      EXPECT_EQ(battle->grids.movedGrid(300, 300), chit == 5 ? 1 : c.movedAfter) << "chit " << chit;
    }
  }
}

// Who fires: the radius of the sweep, the attacker bands, units that fired,
// and a target removed in mid-sweep.
TEST_F(ComputerPlansTest, WhoFires) {
  // Against strength 1 and armour 1 an anti-armour of 30 always hits.
  const Unit strong{200, 200, 105, 30, 9, 0, 30};
  const struct {
    const char* name;
    ComputerSweep sweep;
    std::vector<Unit> units;
    std::vector<int> firedAfter;  // firedGrid of each unit afterwards
    int rowsLogged;
  } cases[] = {
      {"range 30 does not reach 25 in Fire 1", ComputerSweep::kFire1,
       {{200, 200, 101, 30}, {225, 225, 3, 0}}, {0, 0}, 0},
      {"range 30 reaches 25 in Fire 2", ComputerSweep::kFire2, {{200, 200, 101, 30}, {225, 225, 3, 0}}, {1, 0}, 1},
      {"range 10 reaches 99 in Fire 1", ComputerSweep::kFire1, {{200, 200, 101, 10}, {299, 101, 3, 0}}, {1, 0}, 1},
      {"range 10 not 100 in Fire 1", ComputerSweep::kFire1, {{200, 200, 101, 10}, {300, 200, 3, 0}}, {0, 0}, 0},
      {"chit 100 fires in Fire 5", ComputerSweep::kFire5, {{200, 200, 100, 30}, {225, 225, 3, 0}}, {1, 0}, 1},
      {"chit 100 not in Fire 6", ComputerSweep::kFire6, {{200, 200, 100, 30}, {225, 225, 3, 0}}, {0, 0}, 0},
      {"range 45 misses 45 away in Fire 7", ComputerSweep::kFire7, {{200, 200, 101, 45}, {245, 200, 3, 0}}, {0, 0}, 0},
      {"range 45 reaches 44 in Fire 7", ComputerSweep::kFire7, {{200, 200, 101, 45}, {244, 244, 3, 0}}, {1, 0}, 1},
      {"a unit that fired does not fire", ComputerSweep::kFire2,
       {{200, 200, 101, 30, 3, 0, 0, 0, 1}, {225, 225, 3, 0}}, {1, 0}, 0},
      {"chit 13 to 15 are targets too", ComputerSweep::kFire2, {{200, 200, 101, 30}, {225, 225, 15, 0}}, {1, 0}, 1},
      {"chit 16 is no target", ComputerSweep::kFire2, {{200, 200, 101, 30}, {225, 225, 16, 0}}, {0, 0}, 0},
      {"a removed target draws no more fire", ComputerSweep::kFire2,
       {strong, {260, 200, 107, 30, 9, 0, 30}, {230, 230, 4, 0, 1, 1, 0}}, {1, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle = NewBattle();
    for (const Unit& u : c.units) PlaceUnit(*battle, u);
    RunComputerSweep(*battle, c.sweep, false);
    for (size_t k = 0; k < c.units.size(); ++k) {
      EXPECT_EQ(battle->grids.firedGrid(c.units[k].x, c.units[k].y), c.firedAfter[k]) << "unit " << k;
    }
    EXPECT_EQ(battle->results.resultsRow, c.rowsLogged);
  }
}

// A blocked line of sight leaves the attacker unfired, so it fires at the
// next target in reach.
TEST_F(ComputerPlansTest, BlockedSightTriesTheNextTarget) {
  Battle& b = *battle;
  PlaceUnit(b, {200, 200, 101, 30});
  PlaceUnit(b, {160, 200, 3, 0});
  // The descending outer sweep meets this one first, behind a sight blocker.
  PlaceUnit(b, {240, 200, 4, 0});
  for (int y = 150; y < 250; ++y) b.grids.terrainGrid(228, y) = 400;
  RunComputerSweep(b, ComputerSweep::kFire2, false);
  EXPECT_EQ(b.grids.firedGrid(200, 200), 1);
  EXPECT_EQ(b.results.resultsRow, 1);
  EXPECT_EQ(b.tables.resultsLog[0][2], 3);
}

}  // namespace

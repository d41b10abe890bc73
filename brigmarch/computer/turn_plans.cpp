// The computer's whole turn: eleven sweeps over the battlefield that move
// its units toward the player's, free the units at posts, fire seven times
// and head for waypoints.
//
// Each sweep is defined cell by cell: for every unit met in the outer sweep,
// every one of the 452,800 battlefield cells is visited in the inner sweep,
// and a move sweep draws a radius at each of them while the unit's range is
// above 50. The rolls of the whole battle follow from that exact sequence of
// draws, so it is kept; but a visit can change something only at a few
// cells (a goal, a would-be attacker, a cell whose range draws), and only
// those are visited. The draws of the cells in between are skipped over in
// one jump of the generator, which leaves it exactly where making them
// would have.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "computer/computer.h"
#include "platform.h"

namespace {

constexpr int kRows = kBattlefieldRows;                          // y 0..565
constexpr int64_t kSweepCells = int64_t{kGridWidth} * kRows;     // 452,800 cells
constexpr int kLastX = kGridWidth - 1, kLastY = kRows - 1;

enum class Order { kAscending, kDescending };

struct Cell {
  int x = 0, y = 0;
};

// Place of (x, y) in a sweep of the given order, 0..452,799.
int64_t PositionOf(Order order, int x, int y) {
  if (order == Order::kAscending) return int64_t{x} * kRows + y;
  return int64_t{kLastX - x} * kRows + (kLastY - y);
}

Cell LastCell(Order order) { return order == Order::kAscending ? Cell{kLastX, kLastY} : Cell{0, 0}; }

// ---------------------------------------------------------------- the generator

// The generator takes two steps of s -> 48271 s mod (2^31 - 1) per draw, so
// n draws multiply the state by 48271^(2n). (The platform's running count of
// draws, kept for tests and tools, does not see the skipped ones.)
constexpr uint64_t kModulus = 2147483647u;
constexpr uint64_t kMultiplier = 48271u;

void SkipDraws(int64_t draws) {
  if (draws <= 0) return;
  uint64_t factor = 1, base = kMultiplier;
  for (uint64_t e = 2 * static_cast<uint64_t>(draws); e != 0; e >>= 1) {
    if (e & 1) factor = factor * base % kModulus;
    base = base * base % kModulus;
  }
  SeedRandom(static_cast<int>(uint64_t{RandomState()} * factor % kModulus));
}

int Draw(int a, int b) { return RandomIntInRange(a, b); }

// ---------------------------------------------------------------- shared steps

void Select(Battle& battle, int x, int y, int chit) {
  battle.selection.selectedX = x;
  battle.selection.selectedY = y;
  battle.selection.selectedChit = chit;
}

void EmptySelectionAndTarget(Battle& battle) {
  Select(battle, 0, 0, 0);
  battle.attack.targetX = 0;
  battle.attack.targetY = 0;
  battle.attack.targetChit = 0;
}

// The range of the selected unit, read afresh at every use.
int SelectedRange(const Battle& battle) {
  return battle.grids.rangeGrid.ValueAt(battle.selection.selectedX, battle.selection.selectedY);
}

// Strictly closer than r on both axes; nothing is within a radius of 0 or less.
bool TargetWithin(const Battle& battle, int r) {
  const int64_t dx = std::llabs(int64_t{battle.selection.selectedX} - battle.attack.targetX);
  const int64_t dy = std::llabs(int64_t{battle.selection.selectedY} - battle.attack.targetY);
  return dx < r && dy < r;
}

// Runs visit(x, y, chit) for every battlefield cell in the sweep order,
// reading chitGrid as the sweep reaches each cell (earlier visits may move
// or remove units). Every outer cell starts by emptying the selection and
// the target; only a unit's cell goes on to visit it, so the sweep leaves
// both empty unless its last cell held a unit.
template <class Visit>
void ForEachOuterCell(Battle& battle, Order order, Visit visit) {
  const Grid& chits = battle.grids.chitGrid;
  bool lastHeldUnit = false;
  for (int step = 0; step < kGridWidth; ++step) {
    const int x = order == Order::kAscending ? step : kLastX - step;
    for (int k = 0; k < kRows; ++k) {
      const int y = order == Order::kAscending ? k : kLastY - k;
      const int32_t chit = chits(x, y);
      lastHeldUnit = chit != 0;
      if (!lastHeldUnit) continue;
      EmptySelectionAndTarget(battle);
      visit(x, y, chit);
    }
  }
  if (!lastHeldUnit) EmptySelectionAndTarget(battle);
}

// Cells of the battlefield for which keep(x, y) holds, in the given order.
template <class Keep>
std::vector<Cell> CollectCells(Order order, Keep keep) {
  std::vector<Cell> cells;
  for (int x = 0; x < kGridWidth; ++x) {
    for (int y = 0; y < kRows; ++y) {
      if (keep(x, y)) cells.push_back({x, y});
    }
  }
  if (order == Order::kDescending) std::vector<Cell>(cells.rbegin(), cells.rend()).swap(cells);
  return cells;
}

// ---------------------------------------------------------------- move sweeps

enum class MoveGoal { kPlayerUnit, kWaypoint };

bool IsGoal(MoveGoal goal, int value) {
  return goal == MoveGoal::kWaypoint ? value == 201 : value >= 1 && value <= 12;
}

// One inner cell of a move sweep, exactly as the plain sweep visits it.
void VisitMoveCell(Battle& battle, MoveGoal goal, int outerX, int outerY, int i, int j) {
  const BoardGrids& g = battle.grids;
  AttackState& a = battle.attack;
  ComputerState& c = battle.computer;
  a.targetX = i;
  a.targetY = j;
  a.targetChit = goal == MoveGoal::kWaypoint ? g.terrainGrid.ValueAt(i, j) : g.chitGrid.ValueAt(i, j);
  const int range = SelectedRange(battle);
  int radius = goal == MoveGoal::kWaypoint ? 40 : range;
  if (range > 50) radius = Draw(range - 40, range);
  c.sweepRadius = radius;
  if (!IsGoal(goal, a.targetChit) || !TargetWithin(battle, radius)) return;

  c.moveStepsLeft = Draw(15, 35);
  c.moveCoin = Draw(1, 100);
  // Types 112 to 114 hold their ground.
  const int chit = battle.selection.selectedChit;
  const bool moves = (chit >= 101 && chit <= 111) || chit == 115;
  if (moves && g.movedGrid.ValueAt(battle.selection.selectedX, battle.selection.selectedY) == 0) {
    MoveComputerUnit(battle);
  }
  Select(battle, outerX, outerY, g.chitGrid.ValueAt(outerX, outerY));
}

// The cells between two visits: no goal lies there and the selection does
// not change, so all they do is draw a radius each while the range is
// above 50.
void PassOverCells(const Battle& battle, int64_t count) {
  if (SelectedRange(battle) > 50) SkipDraws(count);
}

// Approach 1, Approach 2 and Waypoints. No unit of the player moves or
// falls in a move sweep, and the terrain never changes, so the goals found
// at its start are all the goals it meets.
void MoveSweep(Battle& battle, MoveGoal goal, Order inner) {
  const BoardGrids& g = battle.grids;
  const std::vector<Cell> goals = CollectCells(inner, [&](int x, int y) {
    return IsGoal(goal, goal == MoveGoal::kWaypoint ? g.terrainGrid(x, y) : g.chitGrid(x, y));
  });
  const Cell last = LastCell(inner);
  ForEachOuterCell(battle, Order::kAscending, [&](int x, int y, int32_t chit) {
    if (chit > 100 && chit < 200) Select(battle, x, y, chit);
    int64_t next = 0;  // the first inner cell not yet accounted for
    for (const Cell& cell : goals) {
      const int64_t at = PositionOf(inner, cell.x, cell.y);
      PassOverCells(battle, at - next);
      VisitMoveCell(battle, goal, x, y, cell.x, cell.y);
      next = at + 1;
    }
    if (next < kSweepCells) {
      PassOverCells(battle, kSweepCells - 1 - next);
      VisitMoveCell(battle, goal, x, y, last.x, last.y);
    }
  });
}

// ---------------------------------------------------------------- posts

// A computer unit with a 205 post strictly within 20 pixels of its centre
// on each axis may move again.
void PostsSweep(Battle& battle) {
  BoardGrids& g = battle.grids;
  const std::vector<Cell> posts =
      CollectCells(Order::kAscending, [&](int x, int y) { return g.terrainGrid(x, y) == 205; });
  if (posts.empty()) return;
  for (int x = 0; x < kGridWidth; ++x) {
    for (int y = 0; y < kRows; ++y) {
      const int32_t chit = g.chitGrid(x, y);
      if (chit <= 99 || chit >= 200) continue;
      for (const Cell& post : posts) {
        if (x - 7 < post.x && post.x < x + 33 && y - 7 < post.y && post.y < y + 33) {
          g.movedGrid(x, y) = 0;
          break;
        }
      }
    }
  }
}

// ---------------------------------------------------------------- fire sweeps

// The radius of fire sweep 1..7 for an attacker of range R: each rule that
// applies overrides the one before, and every draw a rule calls for is made.
int FireRadius(int sweep, int range) {
  const bool middle = range > 50 && range < 141;
  int radius = sweep == 7 ? range : 100;
  switch (sweep) {
    case 1:
    case 2:
    case 3:
      if (range > 140) radius = 140 - Draw(1, 40);
      if (middle) radius = Draw(range - 40, range);
      if (sweep == 1 && range > 19) radius = 20;
      if (sweep == 2 && range > 50) radius = 50;
      break;
    case 4:
      if (range > 200) radius = 180 - Draw(1, 40);
      if (middle) radius = Draw(range - 49, range);
      break;
    case 5:
      if (range > 300) radius = 250 - Draw(1, 40);
      if (middle) radius = Draw(range - 49, range);
      break;
    default:  // 6 and 7
      if (range > 50) radius = Draw(range - 49, range);
      break;
  }
  return radius;
}

// One inner cell of a fire sweep: the cell is the would-be attacker, the
// outer cell its target.
void VisitFireCell(Battle& battle, int sweep, int outerX, int outerY, int i, int j) {
  const BoardGrids& g = battle.grids;
  AttackState& a = battle.attack;
  Select(battle, i, j, g.chitGrid.ValueAt(i, j));
  a.targetX = outerX;
  a.targetY = outerY;
  a.targetChit = g.chitGrid.ValueAt(outerX, outerY);
  const int radius = FireRadius(sweep, SelectedRange(battle));
  battle.computer.sweepRadius = radius;
  const int attacker = battle.selection.selectedChit;
  const int lowestAttacker = sweep <= 5 ? 100 : 101;
  if (attacker >= lowestAttacker && attacker <= 115 && a.targetChit >= 1 && a.targetChit <= 15 &&
      TargetWithin(battle, radius) && g.firedGrid.ValueAt(i, j) == 0) {
    ResolveComputerAttack(battle);
  }
}

// Fire 1 to Fire 7. Only a cell of a computer unit 100..115 can fire and
// only a range above 50 draws, and an attack only ever clears values, so
// the cells found at the start are all the cells that act; every other
// inner cell leaves nothing but the selection, target and radius of the
// last one, which is visited whatever it holds.
void FireSweep(Battle& battle, int sweep, Order outer, Order inner) {
  const BoardGrids& g = battle.grids;
  const std::vector<Cell> cells = CollectCells(inner, [&](int x, int y) {
    const int32_t chit = g.chitGrid(x, y);
    return (chit >= 100 && chit <= 115) || g.rangeGrid(x, y) > 50;
  });
  const Cell last = LastCell(inner);
  const bool lastListed = !cells.empty() && cells.back().x == last.x && cells.back().y == last.y;
  ForEachOuterCell(battle, outer, [&](int x, int y, int32_t) {
    for (const Cell& cell : cells) VisitFireCell(battle, sweep, x, y, cell.x, cell.y);
    if (!lastListed) VisitFireCell(battle, sweep, x, y, last.x, last.y);
  });
}

}  // namespace

// Plan B differs from plan A in three sweep orders only: the inner sweeps of
// Approach 1 and Fire 1 and the outer sweep of Fire 6.
void RunComputerSweep(Battle& battle, ComputerSweep sweep, bool planB) {
  constexpr Order kAsc = Order::kAscending, kDesc = Order::kDescending;
  const BoardGrids& g = battle.grids;
  if (!g.chitGrid.Created() || !g.terrainGrid.Created() || !g.rangeGrid.Created()) return;
  switch (sweep) {
    case ComputerSweep::kApproach1: MoveSweep(battle, MoveGoal::kPlayerUnit, planB ? kAsc : kDesc); break;
    case ComputerSweep::kPosts: PostsSweep(battle); break;
    case ComputerSweep::kFire1: FireSweep(battle, 1, kDesc, planB ? kDesc : kAsc); break;
    case ComputerSweep::kFire2: FireSweep(battle, 2, kDesc, kAsc); break;
    case ComputerSweep::kFire3: FireSweep(battle, 3, kDesc, kAsc); break;
    case ComputerSweep::kFire4: FireSweep(battle, 4, kDesc, kAsc); break;
    case ComputerSweep::kFire5: FireSweep(battle, 5, kDesc, kAsc); break;
    case ComputerSweep::kFire6: FireSweep(battle, 6, planB ? kAsc : kDesc, kAsc); break;
    case ComputerSweep::kFire7: FireSweep(battle, 7, kAsc, kAsc); break;
    case ComputerSweep::kApproach2: MoveSweep(battle, MoveGoal::kPlayerUnit, kDesc); break;
    case ComputerSweep::kWaypoints: MoveSweep(battle, MoveGoal::kWaypoint, kDesc); break;
  }
}

namespace {

void RunPlan(Battle& battle, bool planB) {
  DrawImageAt(battle.pictures.aiImage, 10, 540, 0);
  Select(battle, 0, 0, 0);
  for (int sweep = static_cast<int>(ComputerSweep::kApproach1); sweep <= static_cast<int>(ComputerSweep::kWaypoints);
       ++sweep) {
    RunComputerSweep(battle, static_cast<ComputerSweep>(sweep), planB);
  }
  battle.attack.lastHitX = 0;
  battle.attack.lastHitY = 0;
}

}  // namespace

void ComputerTurnPlanA(Battle& battle) { RunPlan(battle, false); }
void ComputerTurnPlanB(Battle& battle) { RunPlan(battle, true); }

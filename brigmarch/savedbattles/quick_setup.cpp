// The quick three-squad set-up (a right click on Load): every unit goes, and
// up to three squads a side stand at random points of the same battlefield.
#include <algorithm>

#include "battle.h"
#include "platform.h"
#include "savedbattles/saved_battles.h"

namespace {

struct SquadUnit {
  int chit, dx, dy, strength, range;
};

constexpr SquadUnit kPlayerSquad[] = {
    {1, 0, 0, 5, 70},
    {2, 35, 0, 7, 50},
    {2, 35, 40, 7, 50},
};
constexpr SquadUnit kComputerSquad[] = {
    {101, 0, 0, 3, 140},
    {102, 35, 0, 5, 140},
    {115, 10, 20, 5, 140},
    {114, 35, 40, 5, 270},
};

// A unit placed on an earlier unit's anchor replaces its three values.
void PlaceUnit(Battle& battle, int x, int y, int chit, int strength, int range) {
  battle.grids.chitGrid.SetValue(x, y, chit);
  battle.grids.strengthGrid.SetValue(x, y, strength);
  battle.grids.rangeGrid.SetValue(x, y, range);
}

template <size_t N>
void PlaceSquad(Battle& battle, int x, int y, const SquadUnit (&squad)[N]) {
  for (const SquadUnit& unit : squad) {
    PlaceUnit(battle, x + unit.dx, y + unit.dy, unit.chit, unit.strength, unit.range);
  }
}

// The test every try must pass; with the ranges drawn only a player point
// in rows 468..470 fails it.
bool SquadFits(int x, int y) { return x + 70 < 798 && y < 468; }

}  // namespace

void SetupThreeSquadGame(Battle& battle) {
  CreateBattleGrids(battle);  // they exist in any battle; this only makes sure
  // Back returns to the battle as it stood before the set-up.
  TakeUndoCopy(battle);

  // Every unit goes, on the whole grid; terrain and strengths stay (a
  // strength without a chit number belongs to no unit).
  BoardGrids& grids = battle.grids;
  for (Grid* grid : {&grids.chitGrid, &grids.movedGrid, &grids.firedGrid, &grids.armorGrid, &grids.shakenGrid,
                     &grids.rangeGrid, &grids.antiArmorGrid}) {
    std::fill(grid->cells.begin(), grid->cells.end(), 0);
  }

  // 162 draws that only move the generator on.
  for (int i = 0; i < 81; ++i) {
    RandomIntInRange(1, 724);
    RandomIntInRange(1, 480);
  }

  int x = 0, y = 0;
  for (int squad = 0; squad < 3; ++squad) {
    x = RandomIntInRange(1, 630);
    y = RandomIntInRange(250, 470);
    // A rejected try places nothing and is not repeated.
    if (SquadFits(x, y)) PlaceSquad(battle, x, y, kPlayerSquad);
  }
  // Below the third try's point, accepted or not: on an accepted squad it
  // takes the place of its lower chit 2.
  PlaceUnit(battle, x + 35, y + 40, 14, 4, 270);

  for (int squad = 0; squad < 3; ++squad) {
    x = RandomIntInRange(1, 630);
    y = RandomIntInRange(1, 249);
    if (SquadFits(x, y)) PlaceSquad(battle, x, y, kComputerSquad);
  }

  SelectionState& s = battle.selection;
  s.selectedX = s.selectedY = s.selectedChit = 0;
  s.candidateX = s.candidateY = s.candidateChit = 0;
  s.cycleFromX = s.cycleFromY = s.scanBeforeCurrent = 0;
  s.selectedTem = s.selectedTemValid = s.moveCursorArmed = s.moveLineDrawn = 0;
  s.wheelPos = s.wheelNow = 0;
  AttackState& a = battle.attack;
  a.targetX = a.targetY = a.targetChit = 0;
  a.popupX = a.popupY = a.popupChoice = a.popupBattleMod = 0;
  a.attackHit = a.attackTargetTem = a.temModifier = 0;
  ResultState& r = battle.results;
  r.attackResult = r.hitsSoFar = r.cpuHits = 0;
  // So that Back right after the set-up leaves the computer's hits at 0.
  battle.backup.cpuHitsBackup = 0;
  battle.computer.sweepRadius = battle.computer.moveStepsLeft = 0;
  ToggleState& t = battle.toggles;
  t.endTurnButtonState = t.saveButtonState = t.loadButtonState = 0;
  battle.dice = DiceState{1, 6, 4, 3};
}

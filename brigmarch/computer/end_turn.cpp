// The end of the player's turn: scoring, the undo copy, the computer's whole
// turn, readying every unit, and the turn count of the score ladder.
#include "computer/computer.h"
#include "platform.h"

namespace {

// Where each of the thirteen last-turn figures comes from in reportTotals.
constexpr int kLastTurnSource[13] = {
    kFriendlyUnits, kFriendlyStrength, kFriendlyArmored, kFriendlyArmorPoints, kFriendlyAntiArmored,
    kFriendlyAntiArmorPoints, kScore, kEnemyUnits, kEnemyStrength, kEnemyArmored, kEnemyArmorPoints,
    kEnemyAntiArmored, kEnemyAntiArmorPoints,
};

// Cleared at every end of turn: rows 0..99, columns 0..14 of the log.
constexpr int kClearedLogRows = 100;
constexpr int kClearedLogColumns = 15;

// Moved and fired flags cleared, shaken stepped down one level (2 to 1, 1 to
// 0), for the computer's units 100..199 and the player's 1..99 alike.
void ReadyUnits(Battle& battle) {
  BoardGrids& g = battle.grids;
  if (!g.chitGrid.Created() || !g.movedGrid.Created() || !g.firedGrid.Created() || !g.shakenGrid.Created()) return;
  for (int x = 0; x < kGridWidth; ++x) {
    const int32_t* chit = g.chitGrid.Column(x);
    int32_t* moved = g.movedGrid.Column(x);
    int32_t* fired = g.firedGrid.Column(x);
    int32_t* shaken = g.shakenGrid.Column(x);
    for (int y = 0; y < kGridHeight; ++y) {
      if (chit[y] < 1 || chit[y] > 199) continue;
      moved[y] = 0;
      fired[y] = 0;
      if (shaken[y] == 1) shaken[y] = 0;
      if (shaken[y] == 2) shaken[y] = 1;
    }
  }
}

}  // namespace

void EndTurn(Battle& battle) {
  TurnState& t = battle.turns;
  ResultState& res = battle.results;

  res.resultsRow = 0;
  t.undoTurnFlag = 1;
  for (int row = 0; row < kClearedLogRows; ++row) {
    for (int column = 0; column < kClearedLogColumns; ++column) battle.tables.resultsLog[row][column] = 0;
  }

  // The battle as the player leaves it, kept for the battle report.
  CountTotalsAndScore(battle);
  for (int i = 0; i < 13; ++i) t.lastTurnTotals[i] = t.reportTotals[kLastTurnSource[i]];

  res.hitsSoFar = 0;
  res.losWasBad = 0;
  res.lastAttackMissed = 0;
  // Back right after the end of turn undoes the whole computer turn.
  TakeUndoCopy(battle);
  t.undoTurnFlag = 1;
  res.cpuHits = 0;

  if (RandomIntInRange(1, 20) <= 10) {
    ComputerTurnPlanA(battle);
  } else {
    ComputerTurnPlanB(battle);
  }

  ReadyUnits(battle);
  ToggleState& toggles = battle.toggles;
  ++toggles.endTurnButtonState;
  if (toggles.endTurnButtonState == 2) toggles.endTurnButtonState = 0;
  battle.selection.selectedX = 0;
  battle.selection.selectedY = 0;
  battle.selection.selectedChit = 0;
  // Nothing in the computer's turn reads the keyboard.
  FlushKeyboard();

  CountTotalsAndScore(battle);
  if (t.reportTotals[kScore] == 100) ++t.turnsAtPlus100;
  if (t.reportTotals[kScore] == -100) ++t.turnsAtMinus100;
  res.resultsPage = 1;
}

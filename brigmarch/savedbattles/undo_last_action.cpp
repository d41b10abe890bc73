// The Back button: puts the one-level undo copy back, and after an end of
// turn steps the turn counters back as well.
#include <cstring>

#include "battle.h"
#include "savedbattles/saved_battles.h"

void UndoLastAction(Battle& battle) {
  const auto boards = GridsInFileOrder(battle.grids);
  const auto backups = GridsInFileOrder(battle.backup);
  for (int g = 0; g < kBoardGridCount; ++g) {
    if (!boards[g]->Created() || !backups[g]->Created()) continue;
    // The battlefield rows 0..565 only: the copy holds nothing else, and the
    // dashboard rows of the board stay as they are.
    const int32_t* from = backups[g]->data();
    int32_t* to = boards[g]->data();
    for (int x = 0; x < kGridWidth; ++x) {
      std::memcpy(to + static_cast<size_t>(x) * kGridHeight, from + static_cast<size_t>(x) * kGridHeight,
                  sizeof(int32_t) * kBattlefieldRows);
    }
  }

  TurnState& turns = battle.turns;
  if (turns.undoTurnFlag == 1) {
    // The copy was taken at an end of turn. The counters step back by the
    // score of the restored position, which need not be the score that
    // raised them after the computer's turn; neither has a lower bound.
    --turns.turnNumber;
    CountTotalsAndScore(battle);
    const int64_t score = turns.reportTotals[kScore];
    if (score == -100) --turns.turnsAtMinus100;
    if (score == 100) --turns.turnsAtPlus100;
    turns.lastTurnTotals.fill(0);
  }
  turns.undoTurnFlag = 0;

  battle.results.cpuHits = battle.backup.cpuHitsBackup;
  battle.results.attackResult = battle.backup.attackResultBackup;
  battle.results.hitsSoFar = battle.backup.hitsSoFarBackup;

  SelectionState& selection = battle.selection;
  selection.selectedX = selection.selectedY = selection.selectedChit = 0;
  AttackState& attack = battle.attack;
  attack.targetX = attack.targetY = attack.targetChit = 0;
  attack.lastHitX = attack.lastHitY = 0;
}

// The player's attack: the box, the undo copy, line of sight, the dice, the
// BattleMod, the hit or miss and row 15 of the results log.
#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"

namespace {

constexpr int kPlayerResultsRow = 15;

void Select(Battle& battle, int x, int y, int chit) {
  battle.selection.selectedX = x;
  battle.selection.selectedY = y;
  battle.selection.selectedChit = chit;
}

}  // namespace

void ResolvePlayerAttack(Battle& battle) {
  SelectionState& s = battle.selection;
  AttackState& a = battle.attack;
  ResultState& res = battle.results;
  BoardGrids& g = battle.grids;

  a.attackerX = s.selectedX;
  a.attackerY = s.selectedY;
  a.attackerChit = s.selectedChit;
  res.losWasBad = 0;
  res.lastAttackMissed = 0;

  if ((a.targetX == 0 && a.targetY == 0) || g.firedGrid.ValueAt(s.selectedX, s.selectedY) == 1) {
    Select(battle, 0, 0, 0);
    return;
  }
  a.lastHitX = 0;
  a.lastHitY = 0;

  ConfirmAttackPopup(battle);
  if (a.popupChoice == 2) return;

  TakeUndoCopy(battle);
  battle.turns.undoTurnFlag = 0;
  g.firedGrid.SetValue(s.selectedX, s.selectedY, 1);

  CheckLosToTarget(battle);
  if (a.losBlocked == 1) {
    Select(battle, a.attackerX, a.attackerY, a.attackerChit);
    g.firedGrid.SetValue(a.attackerX, a.attackerY, 0);
    res.losWasBad = 1;
    res.lastAttackMissed = 0;
    return;
  }

  // The dice are drawn with the selection on the target, so the attack
  // picture lands under the swords; the chit number stays the attacker's.
  s.selectedX = a.targetX;
  s.selectedY = a.targetY;
  res.lastAttackOutcome = 0;
  a.attackHit = 0;
  res.attackResult = 2;
  AnimatePlayerAttackDice(battle);

  const int battleMod = ComputeBattleMod(battle, BattleModUse::kAttack);
  res.resultsRow = kPlayerResultsRow;
  battle.tables.resultsLog[kPlayerResultsRow][16] = battleMod;
  const DiceState& d = battle.dice;
  a.battleMod = battleMod + d.greenDie1 + d.greenDie2 - d.redDie1 - d.redDie2;
  if (a.battleMod > 0) a.attackHit = 1;

  if (a.attackHit == 1) {
    res.attackResult = 1;
    WriteResultsColumns(battle, kPlayerResultsRow);
    res.lastAttackOutcome = 1;
    const int tx = a.targetX, ty = a.targetY;
    g.shakenGrid.SetValue(tx, ty, 2);
    g.strengthGrid.SetValue(tx, ty, g.strengthGrid.ValueAt(tx, ty) - 1);
    ++res.hitsSoFar;
    a.lastHitX = tx;
    a.lastHitY = ty;
    if (g.strengthGrid.ValueAt(tx, ty) < 1) {
      // Removed; the strength keeps its 0 or less and the terrain stays.
      for (Grid* grid : {&g.chitGrid, &g.movedGrid, &g.firedGrid, &g.armorGrid, &g.shakenGrid,
                         &g.antiArmorGrid, &g.rangeGrid}) {
        grid->SetValue(tx, ty, 0);
      }
    }
    Select(battle, tx, ty, a.targetChit);
  } else {
    WriteResultsColumns(battle, kPlayerResultsRow);
    res.lastAttackOutcome = 2;
    Select(battle, a.attackerX, a.attackerY, a.attackerChit);
    res.lastAttackMissed = 1;
  }
}

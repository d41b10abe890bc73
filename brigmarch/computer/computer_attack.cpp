// One attack of a computer unit on a player unit: the announcement, line of
// sight, the strike, the dice, the BattleMod, the results row and the hit.
#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "computer/computer.h"
#include "platform.h"

namespace {

constexpr int kBattleModColumn = 16;

void Select(Battle& battle, int x, int y, int chit) {
  battle.selection.selectedX = x;
  battle.selection.selectedY = y;
  battle.selection.selectedChit = chit;
}

// Rows past the end of the log are not written: with more than 110
// computer units a turn can resolve more attacks than the log holds.
bool LogRowExists(int row) { return row >= 0 && row < kResultsRows; }

void WriteHitFlag(Battle& battle, int row, int hit) {
  if (LogRowExists(row)) battle.tables.resultsLog[row][kResultsHitColumn] = hit;
}

// The attacker with its target's picture, armour and strength.
void PresentAnnouncement(Battle& battle) {
  const AttackState& a = battle.attack;
  const BoardGrids& g = battle.grids;
  DrawBattlefieldForComputerAttack(battle);
  DrawImageAt(battle.pictures.aiImage, 10, 540, 0);
  DrawImageAt(battle.pictures.attackImage, battle.selection.selectedX, battle.selection.selectedY, 0);
  if (a.targetChit >= 1 && a.targetChit <= 15) {
    DrawImageAt(battle.modulePictures.chitImage[ChitSlot(a.targetChit)], 240, 570, 0);
  }
  DrawScreenString(ConcatStrings("Arm+", IntToString(g.armorGrid.ValueAt(a.targetX, a.targetY))), 267, 570);
  DrawScreenString(ConcatStrings("Str=", IntToString(g.strengthGrid.ValueAt(a.targetX, a.targetY))), 267, 585);
  FlipBuffers(-1);
}

// Drawn over the announcement, before the dice roll.
void PresentStrike(Battle& battle) {
  const AttackState& a = battle.attack;
  DrawScreenLine(a.targetX + 13, a.targetY + 13, a.attackerX + 13, a.attackerY + 13, 1);
  DrawImageAt(battle.pictures.swordsImage, a.targetX, a.targetY, 0);
  FlipBuffers(-1);
}

}  // namespace

void ResolveComputerAttack(Battle& battle) {
  SelectionState& s = battle.selection;
  AttackState& a = battle.attack;
  ResultState& res = battle.results;
  BoardGrids& g = battle.grids;

  a.attackerX = s.selectedX;
  a.attackerY = s.selectedY;
  a.attackerChit = s.selectedChit;
  if (a.targetX == 0 && a.targetY == 0) {
    // No target: the attacker has spent its fire for the turn.
    g.firedGrid.SetValue(s.selectedX, s.selectedY, 1);
    return;
  }
  if (g.firedGrid.ValueAt(s.selectedX, s.selectedY) == 1) return;
  g.firedGrid.SetValue(s.selectedX, s.selectedY, 1);

  PresentAnnouncement(battle);

  CheckLosToTarget(battle);
  if (a.losBlocked == 1) {
    // Unfired again, so it may try another target later in the turn.
    Select(battle, a.attackerX, a.attackerY, a.attackerChit);
    g.firedGrid.SetValue(a.attackerX, a.attackerY, 0);
    return;
  }

  res.attackResult = 0;
  s.selectedX = a.targetX;
  s.selectedY = a.targetY;
  PresentStrike(battle);

  a.attackHit = 0;
  res.attackResult = 2;
  AnimateComputerAttackDice(battle);

  const int battleMod = ComputeBattleMod(battle, BattleModUse::kAttack);
  const int row = res.resultsRow;
  if (LogRowExists(row)) battle.tables.resultsLog[row][kBattleModColumn] = battleMod;
  // The computer's own dice are the red ones.
  const DiceState& d = battle.dice;
  const int64_t total = int64_t{battleMod} + d.redDie1 + d.redDie2 - d.greenDie1 - d.greenDie2;
  a.battleMod = static_cast<int>(total);
  if (total > 0) a.attackHit = 1;

  const int tx = a.targetX, ty = a.targetY;
  if (a.attackHit == 1) {
    WriteResultsColumns(battle, row);
    WriteHitFlag(battle, row, 1);
    ++res.resultsRow;
    res.attackResult = 1;
    g.shakenGrid.SetValue(tx, ty, 2);
    const int strength = g.strengthGrid.ValueAt(tx, ty);
    g.strengthGrid.SetValue(tx, ty, strength > INT32_MIN ? strength - 1 : strength);
    a.lastHitX = tx;
    a.lastHitY = ty;
    DrawBattlefieldForComputerAttack(battle);
    ++res.cpuHits;
    if (g.strengthGrid.ValueAt(tx, ty) < 1) {
      // Removed; the strength keeps its 0 or less and the terrain stays.
      for (Grid* grid : {&g.chitGrid, &g.movedGrid, &g.firedGrid, &g.armorGrid, &g.shakenGrid, &g.rangeGrid,
                         &g.antiArmorGrid}) {
        grid->SetValue(tx, ty, 0);
      }
    }
    Select(battle, tx, ty, a.targetChit);
  } else {
    Select(battle, a.attackerX, a.attackerY, a.attackerChit);
    WriteResultsColumns(battle, row);
    WriteHitFlag(battle, row, 0);
    a.lastHitX = 0;
    ++res.resultsRow;
  }
}

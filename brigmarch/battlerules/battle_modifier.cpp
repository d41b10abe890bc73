// The BattleMod: the odds of an attack before the dice, one rule for the
// attack box, the player's attack and the computer's attack.
#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"

namespace {

// +1 when `bigger` reaches twice `base`, +1 more at three times; the scratch
// values hold the last test made.
int RatioTerms(Battle& battle, int base, int bigger) {
  AttackState& a = battle.attack;
  a.ratioStrengthA = base;
  a.ratioStrengthB = bigger;
  int terms = 0;
  // 64-bit multiples: a strength from an edited file can be anything.
  const int64_t twice = 2 * static_cast<int64_t>(base);
  const int64_t thrice = 3 * static_cast<int64_t>(base);
  a.ratioMultiple = static_cast<int>(twice);
  if (bigger >= twice) ++terms;
  a.ratioMultiple = static_cast<int>(thrice);
  if (bigger >= thrice) ++terms;
  return terms;
}

}  // namespace

int ComputeBattleMod(Battle& battle, BattleModUse use) {
  const BoardGrids& g = battle.grids;
  AttackState& a = battle.attack;
  const bool box = use == BattleModUse::kAttackBox;
  // The anti-armour and shaken terms: the box reads them at the selection,
  // the attacks at their attacker; the box keeps the two on one unit.
  const int fireX = box ? battle.selection.selectedX : a.attackerX;
  const int fireY = box ? battle.selection.selectedY : a.attackerY;
  const int tx = a.targetX, ty = a.targetY;

  int mod = 0;
  const int targetArmor = g.armorGrid.ValueAt(tx, ty);
  if (targetArmor > 0) mod = g.antiArmorGrid.ValueAt(fireX, fireY) - targetArmor;
  mod = mod - g.shakenGrid.ValueAt(fireX, fireY) + g.shakenGrid.ValueAt(tx, ty);

  const int strengthA = g.strengthGrid.ValueAt(a.attackerX, a.attackerY);
  const int strengthT = g.strengthGrid.ValueAt(tx, ty);
  mod += RatioTerms(battle, strengthT, strengthA);
  mod -= RatioTerms(battle, strengthA, strengthT);

  a.attackTargetTem = 0;
  if (box) {
    a.temModifier = 0;
    ComputeSelectedAndTargetTem(battle);
  } else {
    a.loggedTargetTem = 0;
    ComputeAttackerAndTargetTem(battle);
    a.loggedTargetTem = a.temModifier + a.attackTargetTem;
  }
  a.temModifier = a.temModifier - a.attackTargetTem;
  mod += a.temModifier;

  if (box) {
    a.popupBattleMod = mod;
  } else {
    a.battleMod = mod;
  }
  return mod;
}

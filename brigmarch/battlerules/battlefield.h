// The battlefield as the player sees it: picking and cycling units, the one
// battlefield drawing (with its variants for the dice and the computer's
// attack), terrain effects and the headquarters' command bonus, line of
// sight, and the T and R overlays.
#pragma once

#include "battle.h"

// ---------------------------------------------------------------- picking and cycling

void PickUnitAtMouse(Battle& battle);
void PickTargetAtMouse(Battle& battle);
void SelectNextUnit(Battle& battle);
void CycleNextPlayerUnit(Battle& battle);
void CyclePrevPlayerUnit(Battle& battle);
void CycleNextComputerUnit(Battle& battle);
void CyclePrevComputerUnit(Battle& battle);
void CycleNextAnyUnit(Battle& battle);
void CyclePrevAnyUnit(Battle& battle);
void NextTargetNearPopup(Battle& battle);
void PrevTargetNearPopup(Battle& battle);

// ---------------------------------------------------------------- the battlefield drawing

// One drawing, four views: the battle frame, the two dice animations and the
// computer's attack differ only in which steps they take.
enum class BattlefieldView { kBattle, kPlayerDice, kComputerDice, kComputerAttack };

// Draws the battlefield and the dashboard into the back buffer, never flips.
// `wheelTest` false skips the wheel step: the player's move, the attack box
// and the computer's whole turn draw without it, so a wheel turn meanwhile
// cannot change the unit they act on. Every draw still reads the wheel into
// wheelNow, so the attack box's wheelPos := wheelNow keeps it current.
void DrawBattlefield(Battle& battle, BattlefieldView view = BattlefieldView::kBattle,
                     bool wheelTest = true);

inline void DrawBattlefieldForPlayerDice(Battle& battle) {
  DrawBattlefield(battle, BattlefieldView::kPlayerDice, true);
}
inline void DrawBattlefieldForComputerDice(Battle& battle) {
  DrawBattlefield(battle, BattlefieldView::kComputerDice, false);
}
inline void DrawBattlefieldForComputerAttack(Battle& battle) {
  DrawBattlefield(battle, BattlefieldView::kComputerAttack, false);
}

// ---------------------------------------------------------------- terrain and command

void UpdateHqBonus(Battle& battle);
void ComputeSelectedTem(Battle& battle);
void ComputeTargetTem(Battle& battle);
void ComputeSelectedAndTargetTem(Battle& battle);
void ComputeAttackerAndTargetTem(Battle& battle);

// ---------------------------------------------------------------- line of sight

void BuildLinePoints(Battle& battle);
void CheckLosFromEnemy(Battle& battle);
void CheckLosToTarget(Battle& battle);

// ---------------------------------------------------------------- overlays

void DrawEnemyRangeMarks(Battle& battle);
void DrawCommandSquares(Battle& battle);
void DrawCommandSquareAtMouse(Battle& battle);

// What the player does in a battle: moves, attacks through the confirmation
// box and the dice, and the results rows and pages.
#pragma once

#include "battle.h"

void MovePlayerUnit(Battle& battle);
void ResolvePlayerAttack(Battle& battle);
void ConfirmAttackPopup(Battle& battle);

// The dice of an attack, 82 frames: 21 that roll all four dice (green 1,
// red 1, green 2, red 2, each 1..6), then 61 that show the last faces. One
// animation serves both sides; the player's draws the battlefield with the
// wheel test and shows a computer target's picture, the computer's draws
// without it, draws its sign at (10, 540) and shows a player target's picture.
void AnimateAttackDice(Battle& battle, bool computerAttacks);
void AnimatePlayerAttackDice(Battle& battle);
void AnimateComputerAttackDice(Battle& battle);

// Who asks for the BattleMod: an attack being resolved (the player's or the
// computer's) or the attack box showing what the attack would have.
enum class BattleModUse { kAttack, kAttackBox };

// The BattleMod of an attack before the dice, the one rule for the box's
// " BattleMod=", the player's attack and the computer's attack, worked out
// from the attacker's side: A = (attackerX, attackerY), T = (targetX,
// targetY), both as the battle state holds them (set them first).
//   armour:   anti-armour(A) - armour(T) when armour(T) > 0, else 0
//   shaken:   + shaken(T) - shaken(A)
//   strength: +1 when str(A) >= 2 str(T), +1 more at 3 str(T);
//             -1 when str(T) >= 2 str(A), -1 more at 3 str(A)
//   terrain:  - the target's TEM (the marker lookup around T's centre)
// Writes ratioStrengthA, ratioStrengthB, ratioMultiple (the last strength
// test: str(A), str(T), 3 str(A)), attackTargetTem (the TEM) and
// temModifier (minus the TEM). kAttack also writes loggedTargetTem (the TEM,
// for column 11 of the results row) and battleMod; kAttackBox writes
// popupBattleMod instead and takes the anti-armour and shaken terms at the
// selected anchor, which the box keeps on the attacker. Returns the value.
// Grid reads are checked: an anchor off the grid reads 0.
int ComputeBattleMod(Battle& battle, BattleModUse use = BattleModUse::kAttack);

// Column 17 of a results row: 1 when the computer's attack hit (the player's
// row 15 does not carry it).
constexpr int kResultsHitColumn = 17;

// Columns 1..15 of results row `row`: both units' values at the attacker's
// and the target's anchors as they stand before the hit, the target's TEM
// and the dice (red first). A row outside the log is not written.
void WriteResultsColumns(Battle& battle, int row);

void DrawResultsRow(Battle& battle, int row, int y);
void ShowResultsPage1(Battle& battle);
void ShowResultsPage2(Battle& battle);
void ShowResultsPage3(Battle& battle);
void ShowResultsPage4(Battle& battle);

// What the player does in a battle: moves, attacks through the confirmation
// box and the dice, and the results rows and pages.
#pragma once

#include "battle.h"

void MovePlayerUnit(Battle& battle);
void ResolvePlayerAttack(Battle& battle);
void ConfirmAttackPopup(Battle& battle);

// The dice of an attack, 82 frames each; one animation serves both sides.
void AnimatePlayerAttackDice(Battle& battle);
void AnimateComputerAttackDice(Battle& battle);

// The BattleMod of an attack before the dice (armour, shaken, strength ratio
// and terrain terms): the one computation behind the box's " BattleMod=",
// the player's attack and the computer's attack. The owner of this file
// fixes its exact form; the computer's attack calls it too.

void DrawResultsRow(Battle& battle, int row, int y);
void ShowResultsPage1(Battle& battle);
void ShowResultsPage2(Battle& battle);
void ShowResultsPage3(Battle& battle);
void ShowResultsPage4(Battle& battle);

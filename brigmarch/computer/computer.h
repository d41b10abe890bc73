// The computer opponent: the end of the player's turn, the computer's plans,
// its attacks and its moves.
#pragma once

#include "battle.h"

void EndTurn(Battle& battle);
void ComputerTurnPlanA(Battle& battle);
void ComputerTurnPlanB(Battle& battle);
void ResolveComputerAttack(Battle& battle);
void MoveComputerUnit(Battle& battle);

// The computer opponent: the end of the player's turn, the computer's plans,
// its attacks and its moves.
#pragma once

#include "battle.h"

void EndTurn(Battle& battle);
void ComputerTurnPlanA(Battle& battle);
void ComputerTurnPlanB(Battle& battle);
void ResolveComputerAttack(Battle& battle);
void MoveComputerUnit(Battle& battle);

// The eleven sweeps of a plan, in the order a plan runs them. A plan is
// nothing but these in turn (after drawing its picture and emptying the
// selection, before clearing the hit marker); each can be run alone.
enum class ComputerSweep {
  kApproach1, kPosts, kFire1, kFire2, kFire3, kFire4, kFire5, kFire6, kFire7, kApproach2, kWaypoints,
};
void RunComputerSweep(Battle& battle, ComputerSweep sweep, bool planB);

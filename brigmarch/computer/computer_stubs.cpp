// Placeholder bodies until the real routines land; the file goes then.
#include "computer/computer.h"

void EndTurn(Battle&) {}
void ComputerTurnPlanA(Battle&) {}
void ComputerTurnPlanB(Battle&) {}
void ResolveComputerAttack(Battle&) {}
void MoveComputerUnit(Battle&) {}

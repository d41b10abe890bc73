// Placeholder bodies until the real routines land; the file goes then.
#include "savedbattles/saved_battles.h"

void SaveBattle(Battle&) {}
void LoadBattle(Battle&) {}
void UndoLastAction(Battle&) {}
void SetupThreeSquadGame(Battle&) {}

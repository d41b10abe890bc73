// Keeping a battle: Save and Load of the module's own battle files, the Back
// button's undo, and the quick three-squad set-up.
#pragma once

#include "battle.h"

void SaveBattle(Battle& battle);
void LoadBattle(Battle& battle);
void UndoLastAction(Battle& battle);
void SetupThreeSquadGame(Battle& battle);

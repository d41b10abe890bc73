// Module loading: the loader that puts the chosen module in place for the
// next battle.
#pragma once

#include "battle.h"

// Loads the module of selectedModule: the command values 100 and 35, its 31
// pictures and, for a numbered module, the undo copy and the initial scenario
// "savedata.dat" (with its own command values). The scenario
// is checked whole before anything changes: when it is missing, short or
// holds values the game cannot use, nothing changes, the menu's
// loadFailedLine / loadFailedReason say why, and false is returned. A code
// with no folder loads nothing and returns true.
bool ModuleLoader(Battle& battle);

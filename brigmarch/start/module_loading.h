// Module loading: the scenario folder of every moduleCode, and the loader that
// puts the chosen module in place for the next battle.
#pragma once

#include <string>

#include "battle.h"

// The scenario folder of a moduleCode, with backslashes as the game writes
// paths (".\modules\module1\userstuff", ".\userstuff" for 100); the empty
// text for a code that has none.
std::string scenarioFolder(int moduleCode);

// Loads the module of selectedModule: the command values 100 and 35, its 31
// pictures and, for a numbered module, the undo copy and the initial scenario
// "savedata.dat" (with its own command values). The scenario
// is checked whole before anything changes: when it is missing, short or
// holds values the game cannot use, nothing changes, the menu's
// loadFailedLine / loadFailedReason say why, and false is returned. A code
// with no folder loads nothing and returns true.
bool ModuleLoader(Battle& battle);

// The scenario editor that 'E' opens from a battle, and the command dials
// that follow it.
#pragma once

#include "battle.h"

void RunScenarioEditor(Battle& battle);
void EditCommandValues(Battle& battle);

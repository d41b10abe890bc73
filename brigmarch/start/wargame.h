// The wargame's screen flow: title and help, module menu, module loading,
// battle; and the loading of the program's own pictures.
#pragma once

#include "battle.h"

// The whole main program: opens the display, loads the start pictures and
// runs title, menu, loading and battle until Escape on a screen ends the
// program through EndProgram. Never returns.
[[noreturn]] void RunWargame(Battle& battle);

// One title screen, with the help screen behind 'H'. Returns when the pass
// goes on to the module menu; Escape ends the program.
void TitleScreen(Battle& battle);
// The help screen; returns when the pass goes on; Escape ends the program.
void HelpScreen(Battle& battle);

// Reads the menu file and the menu's pictures, then runs menu frames until one
// leaves a moduleCode in selectedModule; Escape ends the program.
void ModuleMenu(Battle& battle);

// The program's pictures from gfx, each step loading its pictures once per
// run however often it runs.
void LoadStartPictures(Battle& battle);      // title, help, report, eyes, dots
void LoadMenuMarkerPicture(Battle& battle);  // sp.png
void LoadBattlePictures(Battle& battle);     // the rest, before the first battle

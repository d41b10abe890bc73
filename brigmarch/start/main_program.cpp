// The wargame's main program: title (help behind 'H'), module menu, module
// loading, battle reset and battle, pass after pass until Escape on a screen.
#include <cstdio>

#include "battle.h"
#include "battleloop/battle_loop.h"
#include "module_loading.h"
#include "platform.h"
#include "wargame.h"

void RunWargame(Battle& battle) {
  if (OpenGraphics(800, 600, 32, 60, 0) != 1) {
    std::fprintf(stderr, "brigmarch: the 800 x 600 display could not be opened.\n");
    EndProgram(1);
  }
  LoadStartPictures(battle);
  // linePoints, turnTable and resultsLog exist from the start, all 0.
  LoadMenuMarkerPicture(battle);
  battle.command.commandRadius = 100;
  battle.command.commandRangeBonus = 35;

  for (;;) {
    TitleScreen(battle);
    CreateBattleGrids(battle);
    // A module that cannot be loaded brings the player back to the menu,
    // which says why.
    for (;;) {
      ModuleMenu(battle);
      ResetBattleStateAfterMenu(battle);
      if (ModuleLoader(battle)) break;
      battle.screens.selectedModule = 0;
    }
    LoadBattlePictures(battle);
    ResetBattleState(battle);
    BattleScreen(battle);
  }
}

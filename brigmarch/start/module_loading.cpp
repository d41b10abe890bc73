// Module loading: a module's battlefield and chit pictures and, for the 27
// numbered modules, its initial scenario "savedata.dat".
#include "module_loading.h"

#include <cstdio>
#include <string>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "platform.h"

namespace {

// The battlefield and the 30 chit pictures; a picture that cannot be read
// becomes handle 0 and draws nothing.
void LoadModulePictures(Battle& battle, const std::string& folder) {
  ModulePictures& pictures = battle.modulePictures;
  pictures.baseboardImage = LoadImageFile(folder + "\\baseboard.png", -1);
  for (int slot = 0; slot < kChitTypes; ++slot) {
    const std::string file = "\\chit" + std::to_string(ChitOfSlot(slot)) + ".png";
    pictures.chitImage[slot] = LoadImageFile(folder + file, -1);
  }
}

}  // namespace

bool ModuleLoader(Battle& battle) {
  const int moduleCode = battle.screens.selectedModule;
  const std::string folder = scenarioFolder(moduleCode);
  if (folder.empty()) return true;  // no such module: the battle starts as things stand

  // The top-level userstuff has no scenario: the battle goes on with the
  // board, names and undo copy as they are.
  const bool hasScenario = moduleCode != 100;

  // The scenario is read and checked whole before anything changes, so a
  // missing, short or damaged file leaves the game exactly as it was.
  // It is read into the battle's spare grids, kept from load to load, so a
  // module load does not allocate and fault in 17 MB every time.
  BattleFileImage scenario;
  LendSpareGrids(battle, scenario);
  struct ReturnOnExit {
    Battle& battle;
    BattleFileImage& image;
    ~ReturnOnExit() { ReturnSpareGrids(battle, image); }
  } returnSpares{battle, scenario};
  if (hasScenario) {
    const std::string path = folder + "\\savedata.dat";
    std::string problem;
    if (!LoadBattleFileImage(path, scenario, &problem)) {
      // The first line names the folder already; the reason names the file.
      const std::string prefix = path + ": ";
      if (problem.rfind(prefix, 0) == 0) problem = "savedata.dat: " + problem.substr(prefix.size());
      battle.menu.loadFailedLine = "The module in " + folder + " could not be loaded:";
      battle.menu.loadFailedReason = problem.empty() ? "savedata.dat cannot be used." : problem;
      std::fprintf(stderr, "brigmarch: %s %s\n", battle.menu.loadFailedLine.c_str(),
                   battle.menu.loadFailedReason.c_str());
      return false;
    }
  }

  // Every module starts from the default command values; a scenario then
  // brings its own.
  battle.command.commandRadius = 100;
  battle.command.commandRangeBonus = 35;
  LoadModulePictures(battle, folder);
  if (hasScenario) {
    // Back before the first action of the battle returns to the board as it
    // stood before this load.
    TakeUndoCopy(battle);
    CommitBattleFileImage(battle, scenario);
  }
  battle.menu.loadFailedLine.clear();
  battle.menu.loadFailedReason.clear();
  return true;
}

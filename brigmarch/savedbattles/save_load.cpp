// Save and Load: the battle under way kept in the module's own folder as
// "save.dat" (the battle-state layout) and "turn.dat" (the turn table).
// Neither file is ever left half written, and a load changes nothing until
// both files have been read and checked whole.
#include <filesystem>
#include <string>
#include <system_error>

#include "battle.h"
#include "platform.h"
#include "savedbattles/battle_file.h"
#include "savedbattles/saved_battles.h"

namespace fs = std::filesystem;

namespace {

// 0 and 1 alternate: add 1, 2 becomes 0.
void FlipButton(int& state) {
  ++state;
  if (state == 2) state = 0;
}

// "<path>: what" from the file reader becomes "save.dat: what": the folder
// is the module's own and would only push the reason off the screen.
std::string ForFile(const std::string& problem, const std::string& path, const char* file) {
  const std::string prefix = path + ": ";
  if (problem.rfind(prefix, 0) == 0) return std::string(file) + ": " + problem.substr(prefix.size());
  return problem.empty() ? std::string(file) + " cannot be used" : problem;
}

// A target that is there but is no plain file (a folder, say) would refuse
// the rename; it is found before either file is put in place.
bool TargetUsable(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(PlatformPath(path), error);
  return status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular;
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(PlatformPath(from), PlatformPath(to), error);
  return !error;
}

void Remove(const std::string& path) {
  std::error_code error;
  fs::remove(PlatformPath(path), error);
}

}  // namespace

void SaveBattle(Battle& battle) {
  const std::string folder = scenarioFolder(battle.screens.selectedModule);
  if (folder.empty()) {
    battle.savedBattles.fileMessage = "Battle not saved: no module is chosen";
    return;
  }
  const std::string savePath = folder + "\\save.dat";
  const std::string turnPath = folder + "\\turn.dat";
  // Both files are first written whole beside the old ones (each through a
  // temporary of its own, so a staged file is itself never half written),
  // and only then renamed over them.
  const std::string saveStaged = savePath + kStagedSuffix;
  const std::string turnStaged = turnPath + kStagedSuffix;
  auto fail = [&](const std::string& why) {
    Remove(saveStaged);
    Remove(turnStaged);
    battle.savedBattles.fileMessage = "Battle not saved: " + why;
  };

  std::error_code error;
  if (!fs::is_directory(PlatformPath(folder), error)) return fail("the folder " + folder + " is missing");
  if (!TargetUsable(savePath)) return fail("save.dat in " + folder + " is not a file");
  if (!TargetUsable(turnPath)) return fail("turn.dat in " + folder + " is not a file");
  if (!WriteBattleStateFile(battle, saveStaged)) return fail("save.dat could not be written in " + folder);
  // The turn writer stores the three counters into turnTable first; a save
  // that fails leaves the table as it was.
  const auto turnTable = battle.tables.turnTable;
  if (!WriteTurnFile(battle, turnStaged)) {
    battle.tables.turnTable = turnTable;
    return fail("turn.dat could not be written in " + folder);
  }
  if (!Rename(saveStaged, savePath)) {
    battle.tables.turnTable = turnTable;
    return fail("save.dat could not be replaced in " + folder);
  }
  // A crash (or a failed rename) right here leaves the new "save.dat" beside
  // the old "turn.dat". That pair still loads: the battle as just saved,
  // with the turn counters of the earlier save.
  if (!Rename(turnStaged, turnPath)) {
    Remove(turnStaged);
    battle.savedBattles.fileMessage =
        "Battle saved without its turns: turn.dat could not be replaced in " + folder;
    return;
  }
  FlipButton(battle.toggles.saveButtonState);
}

void LoadBattle(Battle& battle) {
  const std::string folder = scenarioFolder(battle.screens.selectedModule);
  if (folder.empty()) {
    battle.savedBattles.fileMessage = "Battle not loaded: no module is chosen";
    return;
  }
  const std::string savePath = folder + "\\save.dat";
  const std::string turnPath = folder + "\\turn.dat";

  // Both files are read and checked whole before anything changes, the undo
  // copy included: a missing, short or damaged file leaves the battle as it
  // was. The battle file is read into the battle's spare grids, so a load
  // allocates nothing after the first.
  BattleFileImage image;
  LendSpareGrids(battle, image);
  TurnFileImage turns;
  std::string problem;
  bool ok = LoadBattleFileImage(savePath, image, &problem);
  if (!ok) {
    problem = ForFile(problem, savePath, "save.dat");
  } else if (!(ok = LoadTurnFileImage(turnPath, turns, &problem))) {
    problem = ForFile(problem, turnPath, "turn.dat");
  }
  if (!ok) {
    ReturnSpareGrids(battle, image);
    battle.savedBattles.fileMessage = "Battle not loaded: " + problem;
    return;
  }
  // Back after the load returns to the battle as it stood before it. The
  // whole board is replaced at once, so the copy moves the board into the
  // backups instead of copying it.
  TakeUndoCopyBeforeReplacingBoard(battle);
  CommitBattleFileImage(battle, image);
  CommitTurnFileImage(battle, turns);
  ReturnSpareGrids(battle, image);
  FlipButton(battle.toggles.loadButtonState);
}

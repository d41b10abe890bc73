// Save and Load: the battle under way kept in the module's own folder as
// "save.dat" (the battle-state layout) and "turn.dat" (the turn table).
// Neither file is ever left half written, the pair is never left one file
// of each save (the next Save or Load finishes or discards what a killed save
// left), and a load changes nothing until both files have been read and
// checked whole.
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

bool IsPlainFile(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(PlatformPath(path), error).type() == fs::file_type::regular;
}

SavePairStepHook stepHook = nullptr;

void Reached(SavePairStep step) {
  if (stepHook != nullptr) stepHook(step);
}

struct PairPaths {
  std::string save, turn;              // the pair itself
  std::string saveStaged, turnStaged;  // a save's new files before the renames
};

PairPaths PairIn(const std::string& folder) {
  PairPaths paths;
  paths.save = folder + "\\save.dat";
  paths.turn = folder + "\\turn.dat";
  paths.saveStaged = paths.save + kStagedSuffix;
  paths.turnStaged = paths.turn + kStagedSuffix;
  return paths;
}

// Drops staged files whose save.dat rename never happened. turn.dat.new goes
// first, and save.dat.new stays while it cannot: killed or failing between
// the two, the save.dat.new left still reads as "discard". The other order
// would leave turn.dat.new alone, which reads as "save.dat already replaced"
// and would put a stale turn file beside the old save.dat. What is not a
// plain file under a staged name is none of a save's, and stays.
void DiscardStaged(const PairPaths& pair) {
  if (IsPlainFile(pair.turnStaged) && !RemoveFileDurably(pair.turnStaged)) return;
  Reached(SavePairStep::kDiscardBetweenRemoves);
  if (IsPlainFile(pair.saveStaged)) RemoveFileDurably(pair.saveStaged);
}

// Finishes or discards what a killed save left, so the pair on disk is one
// save's whole pair again, and clears the temporaries its writes left. Safe
// to be killed anywhere itself: every step leaves a state that reads the same
// way. False when a turn.dat.new could not be put in place: save.dat is then
// newer than turn.dat and the pair must be neither read nor written.
bool FinishOrDiscardKilledSave(const PairPaths& pair) {
  bool whole = true;
  if (IsPlainFile(pair.saveStaged)) {
    // A failed removal keeps save.dat.new, so the next try discards again.
    DiscardStaged(pair);
  } else if (IsPlainFile(pair.turnStaged)) {
    Reached(SavePairStep::kRollForward);
    whole = RenameFileDurably(pair.turnStaged, pair.turn);
  }
  for (const std::string* path : {&pair.save, &pair.turn, &pair.saveStaged, &pair.turnStaged}) {
    RemoveStaleTemporaries(*path);
  }
  return whole;
}

}  // namespace

void SetSavePairStepHook(SavePairStepHook hook) { stepHook = hook; }

void SaveBattle(Battle& battle) {
  const std::string folder = scenarioFolder(battle.screens.selectedModule);
  if (folder.empty()) {
    battle.savedBattles.fileMessage = "Battle not saved: no module is chosen";
    return;
  }
  const PairPaths pair = PairIn(folder);
  // Every failure that comes here is one before save.dat is renamed: the old
  // pair is untouched and what was staged goes.
  auto fail = [&](const std::string& why) {
    DiscardStaged(pair);
    battle.savedBattles.fileMessage = "Battle not saved: " + why;
  };

  std::error_code error;
  if (!fs::is_directory(PlatformPath(folder), error)) return fail("the folder " + folder + " is missing");
  // Staging over a killed save's turn.dat.new, whose save.dat is already in
  // place, would make its pair a mixed one for good.
  if (!FinishOrDiscardKilledSave(pair)) {
    battle.savedBattles.fileMessage = "Battle not saved: turn.dat of the last save could not be replaced in " + folder;
    return;
  }
  if (!TargetUsable(pair.save)) return fail("save.dat in " + folder + " is not a file");
  if (!TargetUsable(pair.turn)) return fail("turn.dat in " + folder + " is not a file");
  // Both files are first written whole beside the old ones (each through a
  // temporary of its own, so a staged file is itself never half written),
  // save.dat's first: which staged files are there then tells how far a
  // killed save came.
  if (!WriteBattleStateFile(battle, pair.saveStaged)) return fail("save.dat could not be written in " + folder);
  Reached(SavePairStep::kBattleFileStaged);
  // The turn writer stores the three counters into turnTable first; a save
  // that fails leaves the table as it was.
  const auto turnTable = battle.tables.turnTable;
  if (!WriteTurnFile(battle, pair.turnStaged)) {
    battle.tables.turnTable = turnTable;
    return fail("turn.dat could not be written in " + folder);
  }
  Reached(SavePairStep::kBothStaged);
  // Each rename is on disk before the next step, so turn.dat can never be
  // replaced while save.dat is not.
  if (!RenameFileDurably(pair.saveStaged, pair.save)) {
    battle.tables.turnTable = turnTable;
    return fail("save.dat could not be replaced in " + folder);
  }
  Reached(SavePairStep::kBattleFileReplaced);
  if (!RenameFileDurably(pair.turnStaged, pair.turn)) {
    // save.dat is the new one already: dropping turn.dat.new now would leave
    // one file of each save. Staged, it is put in place by the next Save or
    // Load.
    battle.savedBattles.fileMessage =
        "Battle not saved whole: turn.dat could not be replaced; the next Save or Load finishes it";
    return;
  }
  Reached(SavePairStep::kBothReplaced);
  FlipButton(battle.toggles.saveButtonState);
}

void LoadBattle(Battle& battle) {
  const std::string folder = scenarioFolder(battle.screens.selectedModule);
  if (folder.empty()) {
    battle.savedBattles.fileMessage = "Battle not loaded: no module is chosen";
    return;
  }
  const PairPaths pair = PairIn(folder);
  if (!FinishOrDiscardKilledSave(pair)) {
    battle.savedBattles.fileMessage = "Battle not loaded: turn.dat of the last save could not be replaced";
    return;
  }
  const std::string& savePath = pair.save;
  const std::string& turnPath = pair.turn;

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

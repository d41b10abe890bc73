// Keeping a battle: Save and Load of the module's own battle files, the Back
// button's undo, and the quick three-squad set-up.
#pragma once

#include "battle.h"

// Writes the battle to "save.dat" and "turn.dat" in the folder of
// selectedModule and flips saveButtonState. Both files are written whole
// beside the old ones (name + kStagedSuffix, save.dat's first) and renamed
// over them only when both are complete, save.dat first. The pair is whole
// as a pair: whenever the game is killed, the next Save or Load finds the
// old pair or the new one, never one file of each. On a failure before the
// first rename the old files stay whole, the button keeps its picture and
// savedBattles.fileMessage says why. When only turn.dat could not be
// replaced, its new file stays staged for the next Save or Load to put in
// place, and the line says so.
void SaveBattle(Battle& battle);
// Reads "save.dat" and "turn.dat" of the folder of selectedModule. Both are
// read and checked whole first; only then is the undo copy taken, the battle
// replaced and loadButtonState flipped. On a failure nothing changes (the
// undo copy included) but savedBattles.fileMessage, which says why.
//
// Before either reads or writes the pair, Save and Load finish or discard
// what a killed save left in the folder (see SavePairStep). When a killed
// save's turn.dat cannot be put in place, both refuse to go on: the pair on
// disk is then one file of each save.
void LoadBattle(Battle& battle);
// The Back button: restores the undo copy (battlefield rows of the nine
// grids, the three result counters); when undoTurnFlag is 1 also steps the
// turn counters back. Clears the selection, the target and the last hit.
void UndoLastAction(Battle& battle);
// The quick test battle: takes the undo copy, clears the units, places up to
// three squads a side at random points (174 draws) and resets the battle's
// selection, counters, dice and button pictures.
void SetupThreeSquadGame(Battle& battle);

// The undo copy for a caller that puts a whole new board in place right
// after (a load): the backups end up exactly as TakeUndoCopy leaves them,
// but the board's storage is moved into them rather than copied, so the
// board holds no meaningful values until the caller replaces every cell.
void TakeUndoCopyBeforeReplacingBoard(Battle& battle);

// Ending of the files a save writes whole before it renames them into place.
inline constexpr char kStagedSuffix[] = ".new";

// The steps of putting a saved pair in place, and of finishing or discarding
// what a killed save left. Where a killed save stood is read from its staged
// files alone: save.dat.new there means save.dat was never replaced, so the
// staged files are discarded (turn.dat.new first); turn.dat.new alone means
// save.dat already is the new one, so turn.dat.new is renamed over turn.dat.
enum class SavePairStep {
  kBattleFileStaged,       // save.dat.new whole, turn.dat.new not yet written
  kBothStaged,             // both staged, neither renamed
  kBattleFileReplaced,     // save.dat is the new one, turn.dat still the old
  kBothReplaced,           // both in place, the button not yet flipped
  kRollForward,            // a killed save's turn.dat.new about to replace turn.dat
  kDiscardBetweenRemoves,  // turn.dat.new removed, save.dat.new not yet
};
// Called at each step as it is reached, so a test can stop the game there
// (kill it, or make the next write fail). The game never sets one.
using SavePairStepHook = void (*)(SavePairStep step);
void SetSavePairStepHook(SavePairStepHook hook);

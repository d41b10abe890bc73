// Keeping a battle: Save and Load of the module's own battle files, the Back
// button's undo, and the quick three-squad set-up.
#pragma once

#include "battle.h"

// Writes the battle to "save.dat" and "turn.dat" in the folder of
// selectedModule and flips saveButtonState. Both files are written whole
// beside the old ones (name + kStagedSuffix) and renamed over them only when
// both are complete; on a failure the old files stay whole, the button keeps
// its picture and savedBattles.fileMessage says why.
void SaveBattle(Battle& battle);
// Reads "save.dat" and "turn.dat" of the folder of selectedModule. Both are
// read and checked whole first; only then is the undo copy taken, the battle
// replaced and loadButtonState flipped. On a failure nothing changes (the
// undo copy included) but savedBattles.fileMessage, which says why.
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

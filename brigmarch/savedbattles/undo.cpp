// The one-level undo copy taken before every move, attack, end of turn, load
// and quick set-up.
#include <cstring>

#include "battle.h"
#include "savedbattles/saved_battles.h"

namespace {

void CopyCounters(Battle& battle) {
  battle.backup.attackResultBackup = battle.results.attackResult;
  battle.backup.cpuHitsBackup = battle.results.cpuHits;
  battle.backup.hitsSoFarBackup = battle.results.hitsSoFar;
}

}  // namespace

void TakeUndoCopy(Battle& battle) {
  const auto boards = GridsInFileOrder(battle.grids);
  const auto backups = GridsInFileOrder(battle.backup);
  for (int g = 0; g < kBoardGridCount; ++g) {
    if (!boards[g]->Created() || !backups[g]->Created()) continue;
    // Only the battlefield rows 0..565 of each column: rows 566..599 of a
    // backup are never written. Columns are contiguous, so one copy each.
    const int32_t* from = boards[g]->data();
    int32_t* to = backups[g]->data();
    for (int x = 0; x < kGridWidth; ++x) {
      std::memcpy(to + static_cast<size_t>(x) * kGridHeight, from + static_cast<size_t>(x) * kGridHeight,
                  sizeof(int32_t) * kBattlefieldRows);
    }
  }
  CopyCounters(battle);
}

void TakeUndoCopyBeforeReplacingBoard(Battle& battle) {
  const auto boards = GridsInFileOrder(battle.grids);
  const auto backups = GridsInFileOrder(battle.backup);
  for (int g = 0; g < kBoardGridCount; ++g) {
    if (!boards[g]->Created() || !backups[g]->Created()) {
      TakeUndoCopy(battle);
      return;
    }
  }
  for (int g = 0; g < kBoardGridCount; ++g) {
    // The board's storage becomes the backup whole, once it holds the
    // backup's own rows 566..599, as a copy would have left them. What the
    // board holds afterwards is for the caller to replace.
    for (int x = 0; x < kGridWidth; ++x) {
      std::memcpy(boards[g]->Column(x) + kBattlefieldRows, backups[g]->Column(x) + kBattlefieldRows,
                  sizeof(int32_t) * (kGridHeight - kBattlefieldRows));
    }
    boards[g]->cells.swap(backups[g]->cells);
  }
  CopyCounters(battle);
}

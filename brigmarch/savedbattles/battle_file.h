// The battle-state file ("save.dat", "savedata.dat") and the turn file
// ("turn.dat"): the one writer and the one reader of each layout.
//
// Battle-state layout, no header, little-endian int32 and one-byte chars:
//   nine grids of 800 x 600 cells (chit, strength, moved, fired, armour,
//   terrain, shaken, range, anti-armour), each x outer / y inner, so cell
//   [x, y] of grid g lies at g * 1,920,000 + (x * 600 + y) * 4;
//   commandRadius at 17,280,000, commandRangeBonus at 17,280,004;
//   30 names of exactly 22 bytes from 17,280,008 (chits 1..15, 101..115).
// Turn layout: the 25 cells of turnTable, x outer / y inner, 100 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle.h"

// The folder of a moduleCode's files (its pictures, "savedata.dat" and the
// saved pair "save.dat" / "turn.dat"), with backslashes as the game writes
// paths (".\modules\module1\userstuff", ".\userstuff" for 100); the empty
// text for a code that has none.
std::string scenarioFolder(int moduleCode);

constexpr int64_t kBattleGridBytes = int64_t{kGridCells} * 4;                   // 1,920,000
constexpr int64_t kCommandRadiusOffset = kBoardGridCount * kBattleGridBytes;   // 17,280,000
constexpr int64_t kCommandRangeBonusOffset = kCommandRadiusOffset + 4;         // 17,280,004
constexpr int64_t kChitNamesOffset = kCommandRadiusOffset + 8;                 // 17,280,008
constexpr int64_t kBattleFileSize = kChitNamesOffset + kChitTypes * kChitNameLength;  // 17,280,668
constexpr int64_t kTurnFileSize = kTurnTableSize * kTurnTableSize * 4;        // 100

// Magnitude bound for the values that later arithmetic adds to coordinates
// or steps by one (unit values at anchors, command values, turn counters): a
// file beyond it is refused rather than left to overflow.
constexpr int32_t kMaxStoredMagnitude = 1'000'000;

// Writes the battle-state file whole (or leaves the old file untouched).
// Names are written as the low 8 bits of exactly 22 characters each; a name
// of another length is cut or padded with spaces so the layout never shifts.
// The grids must exist. Returns false when the file could not be written.
bool WriteBattleStateFile(const Battle& battle, std::string_view path);

// Reads a battle-state file into the nine grids (all 800 x 600 cells), the
// two command values and the 30 names. The file is read and checked whole
// first; on any problem nothing in `battle` changes, false is returned and
// `problem` (when given) says what is wrong. Bytes after the layout are
// ignored. Creates the grids when they do not exist yet.
bool ReadBattleStateFile(Battle& battle, std::string_view path, std::string* problem = nullptr);

// Says what is wrong with the battle-state file at `path`, or the empty text
// when ReadBattleStateFile would take it: missing, shorter than 17,280,668
// bytes, a unit value (at a cell of the battlefield rows whose chit number is
// not 0) or a command value beyond kMaxStoredMagnitude. Chit numbers load as
// stored, whatever they are.
std::string CheckBattleStateFile(std::string_view path);

// Two-phase form for callers that must check several files before they
// change anything (loading a saved battle reads "save.dat" and "turn.dat"):
// Load...Image reads and checks a file into the image without touching the
// battle; Commit...Image puts a checked image in place and cannot fail.
struct BattleFileImage {
  BoardGrids grids;  // the nine grids as read (created by the first load)
  int32_t commandRadius = 0;
  int32_t commandRangeBonus = 0;
  std::array<std::u16string, kChitTypes> names;
};
bool LoadBattleFileImage(std::string_view path, BattleFileImage& image, std::string* problem = nullptr);
// Swaps the image's grids with the battle's (no copy): afterwards the image
// holds the grids it replaced.
void CommitBattleFileImage(Battle& battle, BattleFileImage& image);

// Lends the battle's spare grids (`loadSpareGrids`) to an image before
// LoadBattleFileImage, and takes them back after the commit or refusal: a
// load then allocates nothing after the first. Optional: an image of its
// own works the same, at the price of 17 MB allocated per load.
void LendSpareGrids(Battle& battle, BattleFileImage& image);
void ReturnSpareGrids(Battle& battle, BattleFileImage& image);

struct TurnFileImage {
  std::array<std::array<int32_t, kTurnTableSize>, kTurnTableSize> cells{};
};
bool LoadTurnFileImage(std::string_view path, TurnFileImage& image, std::string* problem = nullptr);
void CommitTurnFileImage(Battle& battle, const TurnFileImage& image);

// Stores turnNumber, turnsAtPlus100 and turnsAtMinus100 into turnTable
// [1,1], [1,2], [1,3], then writes the 25 cells whole (or not at all).
bool WriteTurnFile(Battle& battle, std::string_view path);

// Reads the 25 cells into turnTable and the three counters from [1,1],
// [1,2], [1,3]. Checked first (length, counters within kMaxStoredMagnitude);
// on a problem nothing changes and false is returned.
bool ReadTurnFile(Battle& battle, std::string_view path, std::string* problem = nullptr);

// The battle-state file and the turn file: one writer and one reader each.
// Writes go through a temporary file renamed into place, so a failed save
// never leaves half a file over a good one; reads check the whole file before
// anything in the battle changes.
#include "savedbattles/battle_file.h"

#include <array>
#include <string>
#include <utility>

#include "platform.h"

namespace {

std::string Describe(std::string_view path, const std::string& what) {
  return std::string(path) + ": " + what;
}

std::string Cell(const char* grid, int x, int y, int32_t value) {
  return std::string(grid) + " [" + std::to_string(x) + ", " + std::to_string(y) + "] holds " +
         std::to_string(value);
}

// Opens a file that holds at least `size` bytes; 0, with the reason in
// `problem`, when it is missing, shorter than `what` is, or cannot be opened.
int OpenLongEnough(std::string_view path, int64_t size, const char* what, std::string& problem) {
  const int64_t length = FileLength(path);
  if (length < 0) {
    problem = "missing or unreadable";
    return 0;
  }
  if (length < size) {
    problem = "is " + std::to_string(length) + " bytes, shorter than " + what + " (" + std::to_string(size) +
              " bytes)";
    return 0;
  }
  const int handle = OpenFileForReading(path);
  if (handle == 0) problem = "cannot be opened";
  return handle;
}

bool WithinMagnitude(int32_t v) { return v >= -kMaxStoredMagnitude && v <= kMaxStoredMagnitude; }

// The battlefield rows of a column are checked in a first part of a fixed
// length that is a multiple of every vector width, so the compiler turns it
// into vector code at the default optimisation level, and a short rest.
constexpr int kVectorRows = 560;
constexpr int kRestRows = kBattlefieldRows - kVectorRows;
static_assert(kRestRows >= 0 && kRestRows < 16 && kVectorRows % 16 == 0);

// |v| > kMaxStoredMagnitude, in unsigned arithmetic that cannot overflow.
inline uint32_t BeyondMagnitude(int32_t v) {
  constexpr auto limit = static_cast<uint32_t>(kMaxStoredMagnitude);
  return static_cast<uint32_t>(v) + limit > 2 * limit;
}

// Whether the battlefield rows of one chit column hold a unit. Any chit
// number other than 0 is a unit, whether or not it has a picture and a name
// (every drawing tests the range itself), so it loads as stored.
bool ColumnHoldsUnits(const int32_t* chit) {
  uint32_t any = 0;
  for (int y = 0; y < kVectorRows; ++y) any |= static_cast<uint32_t>(chit[y]);
  for (int y = kVectorRows; y < kBattlefieldRows; ++y) any |= static_cast<uint32_t>(chit[y]);
  return any != 0;
}

// Whether a unit of the column has a value beyond the bound in this grid.
bool ValueBeyondAtUnit(const int32_t* chit, const int32_t* value) {
  uint32_t bad = 0;
  for (int y = 0; y < kVectorRows; ++y) bad |= (chit[y] != 0) & BeyondMagnitude(value[y]);
  for (int y = kVectorRows; y < kBattlefieldRows; ++y) bad |= (chit[y] != 0) & BeyondMagnitude(value[y]);
  return bad != 0;
}

const char* const kGridNames[kBoardGridCount] = {"chitGrid",    "strengthGrid", "movedGrid",
                                                 "firedGrid",   "armorGrid",    "terrainGrid",
                                                 "shakenGrid",  "rangeGrid",    "antiArmorGrid"};
constexpr int kTerrainGridIndex = 5;  // terrain codes are only ever compared, never checked

// Columns read and checked at a time: a block of 384,000 bytes is still in
// the processor's cache when it is checked right after the read, where a
// whole grid (1,920,000 bytes) may not be; five reads a grid stay few.
constexpr int kBlockColumns = 160;
static_assert(kGridWidth % kBlockColumns == 0);

// Reads the nine grids block by block and checks each block while it is
// still in the cache: every unit value that later arithmetic adds to
// coordinates or steps by one.
// Empty when all is well; a read that falls short says so.
std::string ReadAndCheckGrids(int handle, BattleFileImage& image) {
  const auto grids = GridsInFileOrder(image.grids);
  // Which columns hold a unit in the battlefield rows: only those columns of
  // the later grids hold values at units.
  std::array<bool, kGridWidth> unitColumn{};
  const Grid& chitGrid = *grids[0];
  for (int g = 0; g < kBoardGridCount; ++g) {
    Grid& grid = *grids[g];
    if (!grid.Created()) grid.cells.resize(kGridCells);
    for (int x0 = 0; x0 < kGridWidth; x0 += kBlockColumns) {
      // The file's order is the grids' own: one bulk read per block.
      if (!ReadInt32Array(handle, grid.Column(x0), size_t{kBlockColumns} * kGridHeight)) {
        return "ends before the battle does";
      }
      for (int x = x0; x < x0 + kBlockColumns; ++x) {
        if (g == 0) {
          // Chit numbers are only ever compared: any value loads as stored.
          unitColumn[x] = ColumnHoldsUnits(chitGrid.Column(x));
        } else if (g != kTerrainGridIndex && unitColumn[x]) {
          // The units' values at their anchors.
          const int32_t* chit = chitGrid.Column(x);
          const int32_t* value = grid.Column(x);
          if (!ValueBeyondAtUnit(chit, value)) continue;
          for (int y = 0; y < kBattlefieldRows; ++y) {
            if (chit[y] != 0 && !WithinMagnitude(value[y])) {
              return Cell(kGridNames[g], x, y, value[y]) + " at a unit, beyond +-" +
                     std::to_string(kMaxStoredMagnitude);
            }
          }
        }
      }
    }
  }
  return {};
}

}  // namespace

std::string scenarioFolder(int moduleCode) {
  if (moduleCode >= 1 && moduleCode <= 9) {
    return ".\\modules\\module" + std::to_string(moduleCode) + "\\userstuff";
  }
  if (moduleCode >= 11 && moduleCode <= 19) {
    return ".\\modules\\moduleb" + std::to_string(moduleCode - 10) + "\\userstuff";
  }
  if (moduleCode >= 21 && moduleCode <= 29) {
    return ".\\modules\\modulec" + std::to_string(moduleCode - 20) + "\\userstuff";
  }
  if (moduleCode == 100) return ".\\userstuff";
  return {};
}

// ---------------------------------------------------------------- battle state

bool WriteBattleStateFile(const Battle& battle, std::string_view path) {
  const auto grids = GridsInFileOrder(battle.grids);
  for (const Grid* grid : grids) {
    if (!grid->Created()) return false;
  }
  return SaveFileAtomically(path, [&](int handle) {
    // The grids are held x outer / y inner, the file's own order: one bulk
    // write per grid.
    for (const Grid* grid : grids) {
      if (!WriteInt32Array(handle, grid->data(), kGridCells)) return false;
    }
    WriteInt32(handle, battle.command.commandRadius);
    WriteInt32(handle, battle.command.commandRangeBonus);
    for (const std::u16string& name : battle.chitName) {
      if (name.size() == static_cast<size_t>(kChitNameLength)) {
        WriteRawString(handle, name);
      } else {
        // The layout has no lengths: a name of any other size would shift
        // every later field, so it is cut or padded to its 22 bytes.
        std::u16string fixed = name;
        fixed.resize(kChitNameLength, u' ');
        WriteRawString(handle, fixed);
      }
    }
    return !FileStreamFailed(handle);
  });
}

bool LoadBattleFileImage(std::string_view path, BattleFileImage& image, std::string* problem) {
  auto fail = [&](const std::string& what) {
    if (problem) *problem = Describe(path, what);
    return false;
  };
  std::string unopened;
  const int handle = OpenLongEnough(path, kBattleFileSize, "a battle", unopened);
  if (handle == 0) return fail(unopened);
  const std::string wrong = ReadAndCheckGrids(handle, image);
  if (!wrong.empty()) {
    CloseFileStream(handle);
    return fail(wrong);
  }
  int32_t command[2] = {0, 0};
  bool ok = ReadInt32Array(handle, command, 2);
  image.commandRadius = command[0];
  image.commandRangeBonus = command[1];
  for (int k = 0; ok && k < kChitTypes; ++k) {
    image.names[k] = ReadFixedString(handle, kChitNameLength);
    ok = image.names[k].size() == static_cast<size_t>(kChitNameLength);
  }
  ok = ok && !FileStreamFailed(handle);
  CloseFileStream(handle);  // bytes after the layout are never read
  if (!ok) return fail("ends before the battle does");
  // The command values are added to ranges and distances.
  if (!WithinMagnitude(image.commandRadius)) {
    return fail("commandRadius " + std::to_string(image.commandRadius) + " is out of range");
  }
  if (!WithinMagnitude(image.commandRangeBonus)) {
    return fail("commandRangeBonus " + std::to_string(image.commandRangeBonus) + " is out of range");
  }
  return true;
}

void CommitBattleFileImage(Battle& battle, BattleFileImage& image) {
  const auto to = GridsInFileOrder(battle.grids);
  const auto from = GridsInFileOrder(image.grids);
  for (int g = 0; g < kBoardGridCount; ++g) to[g]->cells.swap(from[g]->cells);
  battle.command.commandRadius = image.commandRadius;
  battle.command.commandRangeBonus = image.commandRangeBonus;
  battle.chitName.swap(image.names);  // no copy, and nothing that can fail
  // The backups exist whenever the board does.
  CreateBattleGrids(battle);
}

void LendSpareGrids(Battle& battle, BattleFileImage& image) {
  std::swap(image.grids, battle.loadSpareGrids);
}

void ReturnSpareGrids(Battle& battle, BattleFileImage& image) {
  std::swap(image.grids, battle.loadSpareGrids);
}

bool ReadBattleStateFile(Battle& battle, std::string_view path, std::string* problem) {
  // Read into the battle's spare grids, allocated by the first load and
  // reused after: a load allocates nothing once the game runs.
  BattleFileImage image;
  LendSpareGrids(battle, image);
  const bool ok = LoadBattleFileImage(path, image, problem);
  if (ok) CommitBattleFileImage(battle, image);
  ReturnSpareGrids(battle, image);
  return ok;
}

std::string CheckBattleStateFile(std::string_view path) {
  BattleFileImage image;
  std::string problem;
  if (LoadBattleFileImage(path, image, &problem)) return {};
  return problem;
}

// ---------------------------------------------------------------- turn file

bool WriteTurnFile(Battle& battle, std::string_view path) {
  auto& table = battle.tables.turnTable;
  table[1][1] = battle.turns.turnNumber;
  table[1][2] = battle.turns.turnsAtPlus100;
  table[1][3] = battle.turns.turnsAtMinus100;
  int32_t cells[kTurnTableSize * kTurnTableSize];
  for (int x = 0; x < kTurnTableSize; ++x) {
    for (int y = 0; y < kTurnTableSize; ++y) cells[x * kTurnTableSize + y] = table[x][y];
  }
  return SaveFileAtomically(path, [&](int handle) {
    return WriteInt32Array(handle, cells, kTurnTableSize * kTurnTableSize);
  });
}

bool LoadTurnFileImage(std::string_view path, TurnFileImage& image, std::string* problem) {
  auto fail = [&](const std::string& what) {
    if (problem) *problem = Describe(path, what);
    return false;
  };
  std::string unopened;
  const int handle = OpenLongEnough(path, kTurnFileSize, "a turn file", unopened);
  if (handle == 0) return fail(unopened);
  int32_t cells[kTurnTableSize * kTurnTableSize];
  bool ok = ReadInt32Array(handle, cells, kTurnTableSize * kTurnTableSize);
  CloseFileStream(handle);
  if (!ok) return fail("ends before the turn table does");
  for (int x = 0; x < kTurnTableSize; ++x) {
    for (int y = 0; y < kTurnTableSize; ++y) image.cells[x][y] = cells[x * kTurnTableSize + y];
  }
  // The three counters are stepped by one in play.
  for (int y = 1; y <= 3; ++y) {
    if (!WithinMagnitude(image.cells[1][y])) {
      return fail("turn counter [1, " + std::to_string(y) + "] holds " + std::to_string(image.cells[1][y]) +
                  ", out of range");
    }
  }
  return true;
}

void CommitTurnFileImage(Battle& battle, const TurnFileImage& image) {
  battle.tables.turnTable = image.cells;
  battle.turns.turnNumber = image.cells[1][1];
  battle.turns.turnsAtPlus100 = image.cells[1][2];
  battle.turns.turnsAtMinus100 = image.cells[1][3];
}

bool ReadTurnFile(Battle& battle, std::string_view path, std::string* problem) {
  TurnFileImage image;
  if (!LoadTurnFileImage(path, image, problem)) return false;
  CommitTurnFileImage(battle, image);
  return true;
}

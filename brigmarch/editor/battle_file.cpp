// The battle-state file and the turn file: one writer and one reader each.
// Writes go through a temporary file renamed into place, so a failed save
// never leaves half a file over a good one; reads check the whole file before
// anything in the battle changes.
#include "editor/battle_file.h"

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

bool WithinMagnitude(int32_t v) { return v >= -kMaxStoredMagnitude && v <= kMaxStoredMagnitude; }

// The checks a battle-state image must pass before it may replace the battle:
// every value that later indexes a table or a picture, and every value that
// later arithmetic adds to coordinates or steps by one. Empty when it passes.
std::string CheckBattleFileImage(const BattleFileImage& image) {
  static const char* const kGridNames[kBoardGridCount] = {
      "chitGrid", "strengthGrid", "movedGrid", "firedGrid", "armorGrid",
      "terrainGrid", "shakenGrid", "rangeGrid", "antiArmorGrid"};
  const auto grids = GridsInFileOrder(image.grids);
  const auto limit = static_cast<uint32_t>(kMaxStoredMagnitude);
  for (int x = 0; x < kGridWidth; ++x) {
    // Chit numbers pick a chit picture and a name; the battlefield rows are
    // where every sweep looks for units.
    const int32_t* chit = grids[0]->Column(x);
    int units = 0;
    bool wrongChit = false;
    for (int y = 0; y < kBattlefieldRows; ++y) {
      const auto c = static_cast<uint32_t>(chit[y]);
      units += c != 0;
      wrongChit |= (c != 0) & (c - 1 >= 15u) & (c - 101 >= 15u);
    }
    if (wrongChit) {
      for (int y = 0; y < kBattlefieldRows; ++y) {
        if (chit[y] != 0 && ChitSlot(chit[y]) < 0) {
          return Cell("chitGrid", x, y, chit[y]) + ", which is no chit number (0, 1 to 15, 101 to 115)";
        }
      }
    }
    if (units == 0) continue;
    // The units' values at their anchors, one grid's column at a time: a
    // branch-free pass over contiguous cells, so a column full of units
    // costs little more than one with a single unit.
    for (int g = 1; g < kBoardGridCount; ++g) {
      if (g == 5) continue;  // terrain codes are only ever compared
      const int32_t* value = grids[g]->Column(x);
      bool bad = false;
      for (int y = 0; y < kBattlefieldRows; ++y) {
        // |value| > limit, in unsigned arithmetic that cannot overflow.
        const bool beyond = static_cast<uint32_t>(value[y]) + limit > 2 * limit;
        bad |= (chit[y] != 0) & beyond;
      }
      if (!bad) continue;
      for (int y = 0; y < kBattlefieldRows; ++y) {
        if (chit[y] != 0 && !WithinMagnitude(value[y])) {
          return Cell(kGridNames[g], x, y, value[y]) + " at a unit, beyond +-" +
                 std::to_string(kMaxStoredMagnitude);
        }
      }
    }
  }
  if (!WithinMagnitude(image.commandRadius)) {
    return "commandRadius " + std::to_string(image.commandRadius) + " is out of range";
  }
  if (!WithinMagnitude(image.commandRangeBonus)) {
    return "commandRangeBonus " + std::to_string(image.commandRangeBonus) + " is out of range";
  }
  return {};
}

}  // namespace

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
  const int64_t length = FileLength(path);
  if (length < 0) return fail("missing or unreadable");
  if (length < kBattleFileSize) {
    return fail("is " + std::to_string(length) + " bytes, shorter than a battle (" +
                std::to_string(kBattleFileSize) + " bytes)");
  }
  const int handle = OpenFileForReading(path);
  if (handle == 0) return fail("cannot be opened");
  bool ok = true;
  for (Grid* grid : GridsInFileOrder(image.grids)) {
    if (!grid->Created()) grid->cells.resize(kGridCells);
    // The file's order is the grids' own: one bulk read per grid.
    ok = ok && ReadInt32Array(handle, grid->data(), kGridCells);
  }
  int32_t command[2] = {0, 0};
  ok = ok && ReadInt32Array(handle, command, 2);
  image.commandRadius = command[0];
  image.commandRangeBonus = command[1];
  for (int k = 0; ok && k < kChitTypes; ++k) {
    image.names[k] = ReadFixedString(handle, kChitNameLength);
    ok = image.names[k].size() == static_cast<size_t>(kChitNameLength);
  }
  ok = ok && !FileStreamFailed(handle);
  CloseFileStream(handle);  // bytes after the layout are never read
  if (!ok) return fail("ends before the battle does");
  const std::string wrong = CheckBattleFileImage(image);
  if (!wrong.empty()) return fail(wrong);
  return true;
}

void CommitBattleFileImage(Battle& battle, BattleFileImage& image) {
  const auto to = GridsInFileOrder(battle.grids);
  const auto from = GridsInFileOrder(image.grids);
  for (int g = 0; g < kBoardGridCount; ++g) to[g]->cells.swap(from[g]->cells);
  battle.command.commandRadius = image.commandRadius;
  battle.command.commandRangeBonus = image.commandRangeBonus;
  battle.chitName = image.names;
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
  const int64_t length = FileLength(path);
  if (length < 0) return fail("missing or unreadable");
  if (length < kTurnFileSize) {
    return fail("is " + std::to_string(length) + " bytes, shorter than a turn file (" +
                std::to_string(kTurnFileSize) + " bytes)");
  }
  const int handle = OpenFileForReading(path);
  if (handle == 0) return fail("cannot be opened");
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

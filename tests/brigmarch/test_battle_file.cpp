// The battle-state file and the turn file: byte layout, round trips and the
// files a load must refuse without changing the battle.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "platform.h"

namespace fs = std::filesystem;

namespace {

// Two examples: grid 0, cell (0, 599) gives -410195, and grid 8, cell (799, 0) gives 888201; both
// stay inside plus or minus 1'000'000, the bound the broken-file cases probe.
int32_t Pattern(int g, int x, int y) {
  // Differs per grid, column and row; negative in some cells; within the
  // bound the reader puts on the values of units.
  return (g - 4) * 100'003 + x * 611 - y * 17;
}

std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The buffer is sized from fs::file_size, which throws on a missing file, so callers read only
  // files they have just written.
  std::vector<unsigned char> bytes(fs::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// Edits of a file in place, for the broken-file cases.
void Patch(const fs::path& path, int64_t offset, int32_t value) {
  // Opening with in and out keeps the existing bytes, so nothing is truncated; the value is then
  // put low byte first at the offset.
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>(u >> (8 * i)));
}
void Truncate(const fs::path& path, uintmax_t size) { fs::resize_file(path, size); }
void Append(const fs::path& path, const std::string& extra) {
  // Append mode adds the bytes after the current end, leaving the sound part of the file as it
  // was.
  std::ofstream(path, std::ios::binary | std::ios::app) << extra;
}

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutInt(std::vector<unsigned char>& bytes, int64_t offset, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  // Same little-endian order as Patch, but on a buffer that is written out afterwards.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetInt(const std::vector<unsigned char>& bytes, int64_t offset) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= uint32_t{bytes[offset + i]} << (8 * i);
  // Casting back restores the sign, so bytes FF FF FF FF read as -1.
  return static_cast<int32_t>(u);
}

// The grids follow one another in file order, column by column, four bytes per cell. The last cell
// of grid 8 lands at 8 × 1'920'000 + (799 × 600 + 599) × 4 = 17'279'996, just before the command
// values at 17'280'000.
int64_t GridOffset(int g, int x, int y) { return g * kBattleGridBytes + (int64_t{x} * 600 + y) * 4; }

class BattleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("brigmarch_battle_file_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Clears anything left from an earlier run that had the same process id.
    fs::remove_all(dir);
    fs::create_directories(dir);
    battle = Fresh();
  }
  void TearDown() override { fs::remove_all(dir); }

  // Load targets start with their grids created, so a sound load visibly replaces values and a
  // refused load visibly keeps them.
  static std::unique_ptr<Battle> Fresh() {
    auto b = std::make_unique<Battle>();
    CreateBattleGrids(*b);
    return b;
  }
  std::string Path(const char* name) const { return (dir / name).string(); }

  fs::path dir;
  std::unique_ptr<Battle> battle;
};

// Compares every cell of each grid in file order; both battles must already have their grids.
bool SameGrids(const Battle& a, const Battle& b) {
  const auto ga = GridsInFileOrder(a.grids);
  const auto gb = GridsInFileOrder(b.grids);
  for (int g = 0; g < kBoardGridCount; ++g) {
    if (ga[g]->cells != gb[g]->cells) return false;
  }
  return true;
}

TEST_F(BattleFileTest, RoundTripKeepsEveryCellValueAndName) {
  const auto grids = GridsInFileOrder(battle->grids);
  for (int g = 0; g < kBoardGridCount; ++g) {
    for (int x = 0; x < kGridWidth; ++x) {
      for (int y = 0; y < kGridHeight; ++y) (*grids[g])(x, y) = Pattern(g, x, y);
    }
  }
  // Units only where the pattern stays within the bound the reader puts
  // on unit values; anything in rows 566..599 (the dashboard strip, which
  // holds no units).
  for (int x = 0; x < kGridWidth; ++x) {
    // Clears chits across the battlefield rows, so the only units are the three placed below and
    // the pattern values elsewhere are unbound.
    for (int y = 0; y < kBattlefieldRows; ++y) battle->grids.chitGrid(x, y) = 0;
  }
  battle->grids.chitGrid(0, 0) = 1;
  battle->grids.chitGrid(774, 541) = 115;
  battle->grids.chitGrid(799, 565) = 101;
  // Where no unit stands any value is kept.
  battle->grids.strengthGrid(5, 5) = -2'147'483'647 - 1;
  battle->grids.terrainGrid(6, 6) = 2'147'483'647;
  // Row 599 lies in the dashboard strip, so this chit value is not a unit and is kept as it is.
  battle->grids.chitGrid(7, 599) = -2'147'483'647 - 1;
  battle->command.commandRadius = 123;
  battle->command.commandRangeBonus = -7;
  for (int k = 0; k < kChitTypes; ++k) {
    std::u16string name(22, u' ');
    // Character i of name k is (k × 22 + i) mod 256; for example k = 11, i = 10 gives 252. Across
    // all names this covers byte 0 and bytes above 127.
    for (int i = 0; i < 22; ++i) name[i] = static_cast<char16_t>((k * 22 + i) % 256);
    battle->chitName[k] = name;
  }
  const std::string path = Path("save.dat");
  ASSERT_TRUE(WriteBattleStateFile(*battle, path));
  // 17'280'000 bytes of grids, 8 bytes of command values, then 660 bytes of names: 30 names of 22
  // bytes each.
  EXPECT_EQ(fs::file_size(path), 17'280'668u);

  auto loaded = Fresh();
  std::string problem;
  ASSERT_TRUE(ReadBattleStateFile(*loaded, path, &problem)) << problem;
  EXPECT_TRUE(SameGrids(*battle, *loaded));
  EXPECT_EQ(loaded->command.commandRadius, 123);
  EXPECT_EQ(loaded->command.commandRangeBonus, -7);
  EXPECT_EQ(loaded->chitName, battle->chitName);
  EXPECT_EQ(CheckBattleStateFile(path), "");

  // A reader whose grids do not exist yet gets them.
  Battle cold;
  // A battle whose grids were never created still loads, with the reader creating them.
  ASSERT_TRUE(ReadBattleStateFile(cold, path));
  EXPECT_TRUE(SameGrids(*battle, cold));
}

TEST_F(BattleFileTest, BytesStandWhereTheLayoutSays) {
  battle->grids.chitGrid(0, 0) = 1;
  battle->grids.strengthGrid(0, 0) = -1;
  battle->grids.terrainGrid(0, 1) = 300;
  battle->grids.movedGrid(2, 3) = 0x11223344;
  battle->grids.antiArmorGrid(799, 599) = 0x0A0B0C0D;
  battle->command.commandRadius = 0x00030201;
  battle->command.commandRangeBonus = 35;
  // Going by the offsets checked below, chits 1..15 take name slots 0..14 and chits 101..115 take
  // slots 15..29; chit 101's name starts at 17'280'008 + 15 × 22 = 17'280'338.
  battle->chitName[ChitSlot(1)] = u"A23456789012345678901Z";
  battle->chitName[ChitSlot(101)] = u"B23456789012345678901Y";
  std::u16string last = u"C23456789012345678901X";
  last[1] = u'\u0141';  // written as its low byte, 0x41
  last[2] = u'\u00e9';  // 0xE9
  battle->chitName[ChitSlot(115)] = last;
  const std::string path = Path("save.dat");
  ASSERT_TRUE(WriteBattleStateFile(*battle, path));
  const auto bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 17'280'668u);

  EXPECT_EQ(GetInt(bytes, 0), 1);
  // The first cell of grid 1 (strength) holds -1 as four 0xFF bytes.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 1'920'000, bytes.begin() + 1'920'004),
            (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF}));
  // Grid 5 (terrain) starts at 5 × 1'920'000, and cell (0, 1) is 4 bytes further on; 300 is 0x12C,
  // written low byte first.
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 9'600'004, bytes.begin() + 9'600'008),
            (std::vector<unsigned char>{0x2C, 0x01, 0x00, 0x00}));
  EXPECT_EQ(GetInt(bytes, GridOffset(2, 2, 3)), 0x11223344);
  EXPECT_EQ(bytes[GridOffset(2, 2, 3)], 0x44);  // little-endian
  EXPECT_EQ(GetInt(bytes, GridOffset(8, 799, 599)), 0x0A0B0C0D);
  EXPECT_EQ(GridOffset(8, 799, 599), 17'279'996);
  EXPECT_EQ(GetInt(bytes, 17'280'000), 0x00030201);
  EXPECT_EQ(bytes[17'280'000], 0x01);
  EXPECT_EQ(GetInt(bytes, 17'280'004), 35);
  EXPECT_EQ(std::string(bytes.begin() + 17'280'008, bytes.begin() + 17'280'030), "A23456789012345678901Z");
  // Slot 1 was not set, so it holds the default name of a new battle.
  EXPECT_EQ(std::string(bytes.begin() + 17'280'030, bytes.begin() + 17'280'052), "Inf -       Strength =");
  EXPECT_EQ(std::string(bytes.begin() + 17'280'338, bytes.begin() + 17'280'360), "B23456789012345678901Y");
  EXPECT_EQ(bytes[17'280'646], 'C');
  EXPECT_EQ(bytes[17'280'647], 0x41);
  EXPECT_EQ(bytes[17'280'648], 0xE9);
  EXPECT_EQ(bytes[17'280'667], 'X');

  auto loaded = Fresh();
  ASSERT_TRUE(ReadBattleStateFile(*loaded, path));
  EXPECT_EQ(loaded->grids.strengthGrid(0, 0), -1);
  EXPECT_EQ(loaded->grids.terrainGrid(0, 1), 300);
  // Only the low byte was written, so U+0141 comes back as 0x41, 'A'.
  EXPECT_EQ(loaded->chitName[ChitSlot(115)][1], u'A');
  EXPECT_EQ(loaded->chitName[ChitSlot(115)][2], u'\u00e9');  // a byte above 127 reads back as that code
}

TEST_F(BattleFileTest, LoadsReuseTwoSetsOfGridStorage) {
  const std::string path = Path("save.dat");
  battle->grids.chitGrid(3, 3) = 5;
  ASSERT_TRUE(WriteBattleStateFile(*battle, path));
  auto target = Fresh();
  ASSERT_TRUE(ReadBattleStateFile(*target, path));
  // Keeps the first load's board and spare storage so the second load can be checked for
  // exchanging them.
  const int32_t* board = target->grids.chitGrid.data();
  const int32_t* spare = target->loadSpareGrids.chitGrid.data();
  ASSERT_NE(spare, nullptr);
  ASSERT_TRUE(ReadBattleStateFile(*target, path));
  // The second load read into the storage the first one replaced.
  EXPECT_EQ(target->grids.chitGrid.data(), spare);
  EXPECT_EQ(target->loadSpareGrids.chitGrid.data(), board);
  // The board is filled from the spare storage, and the old board becomes the new spare.
  EXPECT_EQ(target->grids.chitGrid(3, 3), 5);
  // A refused file leaves both where they were.
  EXPECT_FALSE(ReadBattleStateFile(*target, Path("missing.dat")));
  EXPECT_EQ(target->grids.chitGrid.data(), spare);
  EXPECT_EQ(target->loadSpareGrids.chitGrid.data(), board);
}

TEST_F(BattleFileTest, NameOfAnotherLengthNeverShiftsTheLayout) {
  battle->chitName[0] = u"Short";
  battle->chitName[1] = u"A name far longer than twenty-two characters";
  const std::string path = Path("save.dat");
  ASSERT_TRUE(WriteBattleStateFile(*battle, path));
  EXPECT_EQ(fs::file_size(path), 17'280'668u);
  auto loaded = Fresh();
  ASSERT_TRUE(ReadBattleStateFile(*loaded, path));
  // Short names are padded with spaces and long ones cut, always to 22 characters.
  EXPECT_EQ(loaded->chitName[0], u"Short                 ");
  EXPECT_EQ(loaded->chitName[1], u"A name far longer than");
  EXPECT_EQ(loaded->chitName[2], u"Inf -       Strength =");
}

struct BrokenFile {
  const char* name;
  // Edits a copy of a good file (none: the file is missing).
  std::function<void(const fs::path&)> edit;
  bool accepted;
  // Text the reader's problem message must contain when it refuses the case.
  const char* problemMentions;
};

TEST_F(BattleFileTest, ReaderTakesOnlyWholeSoundFiles) {
  const std::string good = Path("good.dat");
  // The good file holds units at (10, 20), chit 3, and (300, 100), chit 104, so bounds are tested
  // at real units.
  battle->grids.chitGrid(10, 20) = 3;
  battle->grids.strengthGrid(10, 20) = 4;
  battle->grids.rangeGrid(10, 20) = 150;
  battle->grids.chitGrid(300, 100) = 104;
  ASSERT_TRUE(WriteBattleStateFile(*battle, good));

  const std::vector<BrokenFile> cases = {
      {"missing", nullptr, false, "missing"},
      {"empty", [](auto& p) { Truncate(p, 0); }, false, "shorter"},
      {"one byte short", [](auto& p) { Truncate(p, 17'280'667); }, false, "shorter"},
      {"only the grids", [](auto& p) { Truncate(p, 17'280'000); }, false, "shorter"},
      {"longer: the extra is ignored", [](auto& p) { Append(p, "\x01\x02\x03\x04\x05"); }, true, ""},
      {"huge strength at a unit", [](auto& p) { Patch(p, GridOffset(1, 10, 20), 2'000'000'000); }, false, "strengthGrid [10, 20]"},
      {"huge range at a unit", [](auto& p) { Patch(p, GridOffset(7, 300, 100), -2'147'483'647 - 1); }, false, "rangeGrid [300, 100]"},
      {"huge value where no unit stands", [](auto& p) { Patch(p, GridOffset(1, 11, 20), 2'000'000'000); }, true, ""},
      {"any terrain code", [](auto& p) { Patch(p, GridOffset(5, 10, 20), -5); }, true, ""},
      {"negative strength is a value like any", [](auto& p) { Patch(p, GridOffset(1, 10, 20), -3); }, true, ""},
      // The bound itself is a value like any; one past it is refused.
      {"strength at the bound", [](auto& p) { Patch(p, GridOffset(1, 10, 20), 1'000'000); }, true, ""},
      {"shaken state at minus the bound", [](auto& p) { Patch(p, GridOffset(6, 10, 20), -1'000'000); }, true, ""},
      {"strength one past the bound", [](auto& p) { Patch(p, GridOffset(1, 10, 20), -1'000'001); }, false, "strengthGrid [10, 20]"},
      // A unit in the last battlefield rows and the first column of a later
      // stretch of the grid is checked like any other.
      {"huge armour at a unit in row 563",
       [](auto& p) {
         // Chit 5 makes this cell a unit, so the armour value written after it is bound.
         Patch(p, GridOffset(0, 640, 563), 5);
         Patch(p, GridOffset(4, 640, 563), 1'000'001);
       },
       false, "armorGrid [640, 563]"},
      // Any chit number but 0 is a unit whose values are bound, whether or
      // not it has a picture and a name.
      {"huge strength at chit 116 in column 160",
       [](auto& p) {
         Patch(p, GridOffset(0, 160, 0), 116);
         // Chit 116 has no picture or name, yet the cell counts as a unit, so the strength value
         // is bound.
         Patch(p, GridOffset(1, 160, 0), 1'000'001);
       },
       false, "strengthGrid [160, 0]"},
      {"huge range at a negative chit number",
       [](auto& p) {
         // A negative chit number is non-zero, so the cell still counts as a unit.
         Patch(p, GridOffset(0, 799, 565), -7);
         Patch(p, GridOffset(7, 799, 565), 2'147'483'647);
       },
       false, "rangeGrid [799, 565]"},
      {"huge command radius", [](auto& p) { Patch(p, 17'280'000, 2'000'000'000); }, false, "commandRadius"},
      {"huge command range bonus", [](auto& p) { Patch(p, 17'280'004, -2'000'000'000); }, false, "commandRangeBonus"},
  };
  for (const BrokenFile& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("case.dat");
    // Removes the previous case's file so the case with no edit really reads a missing file.
    fs::remove(path);
    if (c.edit) {
      fs::copy_file(good, path);
      c.edit(path);
    }
    // The battle the reader must leave untouched on a refusal.
    auto target = Fresh();
    // Marks that a refusal must leave and a sound load must overwrite.
    target->grids.chitGrid(1, 1) = 7;
    target->grids.terrainGrid(2, 2) = 401;
    target->command.commandRadius = 90;
    target->chitName[4] = u"Kept                  ";
    std::string problem;
    const bool ok = ReadBattleStateFile(*target, path, &problem);
    EXPECT_EQ(ok, c.accepted) << problem;
    EXPECT_EQ(CheckBattleStateFile(path).empty(), c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(problem.empty());
      // The good file has no chit at (1, 1), so a sound load clears the mark.
      EXPECT_EQ(target->grids.chitGrid(1, 1), 0);
      EXPECT_EQ(target->grids.chitGrid(10, 20), 3);
      // The good file was written from a fresh battle, whose command radius is 100.
      EXPECT_EQ(target->command.commandRadius, 100);
    } else {
      EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
      EXPECT_EQ(target->grids.chitGrid(1, 1), 7);
      // Still the fresh target's 0, showing no grid value from the file was taken.
      EXPECT_EQ(target->grids.chitGrid(10, 20), 0);
      EXPECT_EQ(target->grids.terrainGrid(2, 2), 401);
      EXPECT_EQ(target->command.commandRadius, 90);
      EXPECT_EQ(target->chitName[4], u"Kept                  ");
    }
  }
}

// Chit numbers are taken as stored: outside 1..15 and 101..115 a unit has
// no picture and no name, but the file loads and keeps the number.
TEST_F(BattleFileTest, AnyChitNumberLoadsAsStored) {
  const struct {
    int x, y;
    int32_t chit;
  } cases[] = {
      {10, 20, 16},  {5, 5, 100},       {799, 565, 116},         {0, 0, -1},
      {160, 0, 116}, {5, 566, 116},     {300, 100, 2'147'483'647}, {7, 7, -2'147'483'647 - 1},
  };
  // Strength at chit 16, a unit without a picture or name, still round-trips.
  battle->grids.strengthGrid(10, 20) = 4;
  for (const auto& c : cases) battle->grids.chitGrid(c.x, c.y) = c.chit;
  const std::string path = Path("save.dat");
  ASSERT_TRUE(WriteBattleStateFile(*battle, path));
  auto loaded = Fresh();
  std::string problem;
  ASSERT_TRUE(ReadBattleStateFile(*loaded, path, &problem)) << problem;
  for (const auto& c : cases) EXPECT_EQ(loaded->grids.chitGrid(c.x, c.y), c.chit) << c.x << ", " << c.y;
  EXPECT_EQ(loaded->grids.strengthGrid(10, 20), 4);
}

TEST_F(BattleFileTest, FailedWriteLeavesTheOldFileWhole) {
  EXPECT_FALSE(WriteBattleStateFile(*battle, (dir / "no_such_folder" / "save.dat").string()));
  EXPECT_FALSE(WriteTurnFile(*battle, (dir / "no_such_folder" / "turn.dat").string()));
  // Grids that were never created cannot be written; the old file stays.
  const std::string path = Path("save.dat");
  ASSERT_TRUE(WriteBattleStateFile(*battle, path));
  Battle noGrids;
  // A battle whose grids were never created is refused before the old file is touched, so its size
  // stays the same.
  EXPECT_FALSE(WriteBattleStateFile(noGrids, path));
  EXPECT_EQ(fs::file_size(path), 17'280'668u);
}

TEST_F(BattleFileTest, TurnFileRoundTripKeepsTheOtherCells) {
  const std::string path = Path("turn.dat");
  // The table is 5 by 5 and saved row by row: cell [i][j] is at (i × 5 + j) × 4, so [4][4] is at
  // byte 96.
  battle->tables.turnTable[0][0] = 7;
  battle->tables.turnTable[4][4] = -2;
  battle->tables.turnTable[1][1] = 99;  // replaced by the counter on save
  battle->turns.turnNumber = 5;
  battle->turns.turnsAtPlus100 = 2;
  battle->turns.turnsAtMinus100 = -1;
  ASSERT_TRUE(WriteTurnFile(*battle, path));
  // The writer puts the turn number into cell [1][1] of the table itself, at byte 24; the two
  // counters follow at bytes 28 and 32.
  EXPECT_EQ(battle->tables.turnTable[1][1], 5);
  auto bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), 100u);
  EXPECT_EQ(GetInt(bytes, 0), 7);
  EXPECT_EQ(GetInt(bytes, 24), 5);
  EXPECT_EQ(GetInt(bytes, 28), 2);
  EXPECT_EQ(GetInt(bytes, 32), -1);
  EXPECT_EQ(GetInt(bytes, 96), -2);

  // Load into another battle, save again: cell [0,0] is written again.
  auto loaded = Fresh();
  ASSERT_TRUE(ReadTurnFile(*loaded, path));
  EXPECT_EQ(loaded->turns.turnNumber, 5);
  EXPECT_EQ(loaded->turns.turnsAtPlus100, 2);
  EXPECT_EQ(loaded->turns.turnsAtMinus100, -1);
  EXPECT_EQ(loaded->tables.turnTable, battle->tables.turnTable);
  const std::string again = Path("turn2.dat");
  ASSERT_TRUE(WriteTurnFile(*loaded, again));
  // Reloading and saving again gives the same 100 bytes.
  EXPECT_EQ(ReadBytes(again), bytes);
}

TEST_F(BattleFileTest, TurnReaderRefusesBrokenFiles) {
  const std::string path = Path("turn.dat");
  battle->turns.turnNumber = 3;
  ASSERT_TRUE(WriteTurnFile(*battle, path));
  const auto good = ReadBytes(path);
  struct Case {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> edit;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"missing", nullptr, false},
      {"99 bytes", [](auto& b) { b.pop_back(); }, false},
      {"longer", [](auto& b) { b.push_back(9); }, true},
      {"turn number out of range", [](auto& b) { PutInt(b, 24, 2'147'483'647); }, false},
      {"other cells hold anything", [](auto& b) { PutInt(b, 0, -2'147'483'647 - 1); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = Path("case_turn.dat");
    fs::remove(p);
    if (c.edit) {
      auto bytes = good;
      c.edit(bytes);
      WriteBytes(p, bytes);
    }
    auto target = Fresh();
    target->turns.turnNumber = 11;
    target->tables.turnTable[2][2] = 4;
    std::string problem;
    EXPECT_EQ(ReadTurnFile(*target, p, &problem), c.accepted) << problem;
    if (c.accepted) {
      EXPECT_EQ(target->turns.turnNumber, 3);
    } else {
      EXPECT_FALSE(problem.empty());
      // A refusal keeps both the turn number and the table.
      EXPECT_EQ(target->turns.turnNumber, 11);
      EXPECT_EQ(target->tables.turnTable[2][2], 4);
    }
  }
}

TEST_F(BattleFileTest, TwoPhaseLoadChecksBothFilesBeforeChangingAnything) {
  // A saved battle whose turn file is broken: the caller learns it before
  // committing either.
  battle->grids.chitGrid(10, 10) = 2;
  ASSERT_TRUE(WriteBattleStateFile(*battle, Path("save.dat")));
  // A three-byte turn file, far short of 100 bytes.
  WriteBytes(dir / "turn.dat", {1, 2, 3});
  BattleFileImage image;
  TurnFileImage turns;
  // Loading an image reads and checks a file without touching any battle, so both files are judged
  // before anything changes.
  ASSERT_TRUE(LoadBattleFileImage(Path("save.dat"), image));
  EXPECT_FALSE(LoadTurnFileImage(Path("turn.dat"), turns));
  auto target = Fresh();
  // The target is unchanged until the image is committed.
  EXPECT_EQ(target->grids.chitGrid(10, 10), 0);
  CommitBattleFileImage(*target, image);
  EXPECT_EQ(target->grids.chitGrid(10, 10), 2);
}

}  // namespace

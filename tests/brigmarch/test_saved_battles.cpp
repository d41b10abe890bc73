// Keeping a battle: Save and Load of the module's own pair of files, the
// files a load must refuse and the saves that must fail without harm, and the
// Back button's undo with its turn-counter rules.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "module_fixture.h"
#include "platform.h"
#include "savedbattles/battle_file.h"
#include "savedbattles/saved_battles.h"

namespace {

using namespace brigmarch_test;
namespace fs = std::filesystem;

const fs::path kModule1 = "modules/module1/userstuff";

// Writes value as four bytes, least significant first, at offset in a file that must already
// exist; opening for both input and output keeps the rest of the file, so only those four bytes
// change. For example 7 becomes 07 00 00 00.
void PutInt(const fs::path& path, int64_t offset, int32_t value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(offset);
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>(u >> (8 * i)));
}

// A battle with something in every part a save keeps; `v` tells battles apart.
void FillBattle(Battle& b, int v) {
  // The player unit stands at column 100+v, row 200 and the computer unit (chit 104) at column
  // 500, row 100+v, so battles filled with different v hold their units in different cells and a
  // load that took the wrong battle shows in the grids.
  b.grids.chitGrid(100 + v, 200) = 3;
  b.grids.strengthGrid(100 + v, 200) = 4 + v;
  b.grids.rangeGrid(100 + v, 200) = 150;
  b.grids.movedGrid(100 + v, 200) = 1;
  b.grids.chitGrid(500, 100 + v) = 104;
  b.grids.armorGrid(500, 100 + v) = 2;
  b.grids.shakenGrid(500, 100 + v) = 2;
  b.grids.antiArmorGrid(500, 100 + v) = 1;
  b.grids.firedGrid(500, 100 + v) = 1;
  b.grids.terrainGrid(50 + v, 50) = 401;
  b.grids.terrainGrid(799, 565) = 201;
  b.grids.chitGrid(10, 580 + v) = 9;  // the dashboard rows are saved too
  b.command.commandRadius = 120 + v;
  b.command.commandRangeBonus = 40 + v;
  // The name differs by one letter per v ('a' for 0, 'f' for 5), so a load that skipped the names
  // would be caught.
  b.chitName[2] = u"Sample " + std::u16string(1, static_cast<char16_t>(u'a' + v)) + u"  Strength =  ";
  b.turns.turnNumber = 3 + v;
  b.turns.turnsAtPlus100 = 1 + v;
  b.turns.turnsAtMinus100 = -2 - v;
  b.tables.turnTable[0][0] = 7 + v;
  b.tables.turnTable[4][4] = -2;
}

// Compares each grid of the two boards whole, in the order GridsInFileOrder gives, and returns
// false at the first grid that differs without saying which one.
bool SameGrids(const BoardGrids& a, const BoardGrids& b) {
  const auto ga = GridsInFileOrder(a);
  const auto gb = GridsInFileOrder(b);
  for (int g = 0; g < kBoardGridCount; ++g) {
    if (ga[g]->cells != gb[g]->cells) return false;
  }
  return true;
}

// Everything a Save or Load may change, and what they must keep.
void ExpectSameBattle(const Battle& a, const Battle& b) {
  EXPECT_TRUE(SameGrids(a.grids, b.grids));
  const auto ba = GridsInFileOrder(a.backup);
  const auto bb = GridsInFileOrder(b.backup);
  for (int g = 0; g < kBoardGridCount; ++g) EXPECT_TRUE(ba[g]->cells == bb[g]->cells) << "backup " << g;
  EXPECT_EQ(a.backup.attackResultBackup, b.backup.attackResultBackup);
  EXPECT_EQ(a.backup.cpuHitsBackup, b.backup.cpuHitsBackup);
  EXPECT_EQ(a.backup.hitsSoFarBackup, b.backup.hitsSoFarBackup);
  EXPECT_EQ(a.chitName, b.chitName);
  EXPECT_EQ(a.command.commandRadius, b.command.commandRadius);
  EXPECT_EQ(a.command.commandRangeBonus, b.command.commandRangeBonus);
  EXPECT_EQ(a.command.commandRadiusCopy, b.command.commandRadiusCopy);
  EXPECT_EQ(a.turns.turnNumber, b.turns.turnNumber);
  EXPECT_EQ(a.turns.turnsAtPlus100, b.turns.turnsAtPlus100);
  EXPECT_EQ(a.turns.turnsAtMinus100, b.turns.turnsAtMinus100);
  EXPECT_EQ(a.turns.undoTurnFlag, b.turns.undoTurnFlag);
  EXPECT_EQ(a.turns.lastTurnTotals, b.turns.lastTurnTotals);
  EXPECT_EQ(a.tables.turnTable, b.tables.turnTable);
  EXPECT_EQ(a.toggles.saveButtonState, b.toggles.saveButtonState);
  EXPECT_EQ(a.toggles.loadButtonState, b.toggles.loadButtonState);
  EXPECT_EQ(a.toggles.endTurnButtonState, b.toggles.endTurnButtonState);
  EXPECT_EQ(a.results.attackResult, b.results.attackResult);
  EXPECT_EQ(a.results.cpuHits, b.results.cpuHits);
  EXPECT_EQ(a.results.hitsSoFar, b.results.hitsSoFar);
  EXPECT_EQ(a.selection.selectedX, b.selection.selectedX);
  EXPECT_EQ(a.selection.selectedY, b.selection.selectedY);
  EXPECT_EQ(a.selection.selectedChit, b.selection.selectedChit);
  EXPECT_EQ(a.attack.lastHitX, b.attack.lastHitX);
  EXPECT_EQ(a.dice.greenDie1, b.dice.greenDie1);
  EXPECT_EQ(a.dice.redDie2, b.dice.redDie2);
}

// Values of the battle loop that a load keeps as they are.
void SetLoopValues(Battle& b) {
  // These differ from anything FillBattle or a saved file sets, so a load that overwrote one of
  // them would show.
  b.selection.selectedX = 7;
  b.selection.selectedY = 8;
  b.selection.selectedChit = 3;
  b.results.attackResult = 1;
  b.results.cpuHits = 2;
  b.results.hitsSoFar = 3;
  b.dice = {2, 2, 5, 5};
  b.turns.undoTurnFlag = 1;
  b.turns.lastTurnTotals.fill(9);
  b.command.commandRadiusCopy = 77;
  b.attack.lastHitX = 33;
  b.toggles.endTurnButtonState = 1;
}

class SavedBattlesTest : public ::testing::Test {
 protected:
  // kModule1 is a relative path, made under the current working folder; module 2's folder is never
  // created, so a battle of module 2 finds no folder.
  void SetUp() override { fs::create_directories(kModule1); }
  TempWorkingFolder folder_;
};

TEST_F(SavedBattlesTest, SaveLoadSaveGivesTheSameFilesAndKeepsTheLoopsValues) {
  // BattleOfModule with no argument is module 1 here, since its save lands in kModule1.
  auto saved = BattleOfModule();
  FillBattle(*saved, 0);
  SaveBattle(*saved);
  EXPECT_EQ(saved->savedBattles.fileMessage, "");
  EXPECT_EQ(saved->toggles.saveButtonState, 1);
  const auto saveBytes = FileBytes(kModule1 / "save.dat");
  const auto turnBytes = FileBytes(kModule1 / "turn.dat");
  // Both sizes are fixed whatever the battle holds, so a change to the file layout breaks these
  // checks and the size cases of the load test.
  EXPECT_EQ(saveBytes.size(), 17'280'668u);
  EXPECT_EQ(turnBytes.size(), 100u);
  // Nothing but the pair is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(kModule1), fs::directory_iterator()), 2);

  // Loaded into another battle under way.
  auto other = BattleOfModule();
  FillBattle(*other, 5);
  SetLoopValues(*other);
  other->toggles.loadButtonState = 1;
  // Rows 566..599 are no part of the undo copy: the backups keep theirs.
  other->backup.chitBackupGrid(3, 590) = 77;
  // Set on the live grid too, so the check below shows the load replaced 55 with the file's 0 in
  // this dashboard row.
  other->grids.chitGrid(3, 590) = 55;
  LoadBattle(*other);
  EXPECT_EQ(other->savedBattles.fileMessage, "");
  EXPECT_EQ(other->toggles.loadButtonState, 0);
  EXPECT_TRUE(SameGrids(other->grids, saved->grids));
  EXPECT_EQ(other->chitName, saved->chitName);
  EXPECT_EQ(other->command.commandRadius, 120);
  EXPECT_EQ(other->command.commandRangeBonus, 40);
  EXPECT_EQ(other->turns.turnNumber, 3);
  EXPECT_EQ(other->turns.turnsAtPlus100, 1);
  EXPECT_EQ(other->turns.turnsAtMinus100, -2);
  EXPECT_EQ(other->tables.turnTable, saved->tables.turnTable);
  // The undo copy holds the battle from before the load.
  EXPECT_EQ(other->backup.chitBackupGrid(105, 200), 3);
  EXPECT_EQ(other->backup.chitBackupGrid(100, 200), 0);
  EXPECT_EQ(other->backup.chitBackupGrid(3, 590), 77);
  // Row 590 takes the file's 0 and row 580 the file's 9, so the dashboard rows of the live grids
  // are loaded even though the undo copy skips them.
  EXPECT_EQ(other->grids.chitGrid(3, 590), 0);
  EXPECT_EQ(other->grids.chitGrid(10, 580), 9);
  // The result backups take other's results from before the load, as SetLoopValues set them: 2, 3
  // and 1.
  EXPECT_EQ(other->backup.cpuHitsBackup, 2);
  EXPECT_EQ(other->backup.hitsSoFarBackup, 3);
  EXPECT_EQ(other->backup.attackResultBackup, 1);
  // What a load keeps.
  auto kept = BattleOfModule();
  SetLoopValues(*kept);
  EXPECT_EQ(other->selection.selectedChit, kept->selection.selectedChit);
  EXPECT_EQ(other->selection.selectedX, 7);
  EXPECT_EQ(other->results.attackResult, 1);
  EXPECT_EQ(other->results.cpuHits, 2);
  EXPECT_EQ(other->results.hitsSoFar, 3);
  EXPECT_EQ(other->dice.greenDie1, 2);
  EXPECT_EQ(other->dice.redDie1, 5);
  EXPECT_EQ(other->turns.undoTurnFlag, 1);
  EXPECT_EQ(other->turns.lastTurnTotals, kept->turns.lastTurnTotals);
  EXPECT_EQ(other->command.commandRadiusCopy, 77);
  EXPECT_EQ(other->attack.lastHitX, 33);
  // other's save button was never pressed, and the load leaves it at 0.
  EXPECT_EQ(other->toggles.saveButtonState, 0);
  EXPECT_EQ(other->toggles.endTurnButtonState, 1);

  // Saved again: the very same bytes.
  SaveBattle(*other);
  // The bytes match although other's loop values differ from saved's, so none of those values
  // reach either file.
  EXPECT_EQ(FileBytes(kModule1 / "save.dat"), saveBytes);
  EXPECT_EQ(FileBytes(kModule1 / "turn.dat"), turnBytes);

  // Two saves in a row flip the button back; a second load flips it again.
  SaveBattle(*saved);
  // saved's button went to 1 on its first save and back to 0 on this one: each successful save
  // toggles it, and other's load button toggles the same way.
  EXPECT_EQ(saved->toggles.saveButtonState, 0);
  LoadBattle(*other);
  EXPECT_EQ(other->toggles.loadButtonState, 1);

  // Save, Load, Back with nothing between: the battlefield stays as it was.
  LoadBattle(*saved);
  saved->turns.undoTurnFlag = 0;
  UndoLastAction(*saved);
  auto expected = BattleOfModule();
  FillBattle(*expected, 0);
  EXPECT_TRUE(SameGrids(saved->grids, expected->grids));
}

// The turn counters live in "turn.dat": [1,1], [1,2], [1,3]; the other cells
// are written back as they were read.
TEST_F(SavedBattlesTest, TurnCountersComeFromTheTurnFile) {
  auto b = BattleOfModule();
  FillBattle(*b, 0);
  SaveBattle(*b);
  // Offset 0 gets the 7 that FillBattle already put in turnTable[0][0]; offsets 24, 28 and 32
  // replace the saved counters 3, 1 and -2 with 5, 12 and -4.
  PutInt(kModule1 / "turn.dat", 0, 7);
  PutInt(kModule1 / "turn.dat", 24, 5);
  PutInt(kModule1 / "turn.dat", 28, 12);
  PutInt(kModule1 / "turn.dat", 32, -4);
  auto loaded = BattleOfModule();
  LoadBattle(*loaded);
  ASSERT_EQ(loaded->savedBattles.fileMessage, "");
  EXPECT_EQ(loaded->turns.turnNumber, 5);
  EXPECT_EQ(loaded->turns.turnsAtPlus100, 12);
  EXPECT_EQ(loaded->turns.turnsAtMinus100, -4);
  EXPECT_EQ(loaded->tables.turnTable[0][0], 7);
  // The battle loop adds 1 after an End Turn; the next save stores it.
  loaded->turns.turnNumber += 1;
  SaveBattle(*loaded);
  const auto bytes = FileBytes(kModule1 / "turn.dat");
  ASSERT_EQ(bytes.size(), 100u);
  // Only the low byte of each four-byte cell is checked, which holds 7 and 6 whole; 6 is the
  // loaded 5 plus one, so the save writes turnNumber into the file rather than the table's loaded
  // cell.
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[24], 6);
}

TEST_F(SavedBattlesTest, EachModuleKeepsItsOwnPairOfFiles) {
  const struct {
    int code;
    const char* folder;
  } modules[] = {
      {1, "modules/module1/userstuff"},
      {14, "modules/moduleb4/userstuff"},
      {29, "modules/modulec9/userstuff"},
      {100, "userstuff"},
  };
  // Code 100 uses a userstuff folder with no modules prefix; the other folders are taken as they
  // stand.
  for (const auto& m : modules) {
    fs::create_directories(m.folder);
    auto b = BattleOfModule(m.code);
    // Each battle's radius and turn number carry its code, so a load that read another module's
    // pair would fail the checks below.
    b->command.commandRadius = 200 + m.code;
    b->turns.turnNumber = m.code;
    SaveBattle(*b);
    EXPECT_EQ(b->savedBattles.fileMessage, "") << m.code;
  }
  // Runs after all four saves, so a save that overwrote another module's pair would show here.
  for (const auto& m : modules) {
    SCOPED_TRACE(m.code);
    EXPECT_EQ(fs::file_size(fs::path(m.folder) / "save.dat"), 17'280'668u);
    EXPECT_EQ(fs::file_size(fs::path(m.folder) / "turn.dat"), 100u);
    auto b = BattleOfModule(m.code);
    LoadBattle(*b);
    EXPECT_EQ(b->command.commandRadius, 200 + m.code);
    EXPECT_EQ(b->turns.turnNumber, m.code);
  }
}

// A load reads and checks both files whole first: a file it cannot use
// changes nothing, the undo copy included, and the line says why. A file
// longer than its layout is read from its first bytes.
TEST_F(SavedBattlesTest, LoadTakesOnlyAWholeSoundPair) {
  // good, filled with v = 0, gives the reference grids and the turn number 3 for the one case that
  // loads.
  auto good = BattleOfModule();
  FillBattle(*good, 0);
  SaveBattle(*good);
  const auto saveBytes = FileBytes(kModule1 / "save.dat");
  const auto turnBytes = FileBytes(kModule1 / "turn.dat");
  const fs::path save = kModule1 / "save.dat";
  const fs::path turn = kModule1 / "turn.dat";

  // The strength offset assumes strengthGrid follows one grid of kBattleGridBytes and that cells
  // run column by column, 600 to a column, four bytes each; the value there replaces FillBattle's
  // strength 4 at [100, 200]. The turn cases write the largest and smallest int32 into the
  // counters.
  const struct {
    const char* name;
    std::function<void()> damage;
    int module;
    bool loads;
    std::vector<std::string> mentions;
  } cases[] = {
      {"save.dat missing", [&] { fs::remove(save); }, 1, false, {"save.dat", "missing"}},
      {"turn.dat missing", [&] { fs::remove(turn); }, 1, false, {"turn.dat", "missing"}},
      {"module folder missing", [] {}, 2, false, {"save.dat", "missing"}},
      {"save.dat empty", [&] { fs::resize_file(save, 0); }, 1, false, {"save.dat", "shorter"}},
      {"turn.dat empty", [&] { fs::resize_file(turn, 0); }, 1, false, {"turn.dat", "shorter"}},
      {"save.dat one byte short", [&] { fs::resize_file(save, 17'280'667); }, 1, false, {"save.dat", "shorter"}},
      {"turn.dat one byte short", [&] { fs::resize_file(turn, 99); }, 1, false, {"turn.dat", "shorter"}},
      {"huge strength at a unit",
       [&] { PutInt(save, kBattleGridBytes + (100 * 600 + 200) * 4, 2'000'000'000); }, 1, false,
       {"save.dat", "strengthGrid [100, 200]"}},
      {"huge command range bonus", [&] { PutInt(save, kCommandRangeBonusOffset, -2'000'000'000); }, 1, false,
       {"save.dat", "commandRangeBonus"}},
      {"huge turn number", [&] { PutInt(turn, 24, 2'147'483'647); }, 1, false, {"turn.dat", "out of range"}},
      {"huge turns at -100", [&] { PutInt(turn, 32, -2'147'483'647 - 1); }, 1, false, {"turn.dat", "out of range"}},
      {"both files longer",
       [&] {
         // save.dat gets five extra bytes and turn.dat four, so both are longer than their layout;
         // the load must still succeed and read turn number 3 from the first bytes.
         std::ofstream(save, std::ios::binary | std::ios::app) << "extra";
         std::ofstream(turn, std::ios::binary | std::ios::app) << "\x05\x00\x00\x00";
       },
       1, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Each ofstream is a temporary closed at the end of its statement, so each case starts from
      // good's pair, byte for byte, before its damage runs.
      std::ofstream(save, std::ios::binary | std::ios::trunc).write(saveBytes.data(), saveBytes.size());
      std::ofstream(turn, std::ios::binary | std::ios::trunc).write(turnBytes.data(), turnBytes.size());
    }
    c.damage();
    // A battle under way with an undo copy of its own.
    auto b = BattleOfModule(c.module);
    FillBattle(*b, 5);
    TakeUndoCopy(*b);
    b->grids.chitGrid(400, 400) = 2;
    SetLoopValues(*b);
    b->toggles.loadButtonState = 1;
    auto before = BattleOfModule(c.module);
    FillBattle(*before, 5);
    TakeUndoCopy(*before);
    before->grids.chitGrid(400, 400) = 2;
    SetLoopValues(*before);
    before->toggles.loadButtonState = 1;

    LoadBattle(*b);

    const std::string& line = b->savedBattles.fileMessage;
    if (c.loads) {
      EXPECT_EQ(line, "");
      EXPECT_TRUE(SameGrids(b->grids, good->grids));
      EXPECT_EQ(b->turns.turnNumber, 3);
      EXPECT_EQ(b->toggles.loadButtonState, 0);
      continue;
    }
    ExpectSameBattle(*b, *before);
    // rfind at position 0 matches only a prefix, so the message must start with these words.
    EXPECT_EQ(line.rfind("Battle not loaded: ", 0), 0u) << line;
    for (const std::string& part : c.mentions) EXPECT_NE(line.find(part), std::string::npos) << line;
    EXPECT_LE(line.size(), 100u) << "wider than the screen: " << line;
  }
}

// A save that cannot be completed leaves both old files whole, keeps the
// button's picture and the turn table, and the line says why.
TEST_F(SavedBattlesTest, FailedSaveKeepsBothOldFilesWhole) {
  const fs::path save = kModule1 / "save.dat";
  const fs::path turn = kModule1 / "turn.dat";
  // An effective user id of 0 writes into folders regardless of their permissions.
  const bool root = ::geteuid() == 0;
  // obstruct blocks one step of the save and clear undoes it. The staged cases put a folder with a
  // child at the name made from the target plus kStagedSuffix; module 2 has no folder at all.
  const struct {
    const char* name;
    std::function<void()> obstruct;
    std::function<void()> clear;
    int module;
    bool skipAsRoot;
    const char* mentions;
  } cases[] = {
      {"read-only folder", [] { fs::permissions(kModule1, fs::perms::owner_read | fs::perms::owner_exec); },
       [] { fs::permissions(kModule1, fs::perms::owner_all); }, 1, true, "could not be written"},
      {"a folder where the new battle file goes",
       [&] { fs::create_directories(save.string() + kStagedSuffix + "/x"); },
       [&] { fs::remove_all(save.string() + kStagedSuffix); }, 1, false, "save.dat could not be written"},
      {"a folder where the new turn file goes",
       [&] { fs::create_directories(turn.string() + kStagedSuffix + "/x"); },
       [&] { fs::remove_all(turn.string() + kStagedSuffix); }, 1, false, "turn.dat could not be written"},
      {"turn.dat is a folder",
       [&] {
         fs::remove(turn);
         fs::create_directories(turn / "x");
       },
       [&] { fs::remove_all(turn); }, 1, false, "turn.dat"},
      {"module folder missing", [] {}, [] {}, 2, false, "missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.skipAsRoot && root) continue;  // root writes into a read-only folder
    // Each case first writes a good pair from module 1 with v = 0, so there are old files to
    // compare against.
    auto old = BattleOfModule();
    FillBattle(*old, 0);
    SaveBattle(*old);
    ASSERT_EQ(old->savedBattles.fileMessage, "");
    const auto oldSave = FileBytes(save);
    // turn.dat is compared only when it was a regular file both before and after obstruct; the
    // case that turns it into a folder removes it.
    const bool turnWasThere = fs::is_regular_file(turn);
    const auto oldTurn = FileBytes(turn);
    c.obstruct();
    const bool turnStays = fs::is_regular_file(turn);

    // In the module 2 case b has no folder, and module 1's files must still match.
    auto b = BattleOfModule(c.module);
    FillBattle(*b, 5);
    // Set to 1 so that a save that went through would toggle it to 0.
    b->toggles.saveButtonState = 1;
    const auto turnTable = b->tables.turnTable;
    SaveBattle(*b);
    // clear runs before the checks so that restored permissions let the files be read and the
    // listing below sees no obstruction folder.
    c.clear();

    EXPECT_EQ(FileBytes(save), oldSave);
    if (turnWasThere && turnStays) {
      EXPECT_EQ(FileBytes(turn), oldTurn);
    }
    EXPECT_EQ(b->toggles.saveButtonState, 1);
    EXPECT_EQ(b->tables.turnTable, turnTable);
    const std::string& line = b->savedBattles.fileMessage;
    EXPECT_EQ(line.rfind("Battle not saved: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
    EXPECT_LE(line.size(), 100u) << line;
    // No staged or temporary file is left behind.
    for (const auto& entry : fs::directory_iterator(kModule1)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "save.dat" || name == "turn.dat") << name;
    }
  }
}

// ---------------------------------------------------------------- Back

// A player unit, a computer unit, terrain, and values in the dashboard rows
// (which the undo copy never holds).
void BackBoard(Battle& b) {
  // A player unit with strength 5 and range 50, a computer unit (chit 103) with strength 4,
  // terrain, and values at rows 570 and 599.
  b.grids.chitGrid(100, 100) = 2;
  b.grids.strengthGrid(100, 100) = 5;
  b.grids.rangeGrid(100, 100) = 50;
  b.grids.chitGrid(300, 200) = 103;
  b.grids.strengthGrid(300, 200) = 4;
  b.grids.terrainGrid(150, 150) = 401;
  b.grids.chitGrid(20, 570) = 9;
  b.grids.terrainGrid(799, 599) = 300;
}

// Takes the undo copy as the actions do, and keeps the board it holds.
void Copy(Battle& b, BoardGrids& expected) {
  // expected keeps the board as the copy saw it, which is what Back must bring back into the
  // battlefield rows.
  expected = b.grids;
  TakeUndoCopy(b);
}

// What an End Turn leaves, as far as undo goes: the copy taken after
// hitsSoFar := 0, cpuHits := 0 after it, the computer's turn, the loop's +1.
void EndTurn(Battle& b, BoardGrids& expected) {
  // The order matters: hitsSoFar is 0 before the copy and cpuHits is still 2, so Back restores
  // hitsSoFar 0 and cpuHits 2, as the End Turn cases expect. turnNumber 4 becomes 5.
  b.turns.undoTurnFlag = 1;
  b.results.hitsSoFar = 0;
  Copy(b, expected);
  b.results.cpuHits = 0;
  b.grids.chitGrid(300, 200) = 0;  // the computer's unit moved on
  b.grids.chitGrid(320, 220) = 103;
  b.grids.movedGrid(320, 220) = 1;
  b.results.cpuHits = 1;
  b.toggles.endTurnButtonState = 1;
  b.turns.turnNumber += 1;
}

// Restored positions that score +100 and -100; the board as it stands
// scores 15.
void PlayerFarAhead(Battle& b) { b.grids.strengthGrid(100, 100) = 50; }
// (After an End Turn the computer's unit stands at (320, 220).)
void ComputerFarAhead(Battle& b) {
  // The copy has the computer unit at (300, 200) and the live board has it at (320, 220), so both
  // cells get strength 60.
  b.grids.strengthGrid(300, 200) = 60;
  b.grids.strengthGrid(320, 220) = 60;
}

TEST_F(SavedBattlesTest, BackRestoresTheCopyAndStepsTheTurnBackAfterEndTurn) {
  // Saved battle for the load case: turn 9, +100 turns 3, -100 turns 3.
  {
    // The block ends before the cases, leaving only the pair in module 1's folder; the chit at
    // (600, 60) marks its board.
    auto saved = BattleOfModule();
    saved->grids.chitGrid(600, 60) = 5;
    saved->turns.turnNumber = 9;
    saved->turns.turnsAtPlus100 = 3;
    saved->turns.turnsAtMinus100 = 3;
    SaveBattle(*saved);
    ASSERT_EQ(saved->savedBattles.fileMessage, "");
  }
  const struct {
    const char* name;
    std::function<void(Battle&, BoardGrids&)> act;
    int backs;
    int turnNumber, plus, minus;
    bool turnStepped;  // lastTurnTotals cleared
    int attackResult, cpuHits, hitsSoFar;
  } cases[] = {
      {"after a move",
       [](Battle& b, BoardGrids& e) {
         Copy(b, e);
         b.turns.undoTurnFlag = 0;
         b.results.attackResult = 0;
         b.grids.chitGrid(100, 100) = 0;
         b.grids.chitGrid(140, 120) = 2;
         b.grids.strengthGrid(140, 120) = 5;
         b.grids.movedGrid(140, 120) = 1;
         b.selection = {};
         b.selection.selectedX = 140;
         b.selection.selectedY = 120;
         b.selection.selectedChit = 2;
       },
       1, 4, 2, 1, false, 1, 2, 3},
      {"after a hit that removes a unit",
       [](Battle& b, BoardGrids& e) {
         Copy(b, e);
         b.turns.undoTurnFlag = 0;
         b.grids.firedGrid(100, 100) = 1;
         b.grids.chitGrid(300, 200) = 0;
         b.grids.strengthGrid(300, 200) = 0;
         b.grids.shakenGrid(300, 200) = 2;
         b.results.hitsSoFar += 1;
         b.results.attackResult = 1;
         b.attack.targetX = 300;
         b.attack.targetY = 200;
         b.attack.targetChit = 103;
         b.attack.lastHitX = 300;
         b.attack.lastHitY = 200;
       },
       1, 4, 2, 1, false, 1, 2, 3},
      {"after End Turn, restored score +100",
       [](Battle& b, BoardGrids& e) {
         // The copy holds a board scoring +100, so Back steps the turn 5 to 4 and turnsAtPlus100 2
         // to 1, leaving turnsAtMinus100 at 1.
         PlayerFarAhead(b);
         EndTurn(b, e);
       },
       1, 4, 1, 1, true, 1, 2, 0},
      {"after End Turn, restored score -100",
       [](Battle& b, BoardGrids& e) {
         // With the restored board at -100, Back steps the turn 5 to 4 and turnsAtMinus100 1 to 0.
         ComputerFarAhead(b);
         EndTurn(b, e);
       },
       1, 4, 2, 0, true, 1, 2, 0},
      {"after End Turn, restored score 15", EndTurn, 1, 4, 2, 1, true, 1, 2, 0},
      // 55 against 20 passes 2.7 but not 2.8.
      {"after End Turn, restored score 95",
       [](Battle& b, BoardGrids& e) {
         // Scores of 95 and -95 fall short of the ±100 marks, so only the turn number steps back.
         b.grids.strengthGrid(100, 100) = 54;
         b.grids.strengthGrid(300, 200) = 19;
         EndTurn(b, e);
       },
       1, 4, 2, 1, true, 1, 2, 0},
      {"after End Turn, restored score -95",
       [](Battle& b, BoardGrids& e) {
         b.grids.strengthGrid(100, 100) = 19;
         b.grids.strengthGrid(300, 200) = 54;
         EndTurn(b, e);
       },
       1, 4, 2, 1, true, 1, 2, 0},
      {"after End Turn, Back twice",
       [](Battle& b, BoardGrids& e) {
         // The first Back leaves undoTurnFlag at 0, so the second restores the same copy without
         // stepping the counters again.
         PlayerFarAhead(b);
         EndTurn(b, e);
       },
       2, 4, 1, 1, true, 1, 2, 0},
      {"after End Turn and a move: only the move",
       [](Battle& b, BoardGrids& e) {
         EndTurn(b, e);
         // The move's copy replaces the End Turn copy and the flag goes to 0, so Back undoes only
         // the move: the turn stays 5 and cpuHits is the computer's 1.
         Copy(b, e);
         b.turns.undoTurnFlag = 0;
         b.grids.chitGrid(100, 100) = 0;
         b.grids.chitGrid(110, 100) = 2;
       },
       1, 5, 2, 1, false, 1, 1, 0},
      {"after a load",
       [](Battle& b, BoardGrids& e) {
         // The load takes its undo copy from the board before it, so that board is expected; the
         // counters come from the file (9, 3, 3) and are not stepped.
         e = b.grids;
         LoadBattle(b);
       },
       1, 9, 3, 3, false, 1, 2, 3},
      {"after End Turn and a load: the loaded counters step back",
       [](Battle& b, BoardGrids& e) {
         // The load keeps End Turn's undoTurnFlag 1, so Back steps the loaded counters: turn 9 to
         // 8 and, since the board before the load scores +100, turnsAtPlus100 3 to 2. cpuHits 1
         // and hitsSoFar 0 are those at the load.
         EndTurn(b, e);
         PlayerFarAhead(b);
         e = b.grids;
         LoadBattle(b);
       },
       1, 8, 2, 3, true, 1, 1, 0},
      {"after the quick set-up",
       [](Battle& b, BoardGrids& e) {
         // The set-up takes its undo copy from the board before it.
         e = b.grids;
         SetupThreeSquadGame(b);
       },
       1, 4, 2, 1, false, 1, 0, 3},
      {"after End Turn and the quick set-up",
       [](Battle& b, BoardGrids& e) {
         EndTurn(b, e);
         // End Turn's flag survives the set-up, and the copied board scores -100, so the turn goes
         // 5 to 4 and turnsAtMinus100 1 to 0.
         ComputerFarAhead(b);
         e = b.grids;
         SetupThreeSquadGame(b);
       },
       1, 4, 2, 0, true, 1, 0, 0},
      {"at the start of a battle: the all-zero copy",
       [](Battle&, BoardGrids& e) {
         // No copy is taken, so Back restores the fresh battle's all-zero backup, zeroing the
         // battlefield rows and all three results.
         for (Grid* g : GridsInFileOrder(e)) g->cells.assign(kGridCells, 0);
       },
       1, 4, 2, 1, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = BattleOfModule();
    BackBoard(*b);
    // Each starting value differs from what Back should leave, so a field Back wrongly sets or
    // skips shows.
    b->turns.turnNumber = 4;
    b->turns.turnsAtPlus100 = 2;
    b->turns.turnsAtMinus100 = 1;
    b->turns.lastTurnTotals.fill(7);
    b->results.attackResult = 1;
    b->results.cpuHits = 2;
    b->results.hitsSoFar = 3;
    b->selection.selectedX = 100;
    b->selection.selectedY = 100;
    b->selection.selectedChit = 2;
    b->attack.lastHitX = 40;
    b->attack.lastHitY = 41;
    b->chitName[1] = u"Named in the editor   ";
    b->command.commandRadius = 150;
    BoardGrids expected;
    c.act(*b, expected);
    // Taken after the action and before Back: the dashboard rows must still equal it afterwards.
    const BoardGrids before = b->grids;
    const std::array<std::u16string, kChitTypes> names = b->chitName;
    const int radius = b->command.commandRadius;

    for (int i = 0; i < c.backs; ++i) UndoLastAction(*b);

    // The battlefield rows come from the copy, the dashboard rows stay.
    const auto now = GridsInFileOrder(b->grids);
    const auto want = GridsInFileOrder(expected);
    const auto was = GridsInFileOrder(before);
    for (int g = 0; g < kBoardGridCount; ++g) {
      for (int x = 0; x < kGridWidth; ++x) {
        // Column(x) points at the first cell of column x; its first kBattlefieldRows cells must
        // match the copy and the rest the board before Back. ASSERT ends the test at the first
        // mismatch instead of reporting every column.
        ASSERT_EQ(std::memcmp(now[g]->Column(x), want[g]->Column(x), kBattlefieldRows * 4), 0)
            << "grid " << g << " column " << x;
        ASSERT_EQ(std::memcmp(now[g]->Column(x) + kBattlefieldRows, was[g]->Column(x) + kBattlefieldRows,
                              (kGridHeight - kBattlefieldRows) * 4),
                  0)
            << "dashboard rows of grid " << g << " column " << x;
      }
    }
    EXPECT_EQ(b->turns.turnNumber, c.turnNumber);
    EXPECT_EQ(b->turns.turnsAtPlus100, c.plus);
    EXPECT_EQ(b->turns.turnsAtMinus100, c.minus);
    // Thirteen totals: all zero when Back stepped the turn, otherwise the 7s set before the
    // action.
    std::array<int64_t, 13> lastTurn{};
    if (!c.turnStepped) lastTurn.fill(7);
    EXPECT_EQ(b->turns.lastTurnTotals, lastTurn);
    EXPECT_EQ(b->turns.undoTurnFlag, 0);
    EXPECT_EQ(b->results.attackResult, c.attackResult);
    EXPECT_EQ(b->results.cpuHits, c.cpuHits);
    EXPECT_EQ(b->results.hitsSoFar, c.hitsSoFar);
    // Back clears the selection, the attack target and the last hit in every case.
    EXPECT_EQ(b->selection.selectedX, 0);
    EXPECT_EQ(b->selection.selectedY, 0);
    EXPECT_EQ(b->selection.selectedChit, 0);
    EXPECT_EQ(b->attack.targetX, 0);
    EXPECT_EQ(b->attack.targetY, 0);
    EXPECT_EQ(b->attack.targetChit, 0);
    EXPECT_EQ(b->attack.lastHitX, 0);
    EXPECT_EQ(b->attack.lastHitY, 0);
    // Not part of the undo copy.
    EXPECT_EQ(b->chitName, names);
    EXPECT_EQ(b->command.commandRadius, radius);
  }
}

}  // namespace

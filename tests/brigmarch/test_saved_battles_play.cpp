// Play tests of the saved battles through the whole program: Save, a move,
// Load and Back; the quick set-up and Back; the button pictures as they
// flip; the line a failed load leaves on the battle screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "battleloop/battle_loop.h"
#include "module_fixture.h"
#include "platform.h"
#include "savedbattles/battle_file.h"
#include "script.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;
namespace fs = std::filesystem;

const fs::path kModule1 = "modules/module1/userstuff";

// The button pictures, one colour each, so a frame shows which is drawn.
constexpr uint32_t kSaved = 0x101080, kSaved2 = 0x1010C0, kLoaded = 0x108010, kLoaded2 = 0x10C010;

// The scenario: a player unit that can move, a computer unit far away.
constexpr int kUnitX = 100, kUnitY = 100;

bool SameBattlefield(const Grid& a, const Grid& b) {
  for (int x = 0; x < kGridWidth; ++x) {
    if (std::memcmp(a.Column(x), b.Column(x), kBattlefieldRows * 4) != 0) return false;
  }
  return true;
}

class SavedBattlesPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes("modules/menu.txt", "Alpha\n");
    WritePicture(kModule1 / "baseboard.png", 800, 566, kBaseboardColour);
    WritePicture(kModule1 / "chit2.png", 25, 25, kPlayerChitColour);
    WritePicture(kModule1 / "chit101.png", 25, 25, kComputerChitColour);
    WritePicture("gfx/saved.png", 40, 25, kSaved);
    WritePicture("gfx/saved2.png", 40, 25, kSaved2);
    WritePicture("gfx/loaded.png", 40, 25, kLoaded);
    WritePicture("gfx/loaded2.png", 40, 25, kLoaded2);
    scenario_ = std::make_unique<Battle>();
    CreateBattleGrids(*scenario_);
    BoardGrids& g = scenario_->grids;
    g.chitGrid(kUnitX, kUnitY) = 2;
    g.strengthGrid(kUnitX, kUnitY) = 5;
    g.rangeGrid(kUnitX, kUnitY) = 200;
    g.chitGrid(600, 400) = 101;
    g.strengthGrid(600, 400) = 3;
    g.rangeGrid(600, 400) = 100;
    WriteScenario(*scenario_, kModule1 / "savedata.dat");
  }

  // Into the battle of the module, the script, then Escape in the battle and
  // on the title (before the title is shown: the last frame is the battle's).
  ScriptRun Play(const std::string& script) {
    battle_ = std::make_unique<Battle>();
    return RunScriptedGame([this] { RunWargame(*battle_); },
                           "key 13\nwait 2\nkey 49\nwait 2\n" + script + "\nwait 2\nkey 27\nkey 27\n");
  }

  static uint32_t Shown(int x, int y) { return ShownFrame()[y * kScreenWidth + x]; }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> scenario_;
  std::unique_ptr<Battle> battle_;
};

const char kSave[] = "move 660 580\nclick 1\nwait 2\n";
const char kLoad[] = "move 710 580\nclick 1\nwait 2\n";
const char kQuickSetup[] = "move 710 580\nclick 2\nwait 2\n";
const char kBack[] = "move 500 580\nclick 1\nwait 2\n";
// Select the unit, then click where it is to go.
const char kMove[] = "move 112 112\nclick 1\nwait 2\nmove 180 150\nclick 1\nwait 10\n";

TEST_F(SavedBattlesPlayTest, SaveMoveLoadBack) {
  // Where the move leaves the board, for the cases that undo the load.
  ASSERT_EQ(Play(std::string(kSave) + kMove).status, 0);
  ASSERT_EQ(battle_->grids.chitGrid(kUnitX, kUnitY), 0) << "the unit did not move";
  const Grid moved = battle_->grids.chitGrid;
  EXPECT_EQ(battle_->toggles.saveButtonState, 1);
  EXPECT_EQ(Shown(650, 575), kSaved2);
  EXPECT_EQ(Shown(695, 575), kLoaded2);  // every battle starts with loaded2
  EXPECT_EQ(fs::file_size(kModule1 / "save.dat"), 17'280'668u);
  EXPECT_EQ(fs::file_size(kModule1 / "turn.dat"), 100u);

  ScriptRun run = Play(std::string(kSave) + kMove + kLoad);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(SameBattlefield(battle_->grids.chitGrid, scenario_->grids.chitGrid));
  EXPECT_EQ(battle_->toggles.loadButtonState, 0);
  EXPECT_EQ(Shown(695, 575), kLoaded);
  EXPECT_EQ(Shown(kUnitX + 12, kUnitY + 12), kPlayerChitColour);

  run = Play(std::string(kSave) + kMove + kLoad + kBack);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(SameBattlefield(battle_->grids.chitGrid, moved));
  EXPECT_EQ(Shown(695, 575), kLoaded);  // Back leaves the button pictures

  // Two saves in a row: back to the first picture.
  run = Play(std::string(kSave) + kSave);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(Shown(650, 575), kSaved);
}

TEST_F(SavedBattlesPlayTest, QuickSetupAndBack) {
  ScriptRun run = Play(kQuickSetup);
  ASSERT_EQ(run.status, 0) << run.message;
  int computerUnits = 0;
  for (int x = 0; x < kGridWidth; ++x) {
    for (int y = 0; y < kGridHeight; ++y) computerUnits += battle_->grids.chitGrid(x, y) > 100;
  }
  EXPECT_EQ(computerUnits, 12);
  EXPECT_EQ(battle_->grids.chitGrid(600, 400), 0);
  EXPECT_EQ(Shown(695, 575), kLoaded);
  EXPECT_EQ(Shown(650, 575), kSaved);
  // A right click on Load neither saves nor loads.
  EXPECT_FALSE(fs::exists(kModule1 / "save.dat"));
  EXPECT_EQ(battle_->savedBattles.fileMessage, "");

  run = Play(std::string(kQuickSetup) + kBack);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(SameBattlefield(battle_->grids.chitGrid, scenario_->grids.chitGrid));
  EXPECT_EQ(battle_->results.cpuHits, 0);
}

// With a saved battle of its own in the folder, a right click on Load still
// neither loads it nor writes over it.
TEST_F(SavedBattlesPlayTest, RightClickOnLoadLeavesTheSavedBattleAlone) {
  auto saved = std::make_unique<Battle>();
  CreateBattleGrids(*saved);
  saved->grids.chitGrid(300, 300) = 3;
  saved->turns.turnNumber = 9;
  ASSERT_TRUE(WriteBattleStateFile(*saved, (kModule1 / "save.dat").string()));
  ASSERT_TRUE(WriteTurnFile(*saved, (kModule1 / "turn.dat").string()));
  const auto saveBytes = FileBytes(kModule1 / "save.dat");
  const auto turnBytes = FileBytes(kModule1 / "turn.dat");
  const ScriptRun run = Play(kQuickSetup);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->turns.turnNumber, 0);
  EXPECT_EQ(battle_->grids.chitGrid(300, 300), 0);
  EXPECT_EQ(FileBytes(kModule1 / "save.dat"), saveBytes);
  EXPECT_EQ(FileBytes(kModule1 / "turn.dat"), turnBytes);
}

// The turn counters come from "turn.dat" and go on from there: a loaded
// turn 5 is turn 6 after the next End Turn.
TEST_F(SavedBattlesPlayTest, LoadedTurnNumberGoesOnWithEndTurn) {
  scenario_->turns.turnNumber = 5;
  ASSERT_TRUE(WriteBattleStateFile(*scenario_, (kModule1 / "save.dat").string()));
  ASSERT_TRUE(WriteTurnFile(*scenario_, (kModule1 / "turn.dat").string()));
  // End Turn, the computer's turn, then a right click closes the results.
  const ScriptRun run = Play(std::string(kLoad) + "move 765 580\nclick 1\nwait 120\nmove 400 300\nclick 2\nwait 2\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->turns.turnNumber, 6);
}

// A load with no saved battle: the battle goes on as it was, the Load
// button keeps its picture and the line says why, until the next click.
TEST_F(SavedBattlesPlayTest, FailedLoadSaysWhyUntilTheNextClick) {
  const std::string line = "expect-text " + std::to_string(kFileMessageX) + " " + std::to_string(kFileMessageY) +
                           " Battle not loaded: save.dat: missing\n";
  ScriptRun run = Play(std::string(kLoad) + line);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(Shown(695, 575), kLoaded2);
  EXPECT_TRUE(SameBattlefield(battle_->grids.chitGrid, scenario_->grids.chitGrid));

  run = Play(std::string(kLoad) + "move 400 300\nclick 1\nwait 2\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->savedBattles.fileMessage, "");
}

// The line belongs to the battle it was said in: Escape and a new battle,
// of the same module or another, start without it.
TEST_F(SavedBattlesPlayTest, FailedLoadLineStaysInItsBattle) {
  const std::string line = "expect-text " + std::to_string(kFileMessageX) + " " + std::to_string(kFileMessageY) +
                           " Battle not loaded: save.dat: missing\n";
  for (const char* nextBattle : {"key 49", "key 48"}) {
    SCOPED_TRACE(nextBattle);
    const ScriptRun run = Play(std::string(kLoad) + line + "key 27\nwait 2\nkey 13\nwait 2\n" + nextBattle +
                               "\nwait 3\nexpect-text 240 570 NoResultYet#\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->savedBattles.fileMessage, "");
    EXPECT_EQ(ReadTextAt(ShownFrame(), kFileMessageX, kFileMessageY, 10), "          ");
  }
}

}  // namespace

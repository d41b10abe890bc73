// Play tests of the player's actions in a battle through the scripted runner:
// select, move, attack through the box (target keys, cross, tick), the dice,
// the result texts, and the results pages after End Turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;
namespace fs = std::filesystem;

struct Placed {
  int x, y, chit, strength, armor, range, antiArmor;
};

// Two player units and two computer units side by side near the first. (The
// dashboard's two text lines overlap by four rows, so only texts with nothing
// drawn above or below them can be read back from a frame.)
constexpr Placed kUnits[] = {
    {100, 100, 2, 5, 0, 150, 30},  // the attacker: its anti-armour makes any hit on armour 1 sure
    {100, 300, 3, 4, 0, 150, 0},   // the unit that moves
    {200, 100, 101, 1, 1, 50, 0},  // a hit removes it
    {215, 110, 102, 2, 1, 50, 0},  // the box's Left arrow steps to it
};

class PlayerPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes("modules/menu.txt", "Alpha\n");
    const fs::path folder = "modules/module1/userstuff";
    WritePicture(folder / "baseboard.png", 800, 566, kBaseboardColour);
    WritePicture(folder / "info.png", 40, 20, 0x102030);
    auto scenario = std::make_unique<Battle>();
    CreateBattleGrids(*scenario);
    for (const Placed& u : kUnits) {
      WritePicture(folder / ("chit" + std::to_string(u.chit) + ".png"), 25, 25,
                   u.chit > 100 ? kComputerChitColour : kPlayerChitColour);
      BoardGrids& g = scenario->grids;
      g.chitGrid(u.x, u.y) = u.chit;
      g.strengthGrid(u.x, u.y) = u.strength;
      g.armorGrid(u.x, u.y) = u.armor;
      g.rangeGrid(u.x, u.y) = u.range;
      g.antiArmorGrid(u.x, u.y) = u.antiArmor;
    }
    WriteScenario(*scenario, folder / "savedata.dat");
  }

  ScriptRun Play(const std::string& script) { return RunScriptedGame([this] { RunWargame(*battle_); }, script); }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
};

constexpr char kIntoBattle[] = "key 13\nwait 2\nkey 49\nwait 3\n";
constexpr char kLeave[] = "wait 2\nkey 27\nwait 2\nkey 27\n";

TEST_F(PlayerPlayTest, SelectAndMove) {
  const ScriptRun run = Play(std::string(kIntoBattle) +
                             // Select the unit at (100, 300) and send its centre to (160, 313).
                             "move 110 310\nclick 1\nwait 2\n"
                             "move 160 313\nclick 1\nwait 3\n"
                             // A second order in the same turn is refused.
                             "move 150 310\nclick 1\nwait 2\n"
                             "move 250 313\nclick 1\nwait 3\n" +
                             kLeave);
  EXPECT_EQ(run.status, 0) << run.message;
  const BoardGrids& g = battle_->grids;
  EXPECT_EQ(g.chitGrid(100, 300), 0);
  EXPECT_EQ(g.chitGrid(147, 300), 3);
  EXPECT_EQ(g.strengthGrid(147, 300), 4);
  EXPECT_EQ(g.movedGrid(147, 300), 1);
  EXPECT_EQ(battle_->backup.chitBackupGrid(100, 300), 3);  // Back would put it home
}

TEST_F(PlayerPlayTest, AttackThroughTheBoxAndTheDice) {
  const ScriptRun run = Play(std::string(kIntoBattle) +
                             "move 110 110\nclick 1\nwait 2\n"
                             // Right click on 101: the box opens at the pointer.
                             "move 205 105\nclick 2\nwait 3\n"
                             "expect-text 225 582  BattleMod=31\n"
                             // Left arrow: the target becomes 102 (strength 5 against 2 gives +1, not +2).
                             "key 37\nwait 3\n"
                             "expect-text 225 582  BattleMod=30\n"
                             // The cross drops the attack; the release then picks what lies under it.
                             "move 215 115\nclick 1\nwait 3\n"
                             "expect-text 240 570 NoResultYet#\n"
                             // Again, on 101, with the tick: the dice roll and 101 is gone.
                             "move 110 110\nclick 1\nwait 2\n"
                             "move 205 105\nclick 2\nwait 3\n"
                             "move 215 140\nclick 1\nwait 120\n"
                             // The line below covers the rest of the texts' cells.
                             "expect-text 240 570 HITs\n" +
                             kLeave);
  EXPECT_EQ(run.status, 0) << run.message;
  const BoardGrids& g = battle_->grids;
  EXPECT_EQ(g.chitGrid(200, 100), 0);
  EXPECT_EQ(g.chitGrid(215, 110), 102);
  EXPECT_EQ(g.firedGrid(100, 100), 1);
  EXPECT_EQ(battle_->results.hitsSoFar, 1);
  EXPECT_EQ(battle_->results.lastAttackOutcome, 1);
  const auto& row = battle_->tables.resultsLog[15];
  EXPECT_EQ(row[1], 2);
  EXPECT_EQ(row[2], 101);
  EXPECT_EQ(row[4], 1);
  EXPECT_EQ(row[16], 31);
}

// After End Turn the results viewer opens on page 1; a right click closes it
// and clears the log, the player's row included.
TEST_F(PlayerPlayTest, ResultsPagesAfterEndTurn) {
  battle_->tables.resultsLog[15][16] = 5;
  const ScriptRun run = Play(std::string(kIntoBattle) +
                             "move 760 580\nclick 1\nwait 5\n"
                             "expect-text 10 570 Results 1-17 . Left-Click to view more Results, Right-Click To "
                             "Close Results\n"
                             "move 400 300\nclick 1\nwait 3\n"
                             "expect-text 10 570 Results 1-17 . Left-Click to view more Results, Right-Click To "
                             "Close Results\n"
                             "click 2\nwait 3\n" +
                             kLeave);
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->results.resultsPage, 0);
  EXPECT_EQ(battle_->tables.resultsLog[15][16], 0);
}

}  // namespace

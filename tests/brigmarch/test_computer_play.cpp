// Play test of the computer's turn through the whole program: a module with
// one player unit and one computer gun in reach, End Turn twice, the
// computer's attack on the results page, the pages, and the turn counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;

constexpr char kResultsTitle[] = "Results 1-17 . Left-Click to view more Results, Right-Click To Close Results";

class ComputerPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes("modules/menu.txt", "Alpha\nBravo\nCharlie\n");
    const std::filesystem::path module = "modules/module1/userstuff";
    WritePicture(module / "baseboard.png", 800, 566, kBaseboardColour);
    WritePicture(module / "chit2.png", 25, 25, kPlayerChitColour);
    WritePicture(module / "chit112.png", 25, 25, kComputerChitColour);
    WritePicture(module / "info.png", 40, 20, 0x102030);
    // A player squad, and 30 pixels east of it a gun that never moves: it
    // fires once in each computer turn (its radius is 100 in the second fire
    // sweep), so each turn logs exactly one row whatever the dice.
    auto scenario = std::make_unique<Battle>();
    CreateBattleGrids(*scenario);
    BoardGrids& g = scenario->grids;
    g.chitGrid(100, 100) = 2;
    g.strengthGrid(100, 100) = 3;
    g.rangeGrid(100, 100) = 60;
    g.chitGrid(130, 100) = 112;
    g.strengthGrid(130, 100) = 5;
    g.antiArmorGrid(130, 100) = 2;
    g.rangeGrid(130, 100) = 40;
    WriteScenario(*scenario, module / "savedata.dat");
  }

  ScriptRun Play(const std::string& script) { return RunScriptedGame([this] { RunWargame(*battle_); }, script); }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
};

TEST_F(ComputerPlayTest, TwoTurnsAgainstTheComputer) {
  const std::string endTurn = "move 760 580\nclick 1\nwait 150\n";
  const std::string resultsPage = std::string("expect-text 10 570 ") + kResultsTitle + "\n" +
                                  // The gun's row: its values, then the squad's, before the hit.
                                  "expect-text 40 15 Str=5 Arm=0 AP=2 Shk-0\n";
  const std::string script = "key 13\nwait 2\nkey 49\nwait 3\n" + endTurn + resultsPage +
                             "expect-text 320 15 Str=3 Arm=0 AP=0 Shk-0 TEM=0\n"
                             // Pages 2 to 4 are empty: the left click comes back to page 1.
                             "click 1\nwait 3\n" +
                             resultsPage +
                             // The right click closes the viewer; the report counts the turn.
                             "click 2\nwait 3\nmove 100 580\nwait 3\nexpect-text 10 290 Turn = 1\n" + endTurn +
                             resultsPage + "click 2\nwait 3\nmove 100 580\nwait 3\nexpect-text 10 290 Turn = 2\n" +
                             "key 27\nwait 2\nkey 27\n";
  const uint64_t framesBefore = FlipCount();
  const ScriptRun run = Play(script);
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_GT(FlipCount() - framesBefore, 2u * 84);
  const Battle& b = *battle_;
  EXPECT_EQ(b.turns.turnNumber, 2);
  EXPECT_EQ(b.results.resultsPage, 0);
  EXPECT_EQ(b.toggles.endTurnButtonState, 0);
  // The gun stands where it was, ready for the next turn; the log is clear.
  EXPECT_EQ(b.grids.chitGrid(130, 100), 112);
  EXPECT_EQ(b.grids.firedGrid(130, 100), 0);
  EXPECT_EQ(b.tables.resultsLog[0][1], 0);
  // Back undoes the second computer turn only, so its copy is the battle
  // after the first.
  EXPECT_EQ(b.turns.undoTurnFlag, 1);
}

}  // namespace

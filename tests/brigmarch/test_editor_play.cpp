// The scenario editor played headless: its clicks and keys, and a whole
// visit that paints, places, names and deletes and is then saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "editor/editor.h"
#include "module_fixture.h"
#include "platform.h"
#include "savedbattles/battle_file.h"
#include "savedbattles/saved_battles.h"
#include "script.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;

std::string Move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
// Held for a frame or two, as a player's click is; the pointer rests a tick
// after the release, where the game reads it.
std::string Click(int x, int y) { return Move(x, y) + "press 1\nwait 2\nrelease 1\nwait 1\n"; }
// Pressed at one point, released at another.
std::string Drag(int x1, int y1, int x2, int y2) {
  return Move(x1, y1) + "press 1\nwait 2\n" + Move(x2, y2) + "wait 1\nrelease 1\nwait 1\n";
}
std::string Key(int key) { return "key " + std::to_string(key) + "\nwait 2\n"; }

// Palette: page buttons, and item i of the shown page at x 318 + 26i.
const std::string kTerrainPage = Click(247, 583);
const std::string kPlayerPage = Click(277, 583);
const std::string kComputerPage = Click(307, 583);
std::string Item(int i) { return Click(318 + 26 * i, 583); }
// The unit dials: strength ones +1, armor ones +1, OK; the command dials'
// bonus ones +1 and Cancel at the same places.
const std::string kStrengthUp = Click(180, 170);
const std::string kArmorUp = Click(180, 340);
const std::string kOk = Click(550, 525);
const std::string kCancel = Click(420, 525);

constexpr int kKeyE = 69, kKeyC = 67;
const std::string kHint = "expect-text 10 570 LEFT/RIGHT keys to select\nexpect-text 10 585 SPACE deletes\n";

class EditorPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBattleGrids(*battle_);
    battle_->screens.selectedModule = 1;
    battle_->command.commandRangeBonus = 45;
    battle_->command.commandRadius = 123;
  }

  // What the battle loop does on E, after a stretch of battle frames in which
  // the script's first keys are pressed and not tested; the middle button
  // ends that stretch.
  ScriptRun Play(const std::string& script) {
    return RunScriptedGame(
        [this] {
          while (MouseButtonDown(3) == 0) FlipBuffers(-1);
          RunScenarioEditor(*battle_);
          battle_->selection.selectedChit = 0;
          EditCommandValues(*battle_);
          battle_->selection.selectedChit = 0;
          escapePending_ = CountKeyPresses(kKeyEscape);
        },
        script);
  }
  static std::string EnterEditor(const std::string& keysInBattle = "") {
    return (keysInBattle.empty() ? "" : "key " + keysInBattle + "\n") + "wait 1\npress 3\nwait 1\nrelease 3\nwait 1\n";
  }
  // E, then Cancel on the command dials that follow.
  static std::string Leave() { return Key(kKeyE) + kCancel; }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
  int escapePending_ = -1;
};

// A visit that paints, places units with their dials, names one chit type,
// deletes a unit and leaves; the battle's Save then stores it all.
TEST_F(EditorPlayTest, EditAVisitAndSaveIt) {
  BoardGrids& g = battle_->grids;
  // A unit the battle left selected: the editor starts with no selection.
  g.chitGrid(750, 500) = 101;
  g.strengthGrid(750, 500) = 6;
  battle_->selection.selectedX = 750;
  battle_->selection.selectedY = 500;
  battle_->selection.selectedChit = 101;
  std::filesystem::create_directories("modules/module1/userstuff");

  const std::string script =
      // Space and C pressed in the battle do not act in the editor.
      EnterEditor("32 67") + kHint +
      // A wall: a second click on its start point waits for another.
      kTerrainPage + Item(7) + Click(100, 100) + Click(100, 100) + Click(200, 150) +
      // Marker 203; a press released outside the marker area places nothing.
      Item(3) + Click(300, 300) + Drag(300, 320, 10, 10) +
      // A blocker line dropped when the pointer passes over the dashboard.
      Item(9) + Click(100, 400) + Move(400, 580) + "wait 1\n" + Move(300, 400) + "wait 1\n" +
      // The stamp, then part of it erased.
      Item(8) + Click(600, 100) + Move(600, 102) + "press 2\nwait 2\nrelease 2\n" +
      // Chit 4 twice, then chit 102.
      kPlayerPage + Item(4) + Click(400, 200) + kStrengthUp + kStrengthUp + kArmorUp + kOk + Click(600, 400) +
      kStrengthUp + kOk + kComputerPage + Item(2) + Click(700, 300) + kStrengthUp + kStrengthUp + kStrengthUp + kOk +
      // Now the palette holds 102: a board click opens nothing.
      Click(650, 450) +
      // Backwards from the anchor the battle left: 102, then the second 4.
      // (The values line at y 582 overlaps the name's lowest rows, so only
      // letters clear of it are read.)
      Key(kKeyRight) + "expect-text 43 570 nemy\n" + Key(kKeyRight) + Key(kKeySpace) + kHint +
      // Forwards from 0, 0: the first 4, named.
      Key(kKeyLeft) + Key(kKeyEnter) + Key(72) + Key(69) + Key(65) + Key(86) + Key(89) + Key(32) + Key(84) + Key(65) +
      Key(78) + Key(75) + "key 50\nwait 2\n" +
      "expect-text 216 570 2\n" +
      // Escape does nothing here; C opens the command dials (bonus 036).
      Key(kKeyEscape) + Key(kKeyC) + kStrengthUp + kOk + Leave();
  const ScriptRun run = Play(script);
  ASSERT_EQ(run.status, 0) << run.message;

  const Grid& t = g.terrainGrid;
  // The wall from (100, 100) to (200, 150): each point stamped one column right.
  EXPECT_EQ(t(101, 100), 301);
  EXPECT_EQ(t(102, 101), 301);
  EXPECT_EQ(t(151, 125), 301);
  EXPECT_EQ(t(202, 151), 301);
  EXPECT_EQ(t(203, 150), 0);
  EXPECT_EQ(t(300, 300), 203);
  EXPECT_EQ(t(300, 320), 0);
  EXPECT_EQ(t(10, 10), 0);
  for (int x = 95; x < 310; ++x) EXPECT_EQ(t(x, 400), 0) << x;  // no blocker line
  EXPECT_EQ(t(600, 100), 401);
  EXPECT_EQ(t(603, 101), 401);
  EXPECT_EQ(t(603, 102), 401);
  EXPECT_EQ(t(600, 102), 0);  // erased from here down
  EXPECT_EQ(t(603, 103), 0);
  EXPECT_EQ(t(603, 106), 0);

  EXPECT_EQ(g.chitGrid(400, 200), 4);
  EXPECT_EQ(g.strengthGrid(400, 200), 2);
  EXPECT_EQ(g.armorGrid(400, 200), 1);
  EXPECT_EQ(g.chitGrid(600, 400), 0);  // deleted
  EXPECT_EQ(g.strengthGrid(600, 400), 0);
  EXPECT_EQ(g.chitGrid(700, 300), 102);
  EXPECT_EQ(g.strengthGrid(700, 300), 3);
  EXPECT_EQ(g.chitGrid(650, 450), 0);
  EXPECT_EQ(g.chitGrid(750, 500), 101);  // neither Space deleted it
  EXPECT_EQ(battle_->editor.editorSelection, 102);
  EXPECT_EQ(battle_->chitName[ChitSlot(4)], u"heavy tank2Strength = ");
  EXPECT_EQ(battle_->chitName[ChitSlot(5)], StartChitNames()[ChitSlot(5)]);
  // Set with C and OK, kept by Cancel on the dials that follow the editor.
  EXPECT_EQ(battle_->command.commandRangeBonus, 36);
  EXPECT_EQ(battle_->command.commandRadius, 100);
  EXPECT_EQ(escapePending_, 0);

  SaveBattle(*battle_);
  ASSERT_EQ(battle_->savedBattles.fileMessage, "");
  Battle readBack;
  std::string problem;
  ASSERT_TRUE(ReadBattleStateFile(readBack, ".\\modules\\module1\\userstuff\\save.dat", &problem)) << problem;
  const auto saved = GridsInFileOrder(readBack.grids);
  const auto edited = GridsInFileOrder(battle_->grids);
  for (int k = 0; k < kBoardGridCount; ++k) EXPECT_TRUE(saved[k]->cells == edited[k]->cells) << "grid " << k;
  EXPECT_EQ(readBack.command.commandRangeBonus, 36);
  EXPECT_EQ(readBack.command.commandRadius, 100);
  EXPECT_EQ(readBack.chitName, battle_->chitName);
}

// The editor's clicks and keys one at a time. A patch of barrier code 361
// at x and y 300..319 shows what the erasers take away.
TEST_F(EditorPlayTest, ToolsAndClicks) {
  struct Cell {
    int x, y, value;
  };
  const std::string holdRight = Move(300, 300) + "press 2\nwait 2\nrelease 2\nwait 1\n";
  const struct {
    const char* name;
    std::string script;  // after entry; E and the dials' Cancel follow
    std::vector<Cell> terrain;
    std::vector<Cell> chits;
    int wallState;  // -1: not looked at
    int selectionAfter;
  } cases[] = {
      {"marker 203 at the release point", kTerrainPage + Item(3) + Click(100, 100),
       {{100, 100, 203}, {101, 100, 0}, {100, 101, 0}}, {}, -1, 3},
      {"marker presses on the area's border do nothing", kTerrainPage + Item(3) + Click(20, 100) + Click(100, 544),
       {{20, 100, 0}, {100, 544, 0}}, {}, -1, 3},
      {"a line end released outside the area leaves the line waiting",
       kTerrainPage + Item(7) + Click(100, 100) + Drag(200, 150, 200, 562), {{101, 100, 0}, {201, 150, 0}}, {}, 1, 7},
      {"the line tools write their codes",
       kTerrainPage + Item(6) + Click(100, 100) + Click(120, 100) + Item(9) + Click(100, 200) + Click(120, 200),
       {{101, 100, 361}, {122, 101, 361}, {101, 200, 401}, {122, 201, 401}, {123, 200, 0}}, {}, -1, 9},
      {"chit 7 on page 2 makes the wall tool active on page 1",
       kPlayerPage + Item(7) + kTerrainPage + Click(100, 100) + Click(120, 100), {{101, 100, 301}}, {}, 0, 7},
      {"item 12 on page 1 is no tool",
       kPlayerPage + Item(12) + kTerrainPage + Click(100, 100) + Click(120, 100) + holdRight,
       {{101, 100, 0}, {100, 100, 0}, {300, 300, 361}}, {}, 0, 12},
      {"the strip right of item 9 picks nothing", kTerrainPage + Item(3) + Click(600, 583) + Click(700, 583), {}, {}, -1,
       3},
      {"tool 6 erases the block to the right", kTerrainPage + Item(6) + holdRight,
       {{300, 300, 0}, {304, 303, 0}, {300, 301, 361}, {305, 300, 361}, {301, 304, 361}}, {}, -1, 6},
      {"tool 7 erases the block below", kTerrainPage + Item(7) + holdRight,
       {{300, 300, 0}, {303, 304, 0}, {301, 300, 361}, {300, 305, 361}, {304, 301, 361}}, {}, -1, 7},
      {"tool 8 erases the block below", kTerrainPage + Item(8) + holdRight,
       {{300, 300, 0}, {303, 304, 0}, {301, 300, 361}, {304, 301, 361}}, {}, -1, 8},
      {"tool 9 erases the block to the right", kTerrainPage + Item(9) + holdRight,
       {{300, 300, 0}, {304, 303, 0}, {300, 301, 361}, {301, 304, 361}}, {}, -1, 9},
      {"tool 8 stamps blockers below", kTerrainPage + Item(8) + Click(100, 100),
       {{100, 100, 401}, {103, 104, 401}, {101, 100, 0}, {100, 105, 0}}, {}, -1, 8},
      {"a unit released outside the placement area is not placed", kPlayerPage + Item(2) + Drag(400, 200, 400, 545),
       {}, {{400, 200, 0}, {400, 545, 0}}, -1, 2},
      {"a unit released at the area's last pixel is placed", kPlayerPage + Item(2) + Click(773, 538) + kStrengthUp + kOk,
       {}, {{773, 538, 2}}, -1, 2},
      {"Space with no unit selected deletes nothing", Key(kKeySpace), {}, {{750, 500, 101}}, -1, 1},
      {"Escape does nothing, the exit button leaves", Key(kKeyEscape) + Click(760, 580), {}, {{750, 500, 101}}, -1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle_ = std::make_unique<Battle>();
    SetUp();
    BoardGrids& g = battle_->grids;
    for (int x = 300; x < 320; ++x) {
      for (int y = 300; y < 320; ++y) g.terrainGrid(x, y) = 361;
    }
    // The unit the battle left selected, at the anchor the editor keeps.
    g.chitGrid(750, 500) = 101;
    battle_->selection = SelectionState{750, 500, 101};
    const bool leftByExit = std::string(c.name).find("exit button") != std::string::npos;
    const ScriptRun run = Play(EnterEditor() + c.script + (leftByExit ? kCancel : Leave()));
    ASSERT_EQ(run.status, 0) << run.message;
    for (const Cell& t : c.terrain) EXPECT_EQ(g.terrainGrid(t.x, t.y), t.value) << t.x << ", " << t.y;
    for (const Cell& u : c.chits) EXPECT_EQ(g.chitGrid(u.x, u.y), u.value) << u.x << ", " << u.y;
    if (c.wallState >= 0) {
      EXPECT_EQ(battle_->editor.wallLineTool.state, c.wallState);
    }
    EXPECT_EQ(battle_->editor.editorSelection, c.selectionAfter);
    EXPECT_EQ(escapePending_, 0);
  }
}

// The whole program: a module's battle, E, an edit, the command dials, Save,
// and Escape twice; the saved battle holds the edit.
TEST(EditorInTheProgram, EditFromTheBattleAndSave) {
  TempWorkingFolder folder;
  MakeModuleFolder("modules/module1/userstuff", 0x102030);
  auto battle = std::make_unique<Battle>();
  const std::string script = "key 13\nwait 2\nkey 49\nwait 2\n" + Key(kKeyE) + kHint + kTerrainPage + Item(7) +
                             Click(100, 100) + Click(200, 100) + kPlayerPage + Item(1) + Click(300, 200) +
                             kStrengthUp + kStrengthUp + kStrengthUp + kOk + Key(kKeyE) +
                             "expect-text 300 85 Press Cancel to keep Current Values\n" + kOk +
                             Click(665, 582) + "key 27\nwait 2\nkey 27\n";
  const ScriptRun run = RunScriptedGame([&] { RunWargame(*battle); }, script);
  ASSERT_EQ(run.status, 0) << run.message;

  Battle saved;
  std::string problem;
  ASSERT_TRUE(ReadBattleStateFile(saved, ".\\modules\\module1\\userstuff\\save.dat", &problem)) << problem;
  const BoardGrids& g = saved.grids;
  EXPECT_EQ(g.terrainGrid(101, 100), 301);
  EXPECT_EQ(g.terrainGrid(202, 101), 301);
  EXPECT_EQ(g.terrainGrid(250, 250), 400);  // the scenario's own blocker
  EXPECT_EQ(g.chitGrid(300, 200), 1);
  EXPECT_EQ(g.strengthGrid(300, 200), 3);
  EXPECT_EQ(g.chitGrid(kComputerX, kComputerY), 101);
  // The dials after the editor were left by OK: the defaults, not 123 / 45.
  EXPECT_EQ(saved.command.commandRadius, 100);
  EXPECT_EQ(saved.command.commandRangeBonus, 35);
}

}  // namespace

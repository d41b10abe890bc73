// Play tests of the battle loop on a small board: the key table, the
// buttons and mouse actions, selecting and cycling, the result texts, dice
// faces and unit dots, the battle report and the saved-battle message.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "battleloop/battle_loop.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;

// Colours of the test's own pictures, so a frame shows which one was drawn.
constexpr uint32_t GreenFace(int v) { return 0x00C000u + static_cast<uint32_t>(v); }
constexpr uint32_t RedFace(int v) { return 0xC00000u + static_cast<uint32_t>(v); }
constexpr uint32_t kDotColour[4] = {0x10A010, 0x808080, 0x1010F0, 0xE01010};  // ready, moved, fired, both
constexpr uint32_t kXbonesColour = 0x777700;
constexpr uint32_t ChitColour(int chit) { return 0x200000u + static_cast<uint32_t>(chit) * 0x10u; }

// The board: two player units and two computer units, one of them anchored
// below row 540 where the backward scans never reach.
struct Unit {
  int x, y, chit;
};
constexpr Unit kA{100, 100, 2};
constexpr Unit kB{200, 50, 3};
constexpr Unit kC{150, 100, 101};
constexpr Unit kD{300, 545, 102};

class BattleLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const char* kFaces[6] = {"one", "two", "three", "four", "five", "six"};
    for (int v = 1; v <= 6; ++v) {
      WritePicture(std::string("gfx/") + kFaces[v - 1] + ".png", 20, 20, GreenFace(v));
      WritePicture(std::string("gfx/red") + kFaces[v - 1] + ".png", 20, 20, RedFace(v));
    }
    const char* dots[4] = {"indy0", "indy", "indy2", "indy3"};
    for (int k = 0; k < 4; ++k) WritePicture(std::string("gfx/") + dots[k] + ".png", 4, 4, kDotColour[k]);
    WritePicture("gfx/xbones.png", 10, 10, kXbonesColour);
    for (int chit : {2, 3, 5, 101, 105}) {
      WritePicture("chits/chit" + std::to_string(chit) + ".png", 25, 25, ChitColour(chit));
    }
    std::filesystem::create_directories("modules/module1/userstuff");

    CreateBattleGrids(*battle_);
    battle_->screens.selectedModule = 1;
    battle_->toggles.loadButtonState = 1;  // as the battle reset leaves it
    for (const Unit& u : {kA, kB, kC, kD}) Place(u, 3, 0, 0, 100);
  }

  void Place(const Unit& u, int strength, int armor, int antiArmor, int range) {
    BoardGrids& g = battle_->grids;
    g.chitGrid(u.x, u.y) = u.chit;
    g.strengthGrid(u.x, u.y) = strength;
    g.armorGrid(u.x, u.y) = armor;
    g.antiArmorGrid(u.x, u.y) = antiArmor;
    g.rangeGrid(u.x, u.y) = range;
  }

  void Select(const Unit& u) {
    battle_->selection.selectedX = u.x;
    battle_->selection.selectedY = u.y;
    battle_->selection.selectedChit = u.chit;
  }

  // The pictures are loaded inside the run: selecting the headless backend
  // forgets every picture loaded before.
  void LoadPictures() {
    ProgramPictures& p = battle_->pictures;
    static const char* kFaces[6] = {"one", "two", "three", "four", "five", "six"};
    for (int v = 1; v <= 6; ++v) {
      p.dieImage[kGreenDieFace + v - 1] = LoadImageFile(std::string("gfx/") + kFaces[v - 1] + ".png", -1);
      p.dieImage[kRedDieFace + v - 1] = LoadImageFile(std::string("gfx/red") + kFaces[v - 1] + ".png", -1);
    }
    p.dotImage[kDotReady] = LoadImageFile("gfx/indy0.png", -1);
    p.dotImage[kDotMoved] = LoadImageFile("gfx/indy.png", -1);
    p.dotImage[kDotFired] = LoadImageFile("gfx/indy2.png", -1);
    p.dotImage[kDotMovedFired] = LoadImageFile("gfx/indy3.png", -1);
    p.xbonesImage = LoadImageFile("gfx/xbones.png", -1);
    for (int chit : {2, 3, 5, 101, 105}) {
      battle_->modulePictures.chitImage[ChitSlot(chit)] =
          LoadImageFile("chits/chit" + std::to_string(chit) + ".png", -1);
    }
  }

  ScriptRun Play(const std::string& script) {
    return RunScriptedGame(
        [this] {
          OpenGraphics(800, 600, 32, 60, 0);
          LoadPictures();
          BattleScreen(*battle_);
        },
        script);
  }

  static uint32_t Shown(int x, int y) { return ShownFrame()[y * kScreenWidth + x]; }
  static bool IsDot(uint32_t colour) {
    for (uint32_t dot : kDotColour)
      if (colour == dot) return true;
    return false;
  }
  static std::string TextAt(int x, int y, size_t n) { return ReadTextAt(ShownFrame(), x, y, static_cast<int>(n)); }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
};

// ---------------------------------------------------------------- keys

TEST_F(BattleLoopTest, ToggleKeysActOncePerFrameWhateverTheirPresses) {
  const struct {
    const char* keys;
    int startAnimated;
    int enemyLos, commandRange, dots, animated;
  } cases[] = {
      {"key 84 84", 0, 1, 0, 0, 0},            // T pressed twice before a frame: one toggle
      {"key 84\nwait 1\nkey 84", 0, 0, 0, 0, 0},  // once in each of two frames: back off
      {"key 82", 0, 0, 1, 0, 0},
      {"key 85 85 85", 0, 0, 0, 1, 0},
      {"key 89", 0, 0, 0, 0, 1},
      {"key 78", 1, 0, 0, 0, 0},
      {"key 89 78", 0, 0, 0, 0, 0},  // Y and N in one frame: N is tested last
      {"key 78 89", 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    battle_->toggles = ToggleState{};
    battle_->screens.animatedMovement = c.startAnimated;
    const ScriptRun run = Play(std::string(c.keys) + "\nwait 1\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->toggles.enemyLosShown, c.enemyLos);
    EXPECT_EQ(battle_->toggles.commandRangeShown, c.commandRange);
    EXPECT_EQ(battle_->toggles.moveFireDotsShown, c.dots);
    EXPECT_EQ(battle_->screens.animatedMovement, c.animated);
  }
}

// 'E' runs the editor, then the command dials (left here by 'E' and Enter),
// and leaves nothing selected; the arrows then scan on from the cell the
// selection last held.
TEST_F(BattleLoopTest, EditorKeyClearsTheSelectionButNotItsCell) {
  Select(kA);
  battle_->editor.losLineTool = {1, 2, 3, 4, 2};
  battle_->editor.barrierLineTool = {5, 6, 7, 8, 1};
  const ScriptRun run = Play("key 69\nwait 2\nkey 69\nwait 2\nkey 13\nwait 2\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->selection.selectedChit, 0);
  EXPECT_EQ(battle_->editor.losLineTool.state, 0);
  EXPECT_EQ(battle_->editor.losLineTool.startX, 0);
  EXPECT_EQ(battle_->editor.barrierLineTool.endY, 0);

  Select(kA);
  const ScriptRun cycled = Play("key 69\nwait 2\nkey 69\nwait 2\nkey 13\nwait 2\nkey 37\nwait 2\nkey 27\n");
  ASSERT_EQ(cycled.status, 0) << cycled.message;
  EXPECT_EQ(battle_->selection.selectedChit, kB.chit);
}

// The results viewer holds the frame: an Escape pressed meanwhile ends the
// battle once a right click has closed it.
TEST_F(BattleLoopTest, EscapeDuringTheResultsViewerEndsTheBattleAfterIt) {
  battle_->results.resultsPage = 1;
  const ScriptRun run = Play("wait 2\nkey 27\nwait 2\nmove 400 300\nclick 2\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->results.resultsPage, 0);
}

// The arrow keys cycle one side's units from the selection; a scan that
// finds nothing keeps the selection, and the command bonus stays. Enter,
// the middle button and the wheel select the next unit of either side.
TEST_F(BattleLoopTest, ArrowKeysEnterMiddleButtonAndWheelMoveTheSelection) {
  const Unit kNone{0, 0, 0};
  const struct {
    const char* name;
    Unit start;
    const char* input;
    Unit expected;
    bool arrow;  // the arrows leave the command bonus alone
  } cases[] = {
      {"LEFT from nothing", kNone, "key 37", kA, true},
      {"LEFT", kA, "key 37", kB, true},
      {"LEFT on the last player unit", kB, "key 37", kB, true},
      {"LEFT from a computer unit", kC, "key 37", kB, true},
      {"UP from a player unit", kA, "key 38", kC, true},
      {"UP on the last computer unit", kD, "key 38", kD, true},
      {"RIGHT", kB, "key 39", kA, true},
      {"RIGHT on the first player unit", kA, "key 39", kA, true},
      {"DOWN from below row 540", kD, "key 40", kD, true},
      {"DOWN from a player unit", kB, "key 40", kC, true},
      {"LEFT twice in one frame", kNone, "key 37 37", kA, true},
      {"Enter", kA, "key 13", kC, false},
      {"Enter on the last unit", kD, "key 13", kNone, false},
      {"middle button", kC, "move 700 580\nclick 3", kB, false},
      {"wheel", kNone, "wheel 3", kA, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle_->selection = SelectionState{};
    Select(c.start);
    battle_->selection.hqBonus = 35;
    const ScriptRun run = Play(std::string(c.input) + "\nwait 2\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->selection.selectedChit, c.expected.chit);
    if (c.expected.chit != 0) {
      EXPECT_EQ(battle_->selection.selectedX, c.expected.x);
      EXPECT_EQ(battle_->selection.selectedY, c.expected.y);
    }
    if (c.arrow) {
      EXPECT_EQ(battle_->selection.hqBonus, 35);
    }
  }
}

// ---------------------------------------------------------------- buttons and mouse

// End Turn counts the turn itself; a pointer on any of its bounds misses,
// and a held button acts once, at the release. The results viewer that
// End Turn opens is closed by the right click that ends every case.
TEST_F(BattleLoopTest, EndTurnButtonBoundsAndHeldButton) {
  const struct {
    const char* input;
    int turns;
  } cases[] = {
      {"move 740 580\nclick 1", 1},
      {"move 736 571\nclick 1", 1},
      {"move 794 594\nclick 1", 1},
      {"move 735 580\nclick 1", 0},
      {"move 795 580\nclick 1", 0},
      {"move 740 570\nclick 1", 0},
      {"move 740 595\nclick 1", 0},
      {"move 740 580\nclick 2", 0},  // the right button does nothing there
      {"move 740 580\npress 1\nwait 5\nrelease 1", 1},
      {"move 700 300\npress 1\nwait 2\nmove 740 580\nwait 2\nrelease 1", 0},  // pressed elsewhere
  };
  // No computer units: the computer's turn passes at once.
  battle_->grids.chitGrid(kC.x, kC.y) = 0;
  battle_->grids.chitGrid(kD.x, kD.y) = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    battle_->turns = TurnState{};
    battle_->selection = SelectionState{};
    battle_->selection.selectedTemValid = 1;
    const ScriptRun run = Play(std::string(c.input) + "\nwait 2\nmove 400 400\nclick 2\nwait 2\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->turns.turnNumber, c.turns);
    EXPECT_EQ(battle_->results.resultsPage, 0);
  }
}

// Holding the button on Save shows no new frame; the save runs once, at
// the release.
TEST_F(BattleLoopTest, HeldButtonKeepsTheLastFrameUntilItsRelease) {
  const ScriptRun run = Play("wait 3\nmove 650 580\npress 1\nwait 30\nrelease 1\nwait 2\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_LT(FlipCount(), 10u);
  EXPECT_EQ(battle_->toggles.saveButtonState, 1);
}

// A right click on Load runs only the quick set-up (which puts the dice
// back), a left click only loads (which fails here: no saved battle, and
// says so).
TEST_F(BattleLoopTest, RightClickOnLoadRunsOnlyTheQuickSetup) {
  const struct {
    const char* click;
    bool setUp;
    bool loadFailed;
  } cases[] = {
      {"click 2", true, false},
      {"click 1", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.click);
    battle_->dice = {2, 2, 5, 5};
    battle_->savedBattles.fileMessage.clear();
    const ScriptRun run = Play(std::string("move 700 580\n") + c.click + "\nwait 2\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->dice.greenDie1 == 1 && battle_->dice.greenDie2 == 6, c.setUp);
    EXPECT_EQ(!battle_->savedBattles.fileMessage.empty(), c.loadFailed);
  }
}

// The attack click waits for the right button's release and takes its
// target under the pointer there. The attacker has fired already, so the
// attack stops before its confirmation box and drops the selection.
TEST_F(BattleLoopTest, AttackTakesItsTargetWhereTheRightButtonIsLetGo) {
  Select(kA);
  battle_->grids.firedGrid(kA.x, kA.y) = 1;
  const ScriptRun run = Play("move 120 125\npress 2\nwait 2\nmove 160 110\nwait 2\nrelease 2\nwait 2\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->attack.targetChit, kC.chit);
  EXPECT_EQ(battle_->attack.targetX, kC.x);
  EXPECT_EQ(battle_->attack.targetY, kC.y);
  EXPECT_EQ(battle_->selection.selectedChit, 0);
}

// A left click selects the unit under the pointer, or nothing on empty
// ground; with the move cursor armed it moves the selection to the point
// of release instead.
TEST_F(BattleLoopTest, LeftClickSelectsDeselectsOrMoves) {
  const Unit kNone{0, 0, 0};
  const struct {
    const char* name;
    Unit start;
    const char* input;
    Unit selected;
  } cases[] = {
      {"select", kNone, "move 112 112\nclick 1", kA},
      {"select over another selection", kD, "move 160 110\nclick 1", kC},
      {"empty ground far away", kB, "move 600 450\nclick 1", kNone},
      {"dashboard outside the buttons", kB, "move 400 580\nclick 1", kB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle_->selection = SelectionState{};
    Select(c.start);
    const ScriptRun run = Play(std::string(c.input) + "\nwait 2\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->selection.selectedChit, c.selected.chit);
    if (c.selected.chit != 0) {
      EXPECT_EQ(battle_->selection.selectedX, c.selected.x);
    }
  }

  // Armed (the pointer inside A's range square): the unit goes where the
  // button was let go, its centre on that point.
  battle_->selection = SelectionState{};
  Select(kA);
  const ScriptRun run = Play("move 130 130\npress 1\nwait 2\nmove 140 150\nwait 2\nrelease 1\nwait 2\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->grids.chitGrid(kA.x, kA.y), 0);
  EXPECT_EQ(battle_->grids.chitGrid(127, 137), kA.chit);
  EXPECT_EQ(battle_->selection.selectedChit, 0);
}

// Why a Save or Load failed stays on screen, readable over the battlefield,
// until the next click on the battlefield or a button.
TEST_F(BattleLoopTest, FileMessageShowsUntilTheNextClick) {
  battle_->savedBattles.fileMessage = "The battle could not be saved: disk full";
  const ScriptRun run = Play(
      "wait 2\nexpect-text 8 546 The battle could not be saved: disk full\n"
      "key 84\nwait 2\nexpect-text 8 546 The battle could not be saved: disk full\n"
      "move 600 450\nclick 1\nwait 2\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(battle_->savedBattles.fileMessage.empty());
  EXPECT_EQ(TextAt(8, 546, 10), "          ");

  // Any click clears it, whatever it does and wherever it is; a click that
  // fails again puts the new reason up.
  const struct {
    const char* name;
    const char* input;
  } clicks[] = {
      {"right click on empty ground", "move 600 450\nclick 2"},
      {"middle button", "move 600 450\nclick 3"},
      {"left click on the dashboard beside the buttons", "move 400 580\nclick 1"},
      {"right click on the dashboard", "move 400 580\nclick 2"},
  };
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.name);
    battle_->savedBattles.fileMessage = "The battle could not be saved: disk full";
    const ScriptRun clicked = Play(std::string("wait 2\n") + c.input + "\nwait 2\nkey 27\n");
    ASSERT_EQ(clicked.status, 0) << clicked.message;
    EXPECT_TRUE(battle_->savedBattles.fileMessage.empty());
    EXPECT_EQ(TextAt(8, 546, 10), "          ");
  }

  // A message longer than the screen is cut and says so.
  battle_->savedBattles.fileMessage = std::string(200, 'm');
  const ScriptRun longRun = Play("wait 2\nexpect-text 8 546 " + std::string(95, 'm') + "...\nkey 27\n");
  EXPECT_EQ(longRun.status, 0) << longRun.message;
}

// ---------------------------------------------------------------- result texts, dice, dots

TEST_F(BattleLoopTest, ResultTextsFollowTheCounters) {
  const struct {
    int cpuHits, attackResult, losWasBad, hitsSoFar, lastAttackMissed;
    const char* line1;
    const char* line2;
  } cases[] = {
      {0, 0, 0, 0, 0, "NoResultYet#", ""},
      {2, 1, 0, 1, 0, "CPU HITs=2", ""},
      {0, 1, 0, 1, 0, "HITs SoFar=1", "....HIT....."},
      {0, 2, 0, 0, 1, "HITs SoFar=0", "....MISS...."},
      {0, 2, 0, 3, 0, "HITs SoFar=3", ""},
      {0, 2, 1, 3, 0, "", ""},
      {0, 0, 1, 0, 0, "LOS Was Bad#", ""},
      {0, 0, 1, 2, 0, "LOS Was Bad#", ""},
      {0, 0, 0, 1, 0, "HITs SoFar=1", "....HIT....."},
      {0, 0, 0, 1, 1, "HITs SoFar=1", "....MISS...."},
      {-1, 0, 0, 0, 0, "", ""},  // a state outside the table draws nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cpuHits << " " << c.attackResult << " " << c.losWasBad << " "
                                    << c.hitsSoFar << " " << c.lastAttackMissed);
    battle_->selection = SelectionState{};
    Select(kA);  // with nothing selected the frame clears attackResult
    battle_->results = ResultState{};
    battle_->results.cpuHits = c.cpuHits;
    battle_->results.attackResult = c.attackResult;
    battle_->results.losWasBad = c.losWasBad;
    battle_->results.hitsSoFar = c.hitsSoFar;
    battle_->results.lastAttackMissed = c.lastAttackMissed;
    const ScriptRun run = Play("wait 1\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    // The two lines overlap by four rows: compare the strip with the two
    // texts drawn on black.
    std::vector<uint32_t> shown(ShownFrame(), ShownFrame() + kScreenWidth * kScreenHeight);
    ClearScreen();
    DrawScreenString(c.line1, 240, 570);
    DrawScreenString(c.line2, 240, 582);
    int differing = 0;
    for (int y = 570; y < 598; ++y)
      for (int x = 240; x < 340; ++x) differing += shown[y * kScreenWidth + x] != Framebuffer()[y * kScreenWidth + x];
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(BattleLoopTest, WithNothingSelectedTheFrameClearsTheAttackResult) {
  battle_->results.attackResult = 1;
  const ScriptRun run = Play("wait 1\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->results.attackResult, 0);
  EXPECT_EQ(TextAt(240, 570, 12), "NoResultYet#");
}

TEST_F(BattleLoopTest, DiceFacesShowTheirValues) {
  const struct {
    int g1, g2, r1, r2;
  } cases[] = {{1, 6, 4, 3}, {2, 5, 1, 6}, {0, 7, 3, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.g1 << c.g2 << c.r1 << c.r2);
    battle_->dice = {c.g1, c.g2, c.r1, c.r2};
    const ScriptRun run = Play("wait 1\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    auto green = [](int v) { return v >= 1 && v <= 6 ? GreenFace(v) : 0u; };
    auto red = [](int v) { return v >= 1 && v <= 6 ? RedFace(v) : 0u; };
    EXPECT_EQ(Shown(525, 575), green(c.g1));
    EXPECT_EQ(Shown(555, 575), green(c.g2));
    EXPECT_EQ(Shown(585, 575), red(c.r1));
    EXPECT_EQ(Shown(615, 575), red(c.r2));
  }
}

TEST_F(BattleLoopTest, DotsMarkMovedFiredAndReadyUnitsWhileUIsOn) {
  const struct {
    int x, y, chit, moved, fired;
    uint32_t colour;  // at the anchor, 0 for no dot
  } cells[] = {
      {400, 100, 5, 0, 0, kDotColour[kDotReady]},
      {430, 100, 5, 1, 0, kDotColour[kDotMoved]},
      {460, 100, 105, 0, 1, kDotColour[kDotFired]},  // computer units get moved and fired dots
      {490, 100, 5, 1, 1, kDotColour[kDotMovedFired]},
      {520, 100, 105, 0, 0, 0},  // a ready computer unit gets none
      {550, 100, 0, 2, 0, 0},    // only exactly 1 counts as moved
      {580, 565, 5, 0, 0, 0},    // row 565 is not scanned
      {610, 564, 5, 0, 0, kDotColour[kDotReady]},
  };
  BoardGrids& g = battle_->grids;
  for (const auto& c : cells) {
    g.chitGrid(c.x, c.y) = c.chit;
    g.movedGrid(c.x, c.y) = c.moved;
    g.firedGrid(c.x, c.y) = c.fired;
  }
  for (int shown : {0, 1}) {
    SCOPED_TRACE(shown);
    battle_->toggles.moveFireDotsShown = 0;
    const ScriptRun run = Play(shown ? "key 85\nwait 1\nkey 27\n" : "wait 1\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->toggles.moveFireDotsShown, shown);
    for (const auto& c : cells) {
      SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
      // The dot's corner of the chit: the chit's own picture where no dot is.
      const uint32_t colour = Shown(c.x + 1, c.y + 1);
      if (shown && c.colour != 0) {
        EXPECT_EQ(colour, c.colour);
      } else {
        EXPECT_FALSE(IsDot(colour));
      }
    }
  }
}

// ---------------------------------------------------------------- battle report

class BattleReportTest : public BattleLoopTest {
 protected:
  void SetUp() override {
    BattleLoopTest::SetUp();
    BoardGrids& g = battle_->grids;
    for (const Unit& u : {kA, kB, kC, kD}) g.chitGrid(u.x, u.y) = 0;
    // Away from every text of the report.
    Place({600, 380, 2}, 5, 1, 0, 100);
    Place({650, 380, 3}, 3, 0, 2, 100);
    Place({700, 380, 101}, 4, 2, 1, 100);
    Place({798, 380, 101}, 9, 9, 9, 100);  // the last two columns count for no side
    TurnState& t = battle_->turns;
    t.lastTurnTotals = {3, 9, 1, 2, 1, 2, -10, 2, 6, 1, 2, 1, 1};
    t.turnNumber = 3;
    t.turnsAtPlus100 = 1;
    t.turnsAtMinus100 = 2;
    auto& row = battle_->tables.resultsLog[15];
    const int values[17] = {0, 2, 101, 5, 3, 0, 1, 2, 0, 0, 2, 1, 2, 3, 4, 5, -1};
    for (int k = 0; k < 17; ++k) row[k] = values[k];
    battle_->results.lastAttackOutcome = 1;
    battle_->results.resultsRow = 3;
  }
};

TEST_F(BattleReportTest, FiguresOfAKnownBoard) {
  const ScriptRun run = Play(
      "move 100 580\nwait 2\n"
      "expect-text 10 10 BATTLE REPORT\n"
      "expect-text 10 40 Total friendly units = 2 \\ 3  Total Strength = 8 \\ 9\n"
      "expect-text 10 60 Total Armored friendly units = 1 \\ 1  Total armor points = 1 \\ 2\n"
      "expect-text 10 80 Total Anti-Armored friendly units = 1 \\ 1  Total Anti-armor points = 2 \\ 2\n"
      "expect-text 10 140 Total Enemy units = 1 \\ 2  Total Strength = 4 \\ 6\n"
      "expect-text 10 160 Total Armored Enemy units = 1 \\ 1  Total armor points = 2 \\ 2\n"
      "expect-text 10 180 Total Anti-Armored Enemy units = 1 \\ 1  Total Anti-armor points = 1 \\ 1\n"
      "expect-text 10 220 Balance Total = 5  Score(+ -) = 30 \\ -10\n"
      "expect-text 10 240 Total Friendly Turns at score 100 = 1\n"
      "expect-text 10 260 Total Enemy Turns at Score -100 = 2\n"
      "expect-text 10 290 Turn = 3\n"
      "expect-text 10 330 Current Totals \\ Totals Last Turn, Seperated By a BackSlash \n"
      "expect-text 10 430 Your Last Successful Attack is shown here\n"
      "expect-text 40 465 Str=5 Arm=0 AP=2 Shk-0\n"
      "expect-text 320 465 Str=3 Arm=1 AP=0 Shk-2 TEM=1\n"
      "expect-text 710 465 Mod=-1\n"
      "key 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->results.resultsRow, 15);
  EXPECT_EQ(battle_->turns.reportTotals[kScore], 30);
  EXPECT_EQ(Shown(12, 462), ChitColour(2));
  EXPECT_EQ(Shown(292, 462), ChitColour(101));
  EXPECT_EQ(Shown(767, 459), kXbonesColour);
  EXPECT_EQ(Shown(592, 462), GreenFace(4));
  EXPECT_EQ(Shown(622, 462), GreenFace(5));
  EXPECT_EQ(Shown(652, 462), RedFace(2));
  EXPECT_EQ(Shown(682, 462), RedFace(3));
}

// The report shows only while the pointer rests strictly inside its strip.
TEST_F(BattleReportTest, PointerBounds) {
  const struct {
    int x, y;
    bool shown;
  } cases[] = {
      {1, 566, true}, {474, 599, true}, {0, 580, false}, {475, 580, false}, {100, 565, false}, {500, 580, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    battle_->results.resultsRow = 3;
    const ScriptRun run = Play("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 2\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(TextAt(10, 10, 13) == "BATTLE REPORT", c.shown);
    EXPECT_EQ(battle_->results.resultsRow, c.shown ? 15 : 3);
  }
}

// The outcome line and the hit sign follow the player's last outcome, not
// the row's hit flag; a row without an attacker still shows a player chit
// as target; the sides reversed put the attacker at x 10 all the same.
TEST_F(BattleReportTest, OutcomeLineHitSignAndRowPictures) {
  const struct {
    const char* name;
    int outcome, attacker, target, hitFlag;
    const char* line;
    bool hitSign;
    uint32_t atX10, atX290;
  } cases[] = {
      {"hit", 1, 2, 101, 0, "Your Last Successful Attack is shown here", true, ChitColour(2), ChitColour(101)},
      {"missed, flag set", 2, 2, 101, 1, "Your Last Attack Missed and is shown here", false, ChitColour(2),
       ChitColour(101)},
      {"none", 0, 2, 101, 0, "                                         ", false, ChitColour(2), ChitColour(101)},
      {"computer's row", 2, 105, 5, 1, "Your Last Attack Missed and is shown here", false, ChitColour(105),
       ChitColour(5)},
      {"no attacker", 1, 0, 5, 0, "Your Last Successful Attack is shown here", false, 0, ChitColour(5)},
      {"empty row", 1, 0, 0, 0, "Your Last Successful Attack is shown here", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& row = battle_->tables.resultsLog[15];
    row[1] = c.attacker;
    row[2] = c.target;
    row[17] = c.hitFlag;
    battle_->results.lastAttackOutcome = c.outcome;
    const ScriptRun run = Play("move 100 580\nwait 2\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(TextAt(10, 430, 41), c.line);
    EXPECT_EQ(Shown(767, 459) == kXbonesColour, c.hitSign);
    EXPECT_EQ(Shown(12, 462), c.atX10);
    EXPECT_EQ(Shown(292, 462), c.atX290);
    EXPECT_EQ(battle_->tables.resultsLog[15][17], c.hitFlag);  // the row itself is left as it was
    EXPECT_EQ(TextAt(40, 465, 4) == "Str=", c.attacker > 0);
  }
}

}  // namespace

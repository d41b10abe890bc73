// Play tests of the screens before the battle: title, help, module menu,
// loading a module, the battle's Escape, and the program's end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;
namespace fs = std::filesystem;

constexpr uint32_t kInfoModule1 = 0x102030;
constexpr uint32_t kInfoModuleC9 = 0x405060;
constexpr uint32_t kInfoUserstuff = 0x708090;

const char kTitleLine[] = "expect-text 30 130 Press RETURN / ENTER To play The Game\n";
const char kHelpLine[] = "expect-text 10 50 Press RETURN / ENTER for The Game\n";
const char kMenuLine[] = "expect-text 10 460 Press ESCAPE to get back to this Menu.\n";

uint32_t ShownPixel(int x, int y) { return ShownFrame()[y * kScreenWidth + x]; }

// A working folder with a menu file, module1 (pictures and scenario), the
// preview of modulec9 and the top-level userstuff; nothing in gfx.
class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes("modules/menu.txt", "Alpha\nBravo\nCharlie\n");
    MakeModuleFolder("modules/module1/userstuff", kInfoModule1);
    WritePicture("modules/modulec9/userstuff/info.png", 40, 20, kInfoModuleC9);
    WritePicture("userstuff/baseboard.png", 800, 566, kUserstuffBaseboardColour);
    WritePicture("userstuff/info.png", 40, 20, kInfoUserstuff);
  }

  ScriptRun Play(const std::string& script) { return RunScriptedGame([this] { RunWargame(*battle_); }, script); }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
};

TEST_F(ScreensTest, EscapeOnTitleHelpOrMenuEndsTheProgram) {
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"title", std::string("wait 2\n") + kTitleLine + "key 27\n"},
      {"help", std::string("key 72\nwait 2\n") + kHelpLine + "key 27\n"},
      {"menu after title", std::string("key 13\nwait 2\n") + kMenuLine + "key 27\n"},
      {"menu after help", std::string("key 72\nwait 2\nkey 13\nwait 2\n") + kMenuLine + "key 27\n"},
      // Escape in the very frame that made a choice still ends the program.
      {"menu choosing", std::string("key 13\nwait 2\nkey 49 27\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle_ = std::make_unique<Battle>();
    const ScriptRun run = Play(c.script);
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->command.commandRadius, 100);  // no module was loaded
  }
}

// How the title or help screen was left decides where the battle's Escape
// leads: Enter shows the title again, a left click goes straight to the menu.
TEST_F(ScreensTest, EscapeInBattleLeadsToTitleOrMenu) {
  const struct {
    const char* leave;
    const char* shownAfterBattle;
    int titleDoneFlag;
  } cases[] = {
      {"key 13", kTitleLine, 0},
      {"click 1", kMenuLine, 1},
      {"key 72\nwait 2\nkey 13", kTitleLine, 0},
      {"key 72\nwait 2\nclick 1", kMenuLine, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leave);
    battle_ = std::make_unique<Battle>();
    const ScriptRun run = Play(std::string(c.leave) + "\nwait 2\n" + kMenuLine +
                               "key 49\nwait 2\nkey 27\nwait 2\n" + c.shownAfterBattle + "key 27\n");
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->screens.titleDoneFlag, c.titleDoneFlag);
  }
}

// The title tests Enter, 'H', Escape in that order and only until one
// decides; a press of a later key stays counted for the next screen. An 'H'
// pressed in a battle opens the help screen after Escape, even when the title
// is passed over.
TEST_F(ScreensTest, TitleKeyOrderAndPressesHeldOver) {
  const struct {
    const char* name;
    std::string script;
    int x, y;
    std::string lastShown;  // the text of the last frame flipped
    int titleDoneFlag;
  } cases[] = {
      {"Enter beats 'H'", "wait 2\nkey 13 72\nwait 2\nkey 27\n", 10, 460, "Press ESCAPE to get back to this Menu.", 0},
      // 'H' decides, and the Escape of the same frame ends the help screen in
      // its first frame, before it is shown.
      {"'H' beats Escape", "wait 2\nkey 72 27\n", 30, 130, "Press RETURN / ENTER To play The Game", 0},
      {"'H' from a battle, title passed over", "click 1\nwait 2\nkey 49\nwait 2\nkey 72 27\nwait 2\nkey 27\n", 10,
       50, "Press RETURN / ENTER for The Game", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    battle_ = std::make_unique<Battle>();
    const ScriptRun run = Play(c.script);
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(ReadTextAt(ShownFrame(), c.x, c.y, static_cast<int>(c.lastShown.size())), c.lastShown);
    EXPECT_EQ(battle_->screens.titleDoneFlag, c.titleDoneFlag);
  }
}

TEST_F(ScreensTest, BattleShowsTheModulesBattlefieldAndChits) {
  // The second Escape ends the program on the title before that screen is
  // flipped, so the last frame shown is the battle's.
  const ScriptRun run = Play("key 13\nwait 2\nkey 49\nwait 2\nkey 27\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(ShownPixel(400, 200), kBaseboardColour);
  EXPECT_EQ(ShownPixel(kPlayerX + 12, kPlayerY + 12), kPlayerChitColour);
  EXPECT_EQ(ShownPixel(kComputerX, kComputerY), kComputerChitColour);
  EXPECT_EQ(ShownPixel(kComputerX + 24, kComputerY + 24), kComputerChitColour);
  EXPECT_EQ(ShownPixel(kComputerX + 25, kComputerY + 25), kBaseboardColour);
  EXPECT_EQ(ShownPixel(400, 590), 0u);  // under the dashboard strip: nothing drawn
}

TEST_F(ScreensTest, UserstuffEntryStartsABattleWithItsPictures) {
  const ScriptRun run = Play("key 13\nwait 2\nkey 48\nwait 2\nkey 27\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(ShownPixel(400, 200), kUserstuffBaseboardColour);
  EXPECT_EQ(battle_->command.commandRadius, 100);
}

TEST_F(ScreensTest, BattleResetValuesAfterLoading) {
  // Values an earlier battle might have left.
  battle_->dice = {3, 3, 5, 5};
  battle_->toggles.loadButtonState = 0;
  battle_->toggles.enemyLosShown = 1;
  battle_->turns.turnNumber = 7;
  battle_->selection.selectedChit = 4;
  battle_->tables.resultsLog[15][1] = 42;
  battle_->results.lastAttackOutcome = 2;
  // One battle frame, then Escape in the battle and on the title.
  const ScriptRun run = Play("key 13\nwait 2\nkey 49\nwait 1\nkey 27\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->dice.greenDie1, 1);
  EXPECT_EQ(battle_->dice.greenDie2, 6);
  EXPECT_EQ(battle_->dice.redDie1, 4);
  EXPECT_EQ(battle_->dice.redDie2, 3);
  EXPECT_EQ(battle_->toggles.loadButtonState, 1);
  EXPECT_EQ(battle_->toggles.enemyLosShown, 0);
  EXPECT_EQ(battle_->turns.turnNumber, 0);
  EXPECT_EQ(battle_->selection.selectedChit, 0);
  // Kept from battle to battle.
  EXPECT_EQ(battle_->tables.resultsLog[15][1], 42);
  EXPECT_EQ(battle_->results.lastAttackOutcome, 2);
  // The reset's two discarded draws, and one for the single battle frame.
  EXPECT_EQ(RandomDrawCount(), 3u);
}

// The menu's keys and clicks; a module missing from the folder shows which
// one was chosen in the message that brings the player back to the menu.
TEST_F(ScreensTest, MenuKeysAndClicksChooseTheirModule) {
  const struct {
    const char* input;
    const char* folder;
  } cases[] = {
      {"key 52", "module4"},
      {"key 57", "module9"},
      {"key 48 51", "module3"},  // '0' with '3': the later digit decides
      {"key 51 48", "module3"},
      // A press held for a frame or two, as a player's click is.
      {"move 300 132\npress 1\nwait 2\nrelease 1", "moduleb3"},
      {"move 639 229\npress 1\nwait 2\nrelease 1", "modulec9"},
      {"move 41 216\npress 1\nwait 2\nrelease 1", "module9"},
      // Pressed outside every entry, moved onto one and released: chosen.
      {"move 700 300\npress 1\nwait 2\nmove 250 100\nwait 2\nrelease 1", "moduleb1"},
      // A click and a digit in one frame: the digit decides.
      {"move 300 132\npress 1\nkey 55\nrelease 1", "module7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    battle_ = std::make_unique<Battle>();
    const ScriptRun run = Play(std::string("key 13\nwait 2\n") + c.input +
                               "\nwait 2\nexpect-text 10 40 The module in .\\modules\\" + c.folder +
                               "\\userstuff could not be loaded:\nkey 27\n");
    EXPECT_EQ(run.status, 0) << run.message;
  }
}

// Right after a failed click the pointer still rests on the chosen entry, so
// its preview is shown: the message lies where no preview reaches. Here the
// preview fills the whole preview frame in pure white, which would swallow
// white text drawn over it.
TEST_F(ScreensTest, FailedLoadMessageStaysReadableOverTheHoveredPreview) {
  WritePicture("modules/module4/userstuff/info.png", 760, 192, 0xFFFFFF);  // no savedata.dat
  const ScriptRun run = Play(
      "key 13\nwait 2\nmove 100 147\npress 1\nwait 2\nrelease 1\nwait 2\n"
      "expect-text 10 40 The module in .\\modules\\module4\\userstuff could not be loaded:\n"
      "expect-text 10 59 savedata.dat: missing or unreadable\n"
      "key 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(battle_->menu.loadFailedLine, "The module in .\\modules\\module4\\userstuff could not be loaded:");
  // The frame shown last has the pointer on the entry and its preview drawn.
  EXPECT_EQ(ShownPixel(20, 260), 0xFFFFFFu);
  EXPECT_EQ(ShownPixel(779, 451), 0xFFFFFFu);
}

// A reason longer than its band is cut and says so, rather than running over
// the picture's border.
TEST_F(ScreensTest, OverlongLoadFailureReasonIsCutToItsBand) {
  battle_->menu.loadFailedLine = "Could not be loaded:";
  battle_->menu.loadFailedReason = std::string(120, 'r');
  const ScriptRun run = Play("key 13\nwait 2\nexpect-text 10 40 Could not be loaded:\nexpect-text 10 59 " +
                             std::string(95, 'r') + "...\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(ReadTextAt(ShownFrame(), 10 + 98 * 8, 59, 1), " ");
}

TEST_F(ScreensTest, MenuBordersAndTheEmptyStripChooseNothing) {
  for (const char* where : {"move 40 102", "move 240 132", "move 300 125", "move 300 237", "move 640 227"}) {
    SCOPED_TRACE(where);
    battle_ = std::make_unique<Battle>();
    const ScriptRun run = Play(std::string("key 13\nwait 2\n") + where + "\npress 1\nwait 2\nrelease 1\nwait 3\nkey 27\n");
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->screens.selectedModule, 0);
    EXPECT_TRUE(battle_->menu.loadFailedLine.empty());
  }
}

TEST_F(ScreensTest, MenuShowsThePreviewUnderThePointer) {
  const struct {
    int x, y;
    uint32_t preview;
  } cases[] = {
      {100, 102, kInfoModule1}, {40, 102, 0},  {239, 109, kInfoModule1},
      {639, 229, kInfoModuleC9}, {640, 229, 0}, {100, 237, kInfoUserstuff},
      {300, 237, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    // Escape ends the program before that frame is flipped: the frame shown
    // last is the one with the pointer on the entry.
    const ScriptRun run = Play("key 13\nmove " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 3\nkey 27\n");
    ASSERT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(ShownPixel(25, 265), c.preview);
    EXPECT_EQ(ShownPixel(20 + 39, 260 + 19), c.preview);
  }
}

TEST_F(ScreensTest, AnimatedMovementKeysChangeTheHelpLine) {
  const std::string yes = "expect-text 10 580 Press 'N' To Disable your chits from Animated Movement\n";
  const std::string no = "expect-text 10 580 Press 'Y' To enable your chits Animated Movement, 'N' to disable\n";
  const struct {
    const char* keys;
    const std::string& line;
    int animated;
  } cases[] = {
      {"key 89", yes, 1},
      {"key 89 78", no, 0},  // both in one frame: 'N' is tested last
      {"key 89\nwait 2\nkey 78", no, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    battle_ = std::make_unique<Battle>();
    const ScriptRun run = Play(std::string("key 13\nwait 2\n") + no + c.keys + "\nwait 2\n" + c.line + "key 27\n");
    EXPECT_EQ(run.status, 0) << run.message;
    EXPECT_EQ(battle_->screens.animatedMovement, c.animated);
  }
}

// Labels come from modules\menu.txt whatever its shape: any line length,
// CR dropped, NUL ending a line, characters without a glyph (outside 32 to
// 127) left out and closed up, short, empty, long and missing files.
TEST_F(ScreensTest, MenuLabelsFromTheMenuFile) {
  const std::string longLine(90, 'x');
  const struct {
    const char* name;
    bool present;
    std::string bytes;
    std::vector<std::pair<int, std::string>> rows;  // label row 1..10, text shown there
  } cases[] = {
      {"three lines", true, "One\nTwo\nThree\n", {{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Three"}, {10, "Three"}}},
      {"no final line end", true, "One\nTwo", {{2, "Two"}, {10, "Two"}}},
      {"empty", true, "", {{1, "0"}, {10, "0"}}},
      {"CR dropped", true, "A\r\nB\rC\r\n", {{1, "A"}, {2, "BC"}}},
      {"NUL ends a line", true, std::string("P\0Q\nR", 5), {{1, "P"}, {2, "Q"}, {3, "R"}}},
      {"more than ten", true, "L1\nL2\nL3\nL4\nL5\nL6\nL7\nL8\nL9\nL10\nL11\nL12\n", {{1, "L1"}, {10, "L10"}}},
      {"long line", true, longLine + "\nshort\n", {{1, longLine}, {2, "short"}}},
      {"no glyph", true, "A\x01\x02" "B\xE9" "C\n", {{1, "ABC "}}},
      {"no glyph at either end, 127 kept", true, "\x1F" "A\xC8" "B\x7F" "C\x80\xFF" "D\x0B\n", {{1, "AB\x7F" "CD "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("modules/menu.txt", c.bytes);
    battle_ = std::make_unique<Battle>();
    std::string script = "key 13\nwait 2\n";
    for (const auto& [row, text] : c.rows) {
      script += "expect-text 40 " + std::to_string(85 + 15 * row) + " " + text + "\n";
    }
    const ScriptRun run = Play(script + "key 27\n");
    EXPECT_EQ(run.status, 0) << run.message;
  }
}

TEST_F(ScreensTest, MissingMenuFileStillGivesAWorkingMenu) {
  fs::remove("modules/menu.txt");
  const ScriptRun run = Play(std::string("key 13\nwait 2\n") + kMenuLine +
                             "expect-text 10 4 The menu file modules\\menu.txt could not be read.\n"
                             "key 48\nwait 2\nkey 27\nkey 27\n");
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(ShownPixel(400, 200), kUserstuffBaseboardColour);  // the userstuff battle ran
}

// Every showing of the menu reads its previews and every module load its
// pictures; passes after the first decode none of them again, so memory stays
// where one pass left it.
TEST_F(ScreensTest, RepeatedPassesDecodeNoPictureTwice) {
  const std::string pass = std::string(kMenuLine) + "key 49\nwait 2\nkey 27\nwait 2\n";
  const auto play = [&](int passes) {
    std::string script = "click 1\nwait 2\n";  // Escape in the battle then leads to the menu
    for (int i = 0; i < passes; ++i) script += pass;
    battle_ = std::make_unique<Battle>();
    const size_t before = LoadedPictureCount();
    const ScriptRun run = Play(script + kMenuLine + "key 27\n");
    EXPECT_EQ(run.status, 0) << run.message;
    return LoadedPictureCount() - before;
  };
  // Three previews, module 1's battlefield and its two chits.
  EXPECT_EQ(play(1), 6u);
  EXPECT_EQ(play(12), 0u);
  // A preview changed on disk is read anew at the next showing.
  WritePicture("modules/module1/userstuff/info.png", 41, 20, 0x0A0B0C);
  EXPECT_EQ(play(2), 1u);
}

// Every gfx picture lands in its own handle, and each loading step reads its
// pictures once per run: each file gets a width of its own to tell them apart.
TEST(ProgramPicturesTest, EachPictureInItsHandleLoadedOncePerRun) {
  TempWorkingFolder folder;
  SelectHeadlessBackend();
  auto battle = std::make_unique<Battle>();
  const ProgramPictures& p = battle->pictures;
  const struct {
    const char* file;
    const int* handle;
  } pictures[] = {
      {"title1", &p.title1Image}, {"title2", &p.title2Image}, {"vp", &p.vpImage},
      {"eyey", &p.eyeyImage}, {"eyey2", &p.eyey2Image}, {"indy0", &p.dotImage[kDotReady]},
      {"indy", &p.dotImage[kDotMoved]}, {"indy2", &p.dotImage[kDotFired]},
      {"indy3", &p.dotImage[kDotMovedFired]}, {"sp", &p.spImage}, {"xbones", &p.xbonesImage},
      {"attack", &p.attackImage}, {"swords", &p.swordsImage}, {"tem201", &p.temMarkerImage[0]},
      {"tem205", &p.temMarkerImage[4]}, {"tem1", &p.paletteImage.tem[1]}, {"tem11", &p.paletteImage.tem[11]},
      {"tem82", &p.paletteImage.tem82}, {"tem", &p.paletteImage.temAll}, {"ai", &p.aiImage},
      {"one", &p.dieImage[kGreenDieFace]}, {"six", &p.dieImage[kGreenDieFace + 5]},
      {"redone", &p.dieImage[kRedDieFace]}, {"redfour", &p.dieImage[kRedDieFace + 3]},
      {"blank", &p.dieImage[kGreenBlank]}, {"redblank", &p.dieImage[kRedBlank]},
      {"tick", &p.popupImages.tick}, {"cross", &p.popupImages.cross}, {"back", &p.popupImages.back},
      {"backn", &p.popupImages.backn}, {"saved", &p.buttonImages.saved}, {"saved2", &p.buttonImages.saved2},
      {"loaded", &p.buttonImages.loaded}, {"loaded2", &p.buttonImages.loaded2},
      {"endturn", &p.buttonImages.endturn}, {"endturn2", &p.buttonImages.endturn2},
      {"arrow", &p.buttonImages.arrow}, {"lid", &p.lidImage[0]}, {"lid2", &p.lidImage[1]},
      {"buttons", &p.editorImages.buttons}, {"exitoff", &p.editorImages.exitoff},
      {"numbox", &p.editorImages.numbox}, {"numb0", &p.editorImages.numb[0]}, {"numb9", &p.editorImages.numb[9]},
      {"okgo", &p.editorImages.okgo}, {"okno", &p.editorImages.okno},
  };
  const int count = static_cast<int>(std::size(pictures));
  for (int i = 0; i < count; ++i) {
    WritePicture(fs::path("gfx") / (std::string(pictures[i].file) + ".png"), i + 1, 2, 0x808080);
  }
  LoadStartPictures(*battle);
  LoadMenuMarkerPicture(*battle);
  LoadBattlePictures(*battle);
  std::vector<int> first;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(ImageWidth(*pictures[i].handle), i + 1) << pictures[i].file;
    first.push_back(*pictures[i].handle);
  }
  // Later passes run the steps again: nothing is read a second time.
  fs::remove_all("gfx");
  LoadStartPictures(*battle);
  LoadMenuMarkerPicture(*battle);
  LoadBattlePictures(*battle);
  for (int i = 0; i < count; ++i) EXPECT_EQ(*pictures[i].handle, first[i]) << pictures[i].file;
}

// The real content beside the program, once the build has made it.
TEST(ScreensWithContentTest, TitleMenuFirstModuleAndBack) {
  const fs::path bin = GAME_BIN_DIR;
  if (!fs::exists(bin / "modules" / "menu.txt") || !fs::exists(bin / "gfx")) {
    GTEST_SKIP() << "no content in " << bin;
  }
  const fs::path previous = fs::current_path();
  fs::current_path(bin);
  auto battle = std::make_unique<Battle>();
  const ScriptRun run = RunScriptedGame([&] { RunWargame(*battle); },
                                        std::string("wait 2\n") + kTitleLine + "key 72\nwait 2\n" + kHelpLine +
                                            "key 13\nwait 2\n" + kMenuLine + "key 49\nwait 3\nkey 27\nwait 2\n" +
                                            kTitleLine + "key 27\n");
  fs::current_path(previous);
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(battle->menu.loadFailedLine.empty()) << battle->menu.loadFailedReason;
  EXPECT_NE(battle->modulePictures.baseboardImage, 0);
}

}  // namespace

// Module loading: what a numbered module and the top-level userstuff put in
// place, and that a scenario which cannot be used changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"
#include "start/module_loading.h"
#include "start/wargame.h"

namespace {

using namespace brigmarch_test;
namespace fs = std::filesystem;

const fs::path kModule1 = "modules/module1/userstuff";

// A battle as an earlier pass might leave it: units, terrain, dashboard-row
// values, an undo copy, picture handles and names of its own.
std::unique_ptr<Battle> EarlierBattle() {
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  battle->grids.chitGrid(40, 40) = 3;
  battle->grids.strengthGrid(40, 40) = 2;
  battle->grids.terrainGrid(41, 41) = 305;
  battle->grids.chitGrid(60, 570) = 9;  // dashboard rows: never part of the undo copy
  battle->backup.chitBackupGrid(70, 70) = 5;
  battle->backup.hitsSoFarBackup = 4;
  battle->chitName[3] = u"Earlier name - Str =  ";
  battle->modulePictures.baseboardImage = 9001;
  battle->modulePictures.chitImage.fill(9002);
  return battle;
}

void ExpectGridsEqual(const BoardGrids& a, const BoardGrids& b) {
  const auto ga = GridsInFileOrder(a);
  const auto gb = GridsInFileOrder(b);
  for (int g = 0; g < kBoardGridCount; ++g) EXPECT_TRUE(ga[g]->cells == gb[g]->cells) << "grid " << g;
}
void ExpectBackupsEqual(const BackupGrids& a, const BackupGrids& b) {
  const auto ga = GridsInFileOrder(a);
  const auto gb = GridsInFileOrder(b);
  for (int g = 0; g < kBoardGridCount; ++g) EXPECT_TRUE(ga[g]->cells == gb[g]->cells) << "backup grid " << g;
  EXPECT_EQ(a.attackResultBackup, b.attackResultBackup);
  EXPECT_EQ(a.cpuHitsBackup, b.cpuHitsBackup);
  EXPECT_EQ(a.hitsSoFarBackup, b.hitsSoFarBackup);
}

class ModuleLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { SelectHeadlessBackend(); }
  TempWorkingFolder folder_;
};

TEST(ScenarioFolderTest, EveryModuleCodeHasItsFolderAndNoOtherCodeHasOne) {
  const struct {
    int code;
    const char* folder;
  } cases[] = {
      {1, ".\\modules\\module1\\userstuff"},   {9, ".\\modules\\module9\\userstuff"},
      {11, ".\\modules\\moduleb1\\userstuff"}, {19, ".\\modules\\moduleb9\\userstuff"},
      {21, ".\\modules\\modulec1\\userstuff"}, {29, ".\\modules\\modulec9\\userstuff"},
      {100, ".\\userstuff"},                   {0, ""},
      {10, ""},                                {20, ""},
      {30, ""},                                {99, ""},
      {101, ""},                               {-1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(scenarioFolder(c.code), c.folder) << c.code;
}

TEST_F(ModuleLoadingTest, NumberedModuleLoadsScenarioPicturesAndTakesTheUndoCopyFirst) {
  MakeModuleFolder(kModule1, 0x102030);
  auto battle = EarlierBattle();
  battle->screens.selectedModule = 1;

  ASSERT_TRUE(ModuleLoader(*battle)) << battle->menu.loadFailedReason;

  // Every cell of the nine grids, the dashboard rows included, as the file has them.
  const auto scenario = MakeScenario();
  ExpectGridsEqual(battle->grids, scenario->grids);
  EXPECT_EQ(battle->grids.chitGrid(kPlayerX, kPlayerY), 1);
  EXPECT_EQ(battle->grids.antiArmorGrid(799, 599), -123456789 - 8);
  EXPECT_EQ(battle->grids.rangeGrid(400, 580), 5807);
  EXPECT_EQ(battle->command.commandRadius, 123);
  EXPECT_EQ(battle->command.commandRangeBonus, 45);
  // Names exactly as stored: 22 characters, byte 0 and bytes above 127 kept.
  EXPECT_EQ(battle->chitName, scenario->chitName);
  EXPECT_EQ(battle->chitName[0].size(), 22u);
  EXPECT_EQ(battle->chitName[0][2], u'\0');
  EXPECT_EQ(battle->chitName[0][4], u'\u00FF');

  // The undo copy holds the battlefield rows from before the load, never the
  // dashboard rows.
  EXPECT_EQ(battle->backup.chitBackupGrid(40, 40), 3);
  EXPECT_EQ(battle->backup.strengthBackupGrid(40, 40), 2);
  EXPECT_EQ(battle->backup.terrainBackupGrid(41, 41), 305);
  EXPECT_EQ(battle->backup.chitBackupGrid(70, 70), 0);
  EXPECT_EQ(battle->backup.chitBackupGrid(60, 570), 0);
  EXPECT_EQ(battle->backup.hitsSoFarBackup, 0);

  // Every handle replaced: the pictures that exist load, the missing ones become 0.
  EXPECT_EQ(ImageWidth(battle->modulePictures.baseboardImage), 800);
  EXPECT_EQ(ImageHeight(battle->modulePictures.baseboardImage), 566);
  EXPECT_EQ(ImageWidth(battle->modulePictures.chitImage[ChitSlot(1)]), 25);
  EXPECT_EQ(ImageWidth(battle->modulePictures.chitImage[ChitSlot(101)]), 25);
  EXPECT_EQ(battle->modulePictures.chitImage[ChitSlot(2)], 0);
  EXPECT_EQ(battle->modulePictures.chitImage[ChitSlot(115)], 0);
  EXPECT_TRUE(battle->menu.loadFailedLine.empty());
  EXPECT_EQ(battle->screens.selectedModule, 1);
}

TEST_F(ModuleLoadingTest, ChoosingTheSameModuleAgainReadsItsPicturesAgain) {
  MakeModuleFolder(kModule1, 0x102030);
  auto battle = EarlierBattle();
  battle->screens.selectedModule = 1;
  ASSERT_TRUE(ModuleLoader(*battle));
  const int first = battle->modulePictures.baseboardImage;
  WritePicture(kModule1 / "baseboard.png", 800, 10, kBaseboardColour);
  ASSERT_TRUE(ModuleLoader(*battle));
  EXPECT_NE(battle->modulePictures.baseboardImage, first);
  EXPECT_EQ(ImageHeight(battle->modulePictures.baseboardImage), 10);
}

TEST_F(ModuleLoadingTest, UserstuffEntryLoadsPicturesOnlyAndKeepsTheBoard) {
  WritePicture("userstuff/baseboard.png", 800, 566, kUserstuffBaseboardColour);
  WritePicture("userstuff/chit5.png", 25, 25, kPlayerChitColour);
  // Even a scenario lying in the folder is not read for this entry.
  WriteScenario(*MakeScenario(), "userstuff/savedata.dat");
  auto battle = EarlierBattle();
  const auto before = EarlierBattle();
  battle->screens.selectedModule = 100;
  // The loader itself puts the command values back to their defaults.
  battle->command.commandRadius = 250;
  battle->command.commandRangeBonus = 12;

  ASSERT_TRUE(ModuleLoader(*battle));

  ExpectGridsEqual(battle->grids, before->grids);
  ExpectBackupsEqual(battle->backup, before->backup);
  EXPECT_EQ(battle->chitName, before->chitName);
  EXPECT_EQ(battle->command.commandRadius, 100);
  EXPECT_EQ(battle->command.commandRangeBonus, 35);
  EXPECT_EQ(ImageHeight(battle->modulePictures.baseboardImage), 566);
  EXPECT_EQ(ImageWidth(battle->modulePictures.chitImage[ChitSlot(5)]), 25);
  EXPECT_EQ(battle->modulePictures.chitImage[ChitSlot(1)], 0);
}

TEST_F(ModuleLoadingTest, CodeWithoutFolderLoadsNothing) {
  auto battle = EarlierBattle();
  const auto before = EarlierBattle();
  battle->screens.selectedModule = 10;
  EXPECT_TRUE(ModuleLoader(*battle));
  ExpectGridsEqual(battle->grids, before->grids);
  EXPECT_EQ(battle->modulePictures.baseboardImage, 9001);
}

TEST_F(ModuleLoadingTest, BytesAfterTheScenarioAreIgnored) {
  MakeModuleFolder(kModule1, 0x102030);
  std::ofstream(kModule1 / "savedata.dat", std::ios::binary | std::ios::app) << "trailing garbage";
  auto battle = EarlierBattle();
  battle->screens.selectedModule = 1;
  ASSERT_TRUE(ModuleLoader(*battle)) << battle->menu.loadFailedReason;
  EXPECT_EQ(battle->chitName, MakeScenario()->chitName);
}

// A scenario that cannot be used leaves everything as it was (grids, undo
// copy, names, command values, pictures) and says which module and why.
TEST_F(ModuleLoadingTest, BrokenScenarioChangesNothingAndSaysWhichModule) {
  const struct {
    const char* name;
    void (*damage)(const fs::path& file);
    const char* reasonPart;
  } cases[] = {
      {"missing", [](const fs::path& file) { fs::remove(file); }, "missing"},
      {"empty", [](const fs::path& file) { fs::resize_file(file, 0); }, "shorter"},
      {"one byte short", [](const fs::path& file) { fs::resize_file(file, kBattleFileSize - 1); }, "shorter"},
      {"no names", [](const fs::path& file) { fs::resize_file(file, kChitNamesOffset); }, "shorter"},
      {"huge strength at a unit",
       [](const fs::path& file) {
         auto scenario = MakeScenario();
         scenario->grids.chitGrid(700, 565) = 116;  // last battlefield row, a chit with no picture
         scenario->grids.strengthGrid(700, 565) = 2'000'000'000;
         WriteScenario(*scenario, file);
       },
       "strengthGrid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeModuleFolder(kModule1, 0x102030);
    c.damage(kModule1 / "savedata.dat");
    auto battle = EarlierBattle();
    const auto before = EarlierBattle();
    battle->screens.selectedModule = 1;

    EXPECT_FALSE(ModuleLoader(*battle));

    ExpectGridsEqual(battle->grids, before->grids);
    ExpectBackupsEqual(battle->backup, before->backup);
    EXPECT_EQ(battle->chitName, before->chitName);
    EXPECT_EQ(battle->command.commandRadius, 100);
    EXPECT_EQ(battle->command.commandRangeBonus, 35);
    EXPECT_EQ(battle->modulePictures.baseboardImage, 9001);
    EXPECT_EQ(battle->modulePictures.chitImage[ChitSlot(1)], 9002);
    EXPECT_EQ(battle->menu.loadFailedLine, "The module in .\\modules\\module1\\userstuff could not be loaded:");
    EXPECT_NE(battle->menu.loadFailedReason.find(c.reasonPart), std::string::npos) << battle->menu.loadFailedReason;
  }
}

// Chit numbers outside 1..15 and 101..115 are taken as stored: such a unit
// has no picture and no name, but the module loads.
TEST_F(ModuleLoadingTest, ScenarioWithAnyChitNumberLoads) {
  MakeModuleFolder(kModule1, 0x102030);
  auto scenario = MakeScenario();
  scenario->grids.chitGrid(700, 565) = 116;  // last battlefield row
  scenario->grids.chitGrid(12, 34) = -1;
  scenario->grids.chitGrid(40, 40) = 16;
  WriteScenario(*scenario, kModule1 / "savedata.dat");
  auto battle = EarlierBattle();
  battle->screens.selectedModule = 1;

  EXPECT_TRUE(ModuleLoader(*battle)) << battle->menu.loadFailedReason;

  EXPECT_EQ(battle->grids.chitGrid(700, 565), 116);
  EXPECT_EQ(battle->grids.chitGrid(12, 34), -1);
  EXPECT_EQ(battle->grids.chitGrid(40, 40), 16);
  EXPECT_EQ(battle->command.commandRadius, 123);
  EXPECT_TRUE(battle->menu.loadFailedLine.empty());
}

// In play: the broken module brings the player back to the menu with the
// message; a good module chosen next loads and clears it.
TEST_F(ModuleLoadingTest, BrokenModuleReturnsToTheMenuWithAMessage) {
  MakeModuleFolder(kModule1, 0x102030);
  WritePicture("modules/module2/userstuff/baseboard.png", 800, 566, 0x777777);
  WriteBytes("modules/module2/userstuff/savedata.dat", "short");
  WriteBytes("modules/menu.txt", "First\nSecond\n");
  auto battle = std::make_unique<Battle>();
  const ScriptRun run = RunScriptedGame([&] { RunWargame(*battle); }, R"(
key 13
wait 2
key 50
wait 2
expect-text 40 115 Second
expect-text 10 40 The module in .\modules\module2\userstuff could not be loaded:
expect-text 10 59 savedata.dat:
key 49
wait 2
key 27
wait 2
expect-text 30 130 Press RETURN / ENTER To play The Game
key 27
)");
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(battle->menu.loadFailedLine.empty());
  EXPECT_EQ(battle->command.commandRadius, 123);
  EXPECT_EQ(battle->grids.chitGrid(kComputerX, kComputerY), 101);
}

}  // namespace

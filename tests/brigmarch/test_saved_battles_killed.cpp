// A saved battle is whole as a pair: a save killed at any instant (by a
// signal, or by the file size limit in the middle of a write) leaves the old
// pair or the new one to load, never one file of each, and the next Save or
// Load tidies the folder up, even when that tidying is killed in turn.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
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

// Battle `v`: everything the pair holds (grids, command values, names, turn
// counters, the rest of the turn table) differs from any other v, so one
// file of one save beside the other of another shows.
std::unique_ptr<Battle> MakeBattle(int v) {
  auto b = BattleOfModule();
  b->grids.chitGrid(100 + v, 200) = 3;
  b->grids.strengthGrid(100 + v, 200) = 4 + v;
  b->grids.antiArmorGrid(500, 100 + v) = 1;
  b->grids.terrainGrid(799, 599) = 300 + v;
  b->command.commandRadius = 120 + v;
  b->command.commandRangeBonus = 40 + v;
  b->chitName[2] = u"Sample " + std::u16string(1, static_cast<char16_t>(u'a' + v)) + u"  Strength =  ";
  b->turns.turnNumber = 3 + v;
  b->turns.turnsAtPlus100 = 1 + v;
  b->turns.turnsAtMinus100 = -2 - v;
  b->tables.turnTable[0][0] = 7 + v;
  b->tables.turnTable[4][4] = -v;
  // As a save stores the counters, so the table compares whole.
  b->tables.turnTable[1][1] = b->turns.turnNumber;
  b->tables.turnTable[1][2] = b->turns.turnsAtPlus100;
  b->tables.turnTable[1][3] = b->turns.turnsAtMinus100;
  return b;
}

testing::AssertionResult IsBattle(const Battle& loaded, int v) {
  const auto want = MakeBattle(v);
  const auto got = GridsInFileOrder(loaded.grids);
  const auto expected = GridsInFileOrder(want->grids);
  for (int g = 0; g < kBoardGridCount; ++g) {
    if (got[g]->cells != expected[g]->cells) {
      return testing::AssertionFailure() << "grid " << g << " is not battle " << v << "'s";
    }
  }
  if (loaded.command.commandRadius != want->command.commandRadius ||
      loaded.command.commandRangeBonus != want->command.commandRangeBonus) {
    return testing::AssertionFailure() << "command values " << loaded.command.commandRadius << ", "
                                       << loaded.command.commandRangeBonus << " are not battle " << v << "'s";
  }
  if (loaded.chitName != want->chitName) return testing::AssertionFailure() << "names are not battle " << v << "'s";
  if (loaded.turns.turnNumber != want->turns.turnNumber ||
      loaded.turns.turnsAtPlus100 != want->turns.turnsAtPlus100 ||
      loaded.turns.turnsAtMinus100 != want->turns.turnsAtMinus100 ||
      loaded.tables.turnTable != want->tables.turnTable) {
    return testing::AssertionFailure() << "turn " << loaded.turns.turnNumber << " and its table are not battle " << v
                                       << "'s";
  }
  return testing::AssertionSuccess();
}

// Everything in the folder but the pair itself: staged files, temporaries.
std::vector<std::string> Litter() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kModule1)) {
    const std::string name = entry.path().filename().string();
    if (name != "save.dat" && name != "turn.dat") names.push_back(name);
  }
  return names;
}

// Where and how the child process dies. The hook is a plain function, so
// what it is to do lives in the child's own copy of these.
enum class Death { kSigkill, kFileLimit };
SavePairStep stopStep;
Death stopDeath;

void DieAtStop(SavePairStep step) {
  if (step != stopStep) return;
  if (stopDeath == Death::kSigkill) std::raise(SIGKILL);
  // The 100-byte turn file is the next write: it dies halfway with SIGXFSZ.
  const rlimit limit{50, 50};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Runs `act` in a child process; the signal that ended it, or 0 when it
// came to its end.
int SignalThatEnded(const std::function<void()>& act) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(SIGXFSZ, SIG_DFL);
    act();
    ::_exit(0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class KilledSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(kModule1); }
  void TearDown() override { SetSavePairStepHook(nullptr); }
  TempWorkingFolder folder_;
};

constexpr int kOld = 1, kNew = 2, kNext = 3;
constexpr int kNoPair = 0;

TEST_F(KilledSaveTest, EveryCrashLeavesTheOldPairOrTheNewOne) {
  const struct {
    const char* name;
    bool earlierSave;           // battle kOld saved before
    rlim_t fileLimit;           // bytes a file may reach in the save; 0 for no limit
    std::optional<SavePairStep> stop;
    Death death;
    int endsBy;                 // the signal that ends the save
    std::optional<SavePairStep> loadKilledAt;  // then a Load, itself killed there
    int loads;                  // the battle a Load gives afterwards
  } crashes[] = {
      {"writing save.dat.new", true, 8'000'000, std::nullopt, Death::kSigkill, SIGXFSZ, std::nullopt, kOld},
      {"writing turn.dat.new", true, 0, SavePairStep::kBattleFileStaged, Death::kFileLimit, SIGXFSZ, std::nullopt,
       kOld},
      {"save.dat.new staged", true, 0, SavePairStep::kBattleFileStaged, Death::kSigkill, SIGKILL, std::nullopt, kOld},
      {"both staged", true, 0, SavePairStep::kBothStaged, Death::kSigkill, SIGKILL, std::nullopt, kOld},
      {"between the renames", true, 0, SavePairStep::kBattleFileReplaced, Death::kSigkill, SIGKILL, std::nullopt,
       kNew},
      {"after both renames", true, 0, SavePairStep::kBothReplaced, Death::kSigkill, SIGKILL, std::nullopt, kNew},
      {"between the renames, the Load killed before rolling forward", true, 0, SavePairStep::kBattleFileReplaced,
       Death::kSigkill, SIGKILL, SavePairStep::kRollForward, kNew},
      {"both staged, the Load killed between its removes", true, 0, SavePairStep::kBothStaged, Death::kSigkill,
       SIGKILL, SavePairStep::kDiscardBetweenRemoves, kOld},
      {"first save ever, between the renames", false, 0, SavePairStep::kBattleFileReplaced, Death::kSigkill, SIGKILL,
       std::nullopt, kNew},
      {"first save ever, both staged", false, 0, SavePairStep::kBothStaged, Death::kSigkill, SIGKILL, std::nullopt,
       kNoPair},
  };
  // What comes after the crash. A next Save killed once its own save.dat.new
  // is staged must still leave the crashed save's outcome: had it staged over
  // what the crash left instead of finishing it, the two would mix.
  enum class Next { kLoad, kSave, kKilledSave };
  const struct {
    Next next;
    const char* name;
  } nexts[] = {{Next::kLoad, ", then Load"}, {Next::kSave, ", then Save"},
               {Next::kKilledSave, ", then a Save killed once save.dat.new is staged"}};
  for (const auto& crash : crashes) {
    for (const auto& [next, nextName] : nexts) {
      SCOPED_TRACE(std::string(crash.name) + nextName);
      fs::remove_all(kModule1);
      fs::create_directories(kModule1);
      if (crash.earlierSave) {
        auto old = MakeBattle(kOld);
        SaveBattle(*old);
        ASSERT_EQ(old->savedBattles.fileMessage, "");
      }

      const int ended = SignalThatEnded([&] {
        auto battle = MakeBattle(kNew);
        if (crash.fileLimit != 0) {
          const rlimit limit{crash.fileLimit, crash.fileLimit};
          setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (crash.stop) {
          stopStep = *crash.stop;
          stopDeath = crash.death;
          SetSavePairStepHook(DieAtStop);
        }
        SaveBattle(*battle);
      });
      ASSERT_EQ(ended, crash.endsBy);
      if (crash.loadKilledAt) {
        const int loadEnded = SignalThatEnded([&] {
          stopStep = *crash.loadKilledAt;
          stopDeath = Death::kSigkill;
          SetSavePairStepHook(DieAtStop);
          auto battle = BattleOfModule();
          LoadBattle(*battle);
        });
        ASSERT_EQ(loadEnded, SIGKILL) << "the Load never came to that step";
      }

      if (next == Next::kSave) {
        auto saving = MakeBattle(kNext);
        SaveBattle(*saving);
        EXPECT_EQ(saving->savedBattles.fileMessage, "");
        EXPECT_EQ(saving->toggles.saveButtonState, 1);
        EXPECT_EQ(Litter(), std::vector<std::string>{});
      } else if (next == Next::kKilledSave) {
        const int saveEnded = SignalThatEnded([&] {
          stopStep = SavePairStep::kBattleFileStaged;
          stopDeath = Death::kSigkill;
          SetSavePairStepHook(DieAtStop);
          auto saving = MakeBattle(kNext);
          SaveBattle(*saving);
        });
        ASSERT_EQ(saveEnded, SIGKILL);
      }
      auto loaded = BattleOfModule();
      LoadBattle(*loaded);
      const int want = next == Next::kSave ? kNext : crash.loads;
      if (want == kNoPair) {
        EXPECT_EQ(loaded->savedBattles.fileMessage, "Battle not loaded: save.dat: missing or unreadable");
      } else {
        EXPECT_EQ(loaded->savedBattles.fileMessage, "");
        EXPECT_TRUE(IsBattle(*loaded, want));
      }
      EXPECT_EQ(Litter(), std::vector<std::string>{});
    }
  }
}

// Makes the second rename fail: turn.dat becomes a folder right after
// save.dat is replaced.
void TurnFileBecomesAFolder(SavePairStep step) {
  if (step != SavePairStep::kBattleFileReplaced) return;
  fs::remove(kModule1 / "turn.dat");
  fs::create_directories(kModule1 / "turn.dat" / "x");
}

// When turn.dat cannot be replaced after save.dat was, the new turn file
// stays staged; Save and Load both refuse the mixed pair, changing nothing,
// until it can be put in place, and then the new pair loads.
TEST_F(KilledSaveTest, ATurnFileThatCannotBeReplacedWaitsForTheNextSaveOrLoad) {
  const fs::path save = kModule1 / "save.dat";
  const fs::path turnStaged = kModule1 / (std::string("turn.dat") + kStagedSuffix);
  auto old = MakeBattle(kOld);
  SaveBattle(*old);
  ASSERT_EQ(old->savedBattles.fileMessage, "");

  auto saved = MakeBattle(kNew);
  SetSavePairStepHook(TurnFileBecomesAFolder);
  SaveBattle(*saved);
  SetSavePairStepHook(nullptr);
  EXPECT_EQ(saved->savedBattles.fileMessage,
            "Battle not saved whole: turn.dat could not be replaced; the next Save or Load finishes it");
  EXPECT_EQ(saved->toggles.saveButtonState, 0);
  EXPECT_EQ(Litter(), std::vector<std::string>{turnStaged.filename().string()});
  const auto saveBytes = FileBytes(save);
  const auto stagedBytes = FileBytes(turnStaged);
  ASSERT_EQ(stagedBytes.size(), 100u);

  auto loading = MakeBattle(5);
  loading->toggles.loadButtonState = 1;
  LoadBattle(*loading);
  EXPECT_EQ(loading->savedBattles.fileMessage, "Battle not loaded: turn.dat of the last save could not be replaced");
  EXPECT_TRUE(IsBattle(*loading, 5));
  EXPECT_EQ(loading->toggles.loadButtonState, 1);
  EXPECT_EQ(loading->backup.chitBackupGrid(105, 200), 0) << "the undo copy was taken";

  auto saving = MakeBattle(kNext);
  SaveBattle(*saving);
  EXPECT_EQ(saving->savedBattles.fileMessage,
            "Battle not saved: turn.dat of the last save could not be replaced in .\\modules\\module1\\userstuff");
  EXPECT_EQ(saving->toggles.saveButtonState, 0);
  EXPECT_EQ(FileBytes(save), saveBytes);
  EXPECT_EQ(FileBytes(turnStaged), stagedBytes);
  EXPECT_EQ(Litter(), std::vector<std::string>{turnStaged.filename().string()});

  fs::remove_all(kModule1 / "turn.dat");
  auto loaded = BattleOfModule();
  LoadBattle(*loaded);
  EXPECT_EQ(loaded->savedBattles.fileMessage, "");
  EXPECT_TRUE(IsBattle(*loaded, kNew));
  EXPECT_EQ(Litter(), std::vector<std::string>{});
}

}  // namespace

// The replay program as a process: its arguments, its exit statuses, and a
// short scripted play of each game that is built.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kBin = GAME_BIN_DIR;

struct Result {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs replay from `from` (the test's working folder when empty).
Result RunReplay(const std::string& arguments, const fs::path& from = {}) {
  Result result;
  std::string command = (kBin / "replay").string() + " " + arguments + " 2>&1";
  if (!from.empty()) command = "cd '" + from.string() + "' && " + command;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("replay_test_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Script(const std::string& text) {
    fs::path path = folder_ / ("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(path) << text;
    return path.string();
  }

  fs::path folder_;
  int scripts_ = 0;
};

TEST_F(ReplayTest, BadArgumentsGiveUsageAndStatusTwo) {
  const std::string cases[] = {"", "starhaul", "chess " + Script("key 27"), "starhaul a b c", "starhaul a --dir"};
  for (const std::string& arguments : cases) {
    Result result = RunReplay(arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_NE(result.output.find("usage: replay GAME SCRIPT"), std::string::npos) << arguments << result.output;
  }
}

// Each game that is built: plays to Escape, refuses a missing script and a
// bad step, and reports a game that does not end.
TEST_F(ReplayTest, PlaysEachBuiltGame) {
  int played = 0;
  for (const std::string game : {"starhaul", "brigmarch"}) {
    if (!fs::exists(kBin / game)) continue;
    ++played;
    const fs::path shot = folder_ / (game + ".png");
    Result result = RunReplay(game + " " + Script("wait 3\nshot " + shot.string() + "\nkey 27\n"));
    EXPECT_EQ(result.status, 0) << game << result.output;
    EXPECT_TRUE(fs::exists(shot)) << game;

    result = RunReplay(game + " " + (folder_ / "missing.txt").string());
    EXPECT_EQ(result.status, 2) << game;
    EXPECT_NE(result.output.find("missing.txt"), std::string::npos) << result.output;

    result = RunReplay(game + " " + Script("wait 1\nfly 3\n"));
    EXPECT_EQ(result.status, 2) << game;
    EXPECT_NE(result.output.find("line 2"), std::string::npos) << result.output;

    result = RunReplay(game + " " + Script("wait 1\n"));
    EXPECT_EQ(result.status, 3) << game << result.output;
  }
  if (played == 0) GTEST_SKIP() << "no game is built yet";
}

TEST_F(ReplayTest, DirIsTheGamesWorkingFolder) {
  if (!fs::exists(kBin / "starhaul")) GTEST_SKIP() << "starhaul is not built yet";
  fs::path games = folder_ / "games";
  fs::create_directories(games);
  Result result = RunReplay("starhaul " + Script("wait 1\nshot here.png\nkey 27\n") + " --dir " + games.string());
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(fs::exists(games / "here.png")) << "relative paths are taken from DIR";

  result = RunReplay("starhaul " + Script("key 27\n") + " --dir " + (folder_ / "nowhere").string());
  EXPECT_EQ(result.status, 2) << result.output;
}

// A relative script is named from where replay started; the game then runs
// in DIR, or in replay's own folder without --dir.
TEST_F(ReplayTest, ScriptIsFoundBeforeTheMoveToTheGamesFolder) {
  if (!fs::exists(kBin / "starhaul")) GTEST_SKIP() << "starhaul is not built yet";
  fs::create_directories(folder_ / "games");
  const std::string shot = "replay_shot_" + std::to_string(::getpid()) + ".png";
  const struct {
    std::string dirArguments;
    fs::path shotFolder;
  } cases[] = {{"", kBin}, {" --dir games", folder_ / "games"}};
  for (const auto& c : cases) {
    const std::string script = fs::path(Script("wait 1\nshot " + shot + "\nkey 27\n")).filename().string();
    Result result = RunReplay("starhaul " + script + c.dirArguments, folder_);
    EXPECT_EQ(result.status, 0) << c.dirArguments << result.output;
    EXPECT_TRUE(fs::exists(c.shotFolder / shot)) << c.dirArguments;
    EXPECT_FALSE(fs::exists(folder_ / shot)) << c.dirArguments;
    fs::remove(c.shotFolder / shot);
  }
}

// A battle tests its buttons one after another in a frame, each asking for
// the left button afresh: a scripted click on End Turn, the fifth of them,
// must still reach it. The report under the pointer shows the turn counted.
TEST_F(ReplayTest, ClickReachesEveryButtonOfABattleFrame) {
  if (!fs::exists(kBin / "brigmarch") || !fs::exists(kBin / "modules" / "module1")) {
    GTEST_SKIP() << "brigmarch or its content is not built yet";
  }
  const std::string script =
      "key 13\nwait 2\nkey 49\nwait 5\n"
      "move 100 580\nwait 2\nexpect-text 10 290 Turn = 0\n"
      "move 740 580\nclick 1\n"          // End Turn: the computer plays, then the results viewer
      "move 400 300\nclick 2\n"          // a right click closes the viewer
      "move 100 580\nwait 3\nexpect-text 10 290 Turn = 1\n"
      "key 27\nwait 2\nkey 27\n";
  Result result = RunReplay("brigmarch " + Script(script));
  EXPECT_EQ(result.status, 0) << result.output;
}

}  // namespace

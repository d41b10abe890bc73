// Headless play from input scripts, driven by tiny games written here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform.h"
#include "script.h"

namespace {

// A game that loops on frames until Escape, showing two texts; it tests
// Escape before the flip, so its first query comes before any frame.
void TextGame() {
  for (;;) {
    ClearScreen();
    DrawScreenString("LOS Was Bad#", 16, 32);
    DrawScreenString("HELLO", 100, 200);
    if (CountKeyPresses(kKeyEscape)) return;
    FlipBuffers(-1);
  }
}

TEST(ScriptTest, StepsThatDoNotParseStopTheRunBeforeTheGameStarts) {
  struct Case {
    const char* script;
    int line;
  };
  const Case cases[] = {
      {"jump 3", 1},
      {"key", 1},
      {"key 256", 1},
      {"key A", 1},
      {"move 1", 1},
      {"move 1 2 3", 1},
      {"press 0", 1},
      {"click 4", 1},
      {"release", 1},
      {"wheel many", 1},
      {"wait -1", 1},
      {"clock 4294967296", 1},
      {"shot", 1},
      {"expect-text 1 2", 1},
      {"print-text 0 0 0", 1},
      {"print-text 0 0 101", 1},
      {"# fine\n\nkey 27\n  key 27 junk", 4},
  };
  for (const Case& c : cases) {
    bool started = false;
    ScriptRun run = RunScriptedGame([&] { started = true; }, c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.message.find("line " + std::to_string(c.line) + ":"), std::string::npos)
        << c.script << " -> " << run.message;
    EXPECT_FALSE(started) << c.script;
  }
}

TEST(ScriptTest, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
  ScriptRun run = RunScriptedGame(TextGame, "# a comment\r\n\r\n   key 27   # Escape\r\n\n");
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(run.message, "");
}

TEST(ScriptTest, ScriptThatCannotBeReadGivesStatusTwo) {
  for (const char* path : {"/nonexistent/folder/play.txt", "/"}) {
    bool started = false;
    ScriptRun run = RunScriptFile([&] { started = true; }, path);
    EXPECT_EQ(run.status, 2) << path;
    EXPECT_NE(run.message.find(path), std::string::npos) << run.message;
    EXPECT_FALSE(started);
  }
}

TEST(ScriptTest, ScriptFileIsPlayed) {
  auto path = std::filesystem::temp_directory_path() / ("pio_script_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << "wait 1\nexpect-text 100 200 HELLO\nkey 27\n";
  ScriptRun run = RunScriptFile(TextGame, path.string());
  EXPECT_EQ(run.status, 0) << run.message;
  std::filesystem::remove(path);
}

// Input steps, one per input query, against a game that polls in a fixed
// order. Ops: k/K test key 65/66, x/y the pointer, 1/2 a button, w the
// wheel, f a flip and F a keyboard flush (which answer nothing).
TEST(ScriptTest, EachInputStepTakesEffectAtOneQueryInOrder) {
  struct Case {
    const char* script;
    const char* ops;
    std::vector<int> answers;
  };
  const Case cases[] = {
      {"key 65 66 65", "kK", {2, 1}},                       // all keys of a step at once
      {"key 65\nkey 66", "KkK", {0, 1, 1}},                 // the second step waits for the next query
      {"key 65", "fk", {1}},                                // a flip takes no step
      {"move 100 200\nmove 900 -5", "xxy", {100, 799, 0}},  // clamped to the picture
      // A click holds its button until a tick has passed after the game
      // first saw it down, so every test of one frame sees it.
      {"click 1", "xx1111", {0, 0, 1, 1, 1, 1}},
      {"click 1", "xx1f1", {0, 0, 1, 0}},
      {"click 1", "xfx1f1", {0, 0, 1, 0}},                  // a tick before it was seen counts for nothing
      {"click 1", "2f2f1f1", {0, 0, 1, 0}},                 // only its own button counts as seen
      {"click 1\nkey 65", "1fkf1k", {1, 0, 0, 1}},         // the step after it waits for the release
      {"press 2\nrelease 2", "1122", {0, 0, 1, 0}},         // only its own button counts as seen
      {"release 1", "1", {0}},                              // nothing to wait for
      {"wheel 3\nwheel -1", "ww", {3, 2}},
      {"wait 2\nkey 65", "kfkfk", {0, 0, 1}},
      {"key 65\nwait 0\nkey 66", "kK", {1, 1}},
      {"key 65\nkey 66", "kFK", {1, 0}},                   // a flush is a query too: it forgets what it took
  };
  for (const Case& c : cases) {
    std::vector<int> answers;
    ScriptRun run = RunScriptedGame(
        [&] {
          for (const char* op = c.ops; *op; ++op) {
            switch (*op) {
              case 'k': answers.push_back(CountKeyPresses('A')); break;
              case 'K': answers.push_back(CountKeyPresses('B')); break;
              case 'x': answers.push_back(MousePosX()); break;
              case 'y': answers.push_back(MousePosY()); break;
              case '1': answers.push_back(MouseButtonDown(1)); break;
              case '2': answers.push_back(MouseButtonDown(2)); break;
              case 'w': answers.push_back(MouseWheelPos()); break;
              case 'f': FlipBuffers(-1); break;
              case 'F': FlushKeyboard(); break;
            }
          }
        },
        c.script);
    EXPECT_EQ(run.status, 0) << c.script << ": " << run.message;
    EXPECT_EQ(answers, c.answers) << c.script << " with " << c.ops;
  }
}

TEST(ScriptTest, LoopThatPollsWithoutFlippingStillSeesTimePass) {
  long queries = 0;
  ScriptRun run = RunScriptedGame(
      [&] {
        do ++queries;
        while (CountKeyPresses('A') == 0);
      },
      "wait 3\nkey 65");
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(queries, 3000) << "a tick after every 1000 queries without a flip";
}

TEST(ScriptTest, WaitLetsTicksPass) {
  uint64_t seenAtFlip = 0;
  ScriptRun run = RunScriptedGame(
      [&] {
        for (;;) {
          FlipBuffers(-1);
          if (CountKeyPresses('A')) {
            seenAtFlip = FlipCount();
            return;
          }
        }
      },
      "wait 5\nkey 65");
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(seenAtFlip, 5u);
}

TEST(ScriptTest, ClockAtTheTopIsSetBeforeTheGameStarts) {
  std::vector<uint32_t> readings;
  auto game = [&] {
    SeedRandom(static_cast<int>(MillisecondClock()));
    readings.push_back(MillisecondClock());
    for (;;) {
      FlipBuffers(-1);
      if (CountKeyPresses('A')) readings.push_back(MillisecondClock());
      if (CountKeyPresses(kKeyEscape)) return;
    }
  };
  ScriptRun run = RunScriptedGame(game, "clock 123456\nwait 2\nkey 65\nclock 5000\nwait 6\nkey 65\nkey 27");
  EXPECT_EQ(run.status, 0) << run.message;
  // 2 ticks after the start: 123456 + 33; 6 ticks after the second clock: 5000 + 100.
  EXPECT_EQ(readings, (std::vector<uint32_t>{123456, 123489, 5100}));
  EXPECT_EQ(RandomState(), 123456u);

  readings.clear();
  run = RunScriptedGame(game, "wait 7\nkey 65\nkey 27");
  EXPECT_EQ(readings, (std::vector<uint32_t>{0, 116})) << "without a clock step it starts at 0";
}

TEST(ScriptTest, ShotWritesTheShownFrame) {
  auto folder = std::filesystem::temp_directory_path() / ("pio_shot_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto file = folder / "frame.png";
  ScriptRun run = RunScriptedGame(TextGame, "wait 1\nshot " + file.string() + "\nkey 27");
  EXPECT_EQ(run.status, 0) << run.message;
  int picture = LoadImageFile(file.string(), -1);
  EXPECT_GT(picture, 0);
  EXPECT_EQ(ImageWidth(picture), 800);
  EXPECT_EQ(ImageHeight(picture), 600);

  run = RunScriptedGame(TextGame, "wait 1\nshot " + (folder / "no" / "such" / "x.png").string() + "\nkey 27");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.message.find("line 2:"), std::string::npos) << run.message;
  std::filesystem::remove_all(folder);
}

TEST(ScriptTest, ExpectTextPassesOrFailsTheRun) {
  struct Case {
    const char* script;
    int status;
    const char* messagePart;
  };
  const Case cases[] = {
      {"wait 1\nexpect-text 16 32 LOS Was Bad#\nkey 27", 0, ""},  // '#' and spaces belong to the text
      {"wait 1\nexpect-text 100 200 HELLO\nkey 27", 0, ""},
      {"wait 1\nexpect-text 92 200  HELLO \nkey 27", 0, ""},  // blank cells read as spaces
      {"wait 1\nexpect-text 100 200 HELL0\nkey 27", 2, "line 2:"},
      {"wait 1\nexpect-text 101 200 HELLO\nkey 27", 2, "line 2:"},
      {"expect-text 100 200 HELLO\nkey 27", 2, "line 1:"},  // nothing shown yet
      {"wait 1\nkey 27\nexpect-text 100 200 HELLO", 2, "line 3:"},  // a check that never ran fails
  };
  for (const Case& c : cases) {
    ScriptRun run = RunScriptedGame(TextGame, c.script);
    EXPECT_EQ(run.status, c.status) << c.script << ": " << run.message;
    EXPECT_NE(run.message.find(c.messagePart), std::string::npos) << c.script << ": " << run.message;
  }
}

TEST(ScriptTest, PrintTextCollectsWhatIsShown) {
  ScriptRun run = RunScriptedGame(TextGame, "wait 1\nprint-text 100 200 5\nprint-text 92 200 7\nkey 27");
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(run.printed, "HELLO\n HELLO \n");
}

TEST(ScriptTest, GameThatDoesNotEndGivesStatusThree) {
  struct Case {
    const char* name;
    const char* script;
    const char* messagePart;
  };
  // Flips forever and reads only key 65.
  auto endless = [] {
    for (;;) {
      FlipBuffers(-1);
      CountKeyPresses('A');
    }
  };
  // Flips forever and never reads input.
  auto deaf = [] {
    for (;;) FlipBuffers(-1);
  };
  ScriptRun run = RunScriptedGame(endless, "key 65");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.message.find("600 ticks after the last step"), std::string::npos) << run.message;
  EXPECT_EQ(FlipCount(), 601u) << "the key was taken at the first query, after the first flip";

  run = RunScriptedGame(deaf, "wait 10\nkey 27");
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.message.find("line 2:"), std::string::npos) << run.message;
}

TEST(ScriptTest, GameCannotSwallowTheEndOfTheRun) {
  int swallowed = 0;
  ScriptRun run = RunScriptedGame(
      [&] {
        for (;;) {
          try {
            for (;;) FlipBuffers(-1);
          } catch (...) {
            if (++swallowed == 3) return;
          }
        }
      },
      "");
  EXPECT_EQ(swallowed, 3);
  EXPECT_EQ(run.status, 3) << "a game that returns after catching still failed";
}

TEST(ScriptTest, GameStatusIsTheRunsStatus) {
  EXPECT_EQ(RunScriptedGame([] { EndProgram(5); }, "").status, 5);
  EXPECT_EQ(RunScriptedGame([] {}, "").status, 0);
  ScriptRun run = RunScriptedGame([] {}, "key 27");
  EXPECT_EQ(run.status, 0) << "input left over is no failure";
  EXPECT_NE(run.message.find("line 1"), std::string::npos) << run.message;
}

TEST(ScriptTest, RunsAreRepeatable) {
  auto game = [] {
    for (;;) {
      ClearScreen();
      DrawScreenString(IntToString(RandomIntInRange(0, 999999)), MousePosX(), 10);
      FlipBuffers(-1);
      if (CountKeyPresses(kKeyEscape)) return;
    }
  };
  const char* script = "move 300 0\nwait 20\nmove 10 0\nwait 5\nkey 27";
  ScriptRun first = RunScriptedGame(game, script);
  std::vector<uint32_t> frame(ShownFrame(), ShownFrame() + 800 * 600);
  uint32_t state = RandomState();
  ScriptRun second = RunScriptedGame(game, script);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(RandomState(), state);
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), ShownFrame()));
}

}  // namespace

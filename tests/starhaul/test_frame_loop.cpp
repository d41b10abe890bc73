// Play tests of the frame loop, the status panel, the wormholes and the
// saved game, run headless from input scripts. Every script starts with a
// fixed clock, which seeds the galaxy, so a test can work out what the
// player's first sector holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <filesystem>

#include "platform.h"
#include "program.h"
#include "script.h"
#include "starhaul.h"
#include "temp_folder.h"

namespace {

// The current map as a game started at this clock has it.
std::unique_ptr<TradingGame> FirstSystem(uint32_t clock) {
  auto game = std::make_unique<TradingGame>();
  SeedRandom(static_cast<int32_t>(clock));
  GenerateSystemMap(*game, 0);
  return game;
}

// The first clock (from `from`) whose starting sector has (or has not) a
// wormhole.
uint32_t ClockWithStartWormhole(bool wanted, uint32_t from = 1000) {
  for (uint32_t clock = from;; ++clock) {
    SeedRandom(static_cast<int32_t>(clock));
    for (int i = 0; i < 54 * 6 + 5; ++i) RandomIntInRange(0, 1);  // to cell (30, 29)'s wormhole
    const bool has = RandomIntInRange(1, 1000) <= 49;
    if (has == wanted) return clock;
  }
}

std::string Expect(int x, int y, const std::string& text) {
  return "expect-text " + std::to_string(x) + " " + std::to_string(y) + " " + text + "\n";
}

// Lines of the status panel stand 15 pixels apart in a 16-pixel font, so a
// descender of one line can reach into the top row of the next, where the
// reader shows '?'. A check of such a line accepts '?' there, but only a few.
struct ShownLine {
  int x, y;
  std::string text;
};

std::string PrintSteps(const std::vector<ShownLine>& lines) {
  std::string steps;
  for (const ShownLine& l : lines) {
    steps += "print-text " + std::to_string(l.x) + " " + std::to_string(l.y) + " " +
             std::to_string(l.text.size()) + "\n";
  }
  return steps;
}

void ExpectPrintedLines(const std::string& printed, const std::vector<ShownLine>& lines) {
  std::size_t at = 0;
  for (const ShownLine& l : lines) {
    const std::size_t end = printed.find('\n', at);
    ASSERT_NE(end, std::string::npos) << "nothing printed for " << l.text;
    const std::string shown = printed.substr(at, end - at);
    at = end + 1;
    ASSERT_EQ(shown.size(), l.text.size());
    int overlapped = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == '?') {
        ++overlapped;
      } else {
        EXPECT_EQ(shown[i], l.text[i]) << "\"" << shown << "\" for \"" << l.text << "\"";
      }
    }
    EXPECT_LE(overlapped * 4, static_cast<int>(shown.size())) << "\"" << shown << "\" for \"" << l.text << "\"";
  }
}

class PlayTest : public testing::Test {
 protected:
  ScriptRun Run(const std::string& script) { return RunScriptedGame(RunStarhaulProgram, script); }
  TempWorkingFolder folder_;
};

const char* const kPirateTexts[] = {"No Pirates around", "One Pirate Here",  "Two Pirates Here",
                                    "Three Pirates Here", "Four Pirates Here", "Five Pirates Here"};
const char* const kPoliceTexts[] = {"No Law around",     "One Police here",  "Two Police Here",
                                    "Three Police Here", "Four Police Here", "Five Police Here"};
const char* const kNeutralTexts[] = {"No Neutral around",  "One Neutral here",  "Two Neutral Here",
                                     "Three Neutral Here", "Four Neutral Here", "Five Neutral Here"};
const char* const kPlaceTexts[] = {"OuterSpace", "SpaceStation (", "Planet (", "Asteroid Mining Colony (",
                                   "Secret MoonBase ("};

}  // namespace

TEST_F(PlayTest, FirstFrameShowsTheStartingPanel) {
  constexpr uint32_t kClock = 4321;
  auto start = FirstSystem(kClock);
  const int place = start->maps.Current(30, 29, placeType);
  std::string placeLine = kPlaceTexts[place];
  if (place != OuterSpace) placeLine += std::to_string(start->maps.Current(30, 29, baseStrength)) + ")";

  const std::vector<ShownLine> lines = {
      {10, 10, "Scout Ship (2)"},
      {10, 25, "Only 1 Weapon (2)"},
      {10, 40, "Only Tiny Force Shield (2)"},
      {10, 55, "Crew Level 1"},
      {10, 70, "Cargo Bay size 1"},
      {10, 90, placeLine},
      {10, 105, "Sector [405]"},
      {30, 120, "In System 1"},
      {10, 144, "SENSORS"},
      {20, 160, kPirateTexts[start->maps.Current(30, 29, pirateCount)]},
      {20, 175, kPoliceTexts[start->maps.Current(30, 29, policeCount)]},
      {20, 190, kNeutralTexts[start->maps.Current(30, 29, neutralCount)]},
      {10, 210, "Total Special Weapons = 0"},
      {10, 240, "Total Credits = 50000"},
      {10, 255, "Banked Credits = 50000"},
      {10, 270, "Credits on Ship = 0"},
      {10, 295, "BANK SHIP CREDITs 'B'"},
      {10, 310, "ATTACK SPACECRAFT 'C'"},
      {10, 325, "ATTACK BASE       'A'"},
      {10, 340, "RUN FROM COMBAT   'R'"},
      {10, 355, "SPEC/WEAPON FIRE  'F'"},
      {10, 370, "TRADE WITH BASE   'T'"},
      {10, 385, "UPGRADE SHIP      'Y'"},
      {10, 400, "SPEC/WEAPON PRICE 'W'"},
      {10, 415, "ACCEPT A MISSION  'M'"},
      {10, 430, "JUMP INTO WORMHOLE'J'"},
      {10, 445, "BUY WORMHOLEs MAPs'P'"},
      {10, 460, "LOAD SAVED GAME   'L'"},
      {10, 475, "SAVE GAME         'S'"},
      {10, 500, "TURN COUNTDOWN 50"},
      {275, 423, std::string(40, ' ')},  // both message lines empty
      {275, 443, std::string(40, ' ')},
  };
  const ScriptRun run = Run("clock 4321\nwait 1\n" + PrintSteps(lines) + "key 27\n");
  EXPECT_EQ(run.status, 0) << run.message;
  ExpectPrintedLines(run.printed, lines);
  EXPECT_EQ(FlipCount(), 1u);

  // The title block: its middle line runs through the title's glyphs, so it
  // is compared with the title and the three lines drawn here.
  const std::vector<uint32_t> shown(ShownFrame(), ShownFrame() + kScreenWidth * kScreenHeight);
  ClearScreen();
  DrawScreenString("Starhaul", 670, 10);
  DrawScreenLine(665, 9, 795, 9, 1);
  DrawScreenLine(665, 23, 795, 23, 1);
  DrawScreenLine(665, 69, 795, 69, 1);
  for (int y = 0; y < 80; ++y) {
    for (int x = 660; x < kScreenWidth; ++x) {
      ASSERT_EQ(shown[y * kScreenWidth + x], Framebuffer()[y * kScreenWidth + x]) << x << "," << y;
    }
  }
}

TEST_F(PlayTest, EscapeBeforeTheFirstFrameEndsAtOnce) {
  const ScriptRun run = Run("clock 5\nkey 27\n");
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(FlipCount(), 0u);
}

TEST_F(PlayTest, WormholeMapsAreBoughtFromTheBankUntilItHoldsTooLittle) {
  // 50000 -> 40000 -> 30000 -> 20000 -> 10000, then refused at exactly 10000.
  // Two presses in one frame buy once.
  std::string script = "clock 77\nwait 1\n";
  for (int bank = 40000; bank >= 10000; bank -= 10000) {
    script += std::string(bank == 40000 ? "key 80 80" : "key 80") + "\nwait 1\n" + Expect(275, 423, "MAPs DIGITAL DOWNLOAD 10000C") + "wait 1\n" +
              Expect(10, 255, "Banked Credits = " + std::to_string(bank));
  }
  script += "key 80\nwait 1\n" + Expect(275, 423, "YOU DO NOT HAVE the CREDITs 10000") + "wait 1\n" +
            Expect(10, 255, "Banked Credits = 10000") + "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
}

TEST_F(PlayTest, JumpTakesTheShipToTheWormholesSystem) {
  const uint32_t clock = ClockWithStartWormhole(true);
  auto start = FirstSystem(clock);
  const int destination = start->maps.Current(30, 29, wormholeTo);
  ASSERT_GT(destination, 0);
  const std::string system = std::to_string(destination);

  // The jump frame still shows the system left; the next one the new system.
  const std::vector<ShownLine> jumpFrame = {{275, 423, "HYPERJUMPED to System " + system + " "},
                                            {275, 443, "    "},
                                            {30, 120, "In System 1 "}};
  const std::vector<ShownLine> nextFrame = {{30, 120, "In System " + system + " "}, {10, 105, "Sector [405]"}};
  const ScriptRun run = Run("clock " + std::to_string(clock) + "\nwait 1\nkey 74\nwait 1\n" +
                            PrintSteps(jumpFrame) + "wait 1\n" + PrintSteps(nextFrame) + "key 27\n");
  EXPECT_EQ(run.status, 0) << run.message;
  auto both = jumpFrame;
  both.insert(both.end(), nextFrame.begin(), nextFrame.end());
  ExpectPrintedLines(run.printed, both);
}

TEST_F(PlayTest, JumpWithoutAWormholeEmptiesTheMessages) {
  const uint32_t clock = ClockWithStartWormhole(false);
  const std::string script = "clock " + std::to_string(clock) + "\nwait 1\nkey 80\nwait 1\n" +
                             Expect(275, 423, "MAPs DIGITAL DOWNLOAD 10000C") +
                             "key 74\nwait 1\nprint-text 275 423 30\nwait 1\n" + Expect(30, 120, "In System 1") +
                             "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(run.printed, std::string(30, ' ') + "\n");
}

TEST_F(PlayTest, AFlushingKeyDropsTheKeysTestedAfterIt) {
  const uint32_t clock = ClockWithStartWormhole(true);
  // P and J in one frame: P buys and flushes, so no jump. Then S and L in one
  // frame: S saves and flushes, so nothing is loaded.
  const std::string script = "clock " + std::to_string(clock) + "\nwait 1\nkey 80 74\nwait 1\n" +
                             Expect(275, 423, "MAPs DIGITAL DOWNLOAD 10000C") + "wait 1\n" +
                             Expect(30, 120, "In System 1") + Expect(10, 255, "Banked Credits = 40000") +
                             "key 83 76\nwait 1\n" + Expect(275, 423, "GAME SAVED ") + "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
}

TEST_F(PlayTest, AFlushingCommandForgetsAnEscapePressedInItsFrame) {
  // The dummy key lands on the frame's Escape test; Escape and P arrive at
  // the next input query, before P is tested, and P's flush forgets Escape.
  const std::string script = "clock 9\nwait 1\nkey 90\nkey 27 80\nwait 1\n" +
                             Expect(275, 423, "MAPs DIGITAL DOWNLOAD 10000C") + "wait 1\n" +
                             Expect(10, 255, "Banked Credits = 40000") + "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
}

TEST_F(PlayTest, SaveThenLoadBringsTheSavedGameBackFromTheNextFrame) {
  const std::string script = "clock 123\nwait 1\nkey 83\nwait 1\n" + Expect(275, 423, "GAME SAVED ") +
                             "key 80\nwait 2\n" + Expect(10, 255, "Banked Credits = 40000") +
                             "key 76\nwait 1\n" + Expect(275, 423, "GAME LOADED ") +
                             Expect(10, 255, "Banked Credits = 40000") +  // drawn before the load
                             "wait 1\n" + Expect(10, 255, "Banked Credits = 50000") + "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_EQ(FileLength("save.dat"), 12595404);
}

TEST_F(PlayTest, LoadWithoutASavedGameSaysSoAndChangesNothing) {
  const std::string script = "clock 123\nwait 1\nkey 80\nwait 1\nkey 76\nwait 1\n" +
                             Expect(275, 423, "LOAD FAILED - save.dat missing or damaged") + "wait 1\n" +
                             Expect(10, 255, "Banked Credits = 40000") + "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
}

TEST_F(PlayTest, SaveThatCannotBeWrittenSaysSo) {
  std::filesystem::create_directory("save.dat");  // in the way of the file
  const std::string script =
      "clock 123\nwait 1\nkey 83\nwait 1\n" + Expect(275, 423, "SAVE FAILED ") + "key 27\n";
  const ScriptRun run = Run(script);
  EXPECT_EQ(run.status, 0) << run.message;
  EXPECT_TRUE(std::filesystem::is_directory("save.dat"));
}

TEST_F(PlayTest, TheRollBoundWrapsWithTheClock) {
  // The pointer's y plus 100 plus a clock near 2^31 or 2^32 passes the
  // largest signed value; the game goes on frame after frame.
  for (const char* clock : {"2147483600", "4294967290"}) {
    const std::string script = std::string("clock ") + clock + "\nmove 400 599\nwait 5\n" +
                               Expect(10, 500, "TURN COUNTDOWN 50") + "key 27\n";
    const ScriptRun run = Run(script);
    EXPECT_EQ(run.status, 0) << clock << ": " << run.message;
  }
}

TEST(FrameTop, TotalCreditsDoNotWrap) {
  // A saved game may hold any credits; their sum stops at the largest value.
  SelectHeadlessBackend();
  OpenGraphics(800, 600, 32, 60, 0);
  auto game = std::make_unique<TradingGame>();
  StartTradingGame(*game);
  game->bankCredits = 2147483000;
  game->shipCredits = 1000;
  RunTradingFrame(*game);
  EXPECT_EQ(game->totalCredits, 2147483647);
  EXPECT_EQ(ReadTextAt(ShownFrame(), 10, 240, 26), "Total Credits = 2147483647");
}

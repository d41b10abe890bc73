// The results rows and the results pages: what a row shows, the pages'
// order, the skipping of empty pages, closing and clearing the log.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "battlerules/player_actions.h"
#include "module_fixture.h"
#include "platform.h"
#include "script.h"

namespace {

using namespace brigmarch_test;

// Each picture is a solid block of one colour, so a single pixel read from the frame tells which
// picture was drawn there.
constexpr uint32_t kPlayerChit = 0x00C000, kComputerChit = 0x0000C0, kBones = 0xC0C000;
constexpr uint32_t kGreenBlank = 0x004000, kRedBlank = 0x400000;
// Gives each die face its own colour in one channel: face 1 is 0x0000A0 green or 0xA00000 red,
// face 6 is 0x0000F0 or 0xF00000.
uint32_t FaceColour(int value, bool red) { return red ? 0x100000u * (value + 9) : 0x000010u * (value + 9); }

// Reads the frame row by row, so pixel (x, y) sits at index y * kScreenWidth + x.
uint32_t Pixel(int x, int y) { return Framebuffer()[y * kScreenWidth + x]; }

class ResultsRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    // Writes a solid picture of the given size and colour into the temporary folder, then loads it
    // back as the game would.
    const auto load = [&](const std::string& name, int w, int h, uint32_t colour) {
      WritePicture(folder_.path() / name, w, h, colour);
      return LoadImageFile((folder_.path() / name).string(), -1);
    };
    // Faces 1..6 are stored from each colour's first face slot onwards, at offset v - 1.
    for (int v = 1; v <= 6; ++v) {
      b_->pictures.dieImage[kGreenDieFace + v - 1] = load("g" + std::to_string(v) + ".png", 20, 20, FaceColour(v, false));
      b_->pictures.dieImage[kRedDieFace + v - 1] = load("r" + std::to_string(v) + ".png", 20, 20, FaceColour(v, true));
    }
    // The blanks are 28 pixels square against 20 for a face, so a pixel at offset 25 falls on the
    // blank alone and shows the background under the face.
    b_->pictures.dieImage[::kGreenBlank] = load("blank.png", 28, 28, kGreenBlank);
    b_->pictures.dieImage[::kRedBlank] = load("redblank.png", 28, 28, kRedBlank);
    b_->pictures.xbonesImage = load("xbones.png", 10, 10, kBones);
    // Only chits 3 and 104 get pictures; the case with chits 100 and 116 checks that a chit
    // without one leaves its place black.
    b_->modulePictures.chitImage[ChitSlot(3)] = load("chit3.png", 25, 25, kPlayerChit);
    b_->modulePictures.chitImage[ChitSlot(104)] = load("chit104.png", 25, 25, kComputerChit);
  }

  TempWorkingFolder folder_;
  std::unique_ptr<Battle> b_ = std::make_unique<Battle>();
};

// Columns 0..17 of a row.
using Row = std::array<int, 18>;

// Columns 3..7 and 8..11 feed the attacker and target texts, column 16 the modifier, columns
// 12..15 the dice and column 17 the bones; in these cases only a 1 in column 17 draws the bones.
TEST_F(ResultsRowTest, ShowsEveryColumnInItsPlace) {
  const struct {
    const char* name;
    Row row;
    int y;
    uint32_t attackerPicture, targetPicture;
    const char* attackerText;
    const char* targetText;
    const char* modText;
    bool bones;
  } cases[] = {
      {"player's attack", {0, 3, 104, 6, 3, 0, 1, 2, 0, 0, 1, 2, 5, 1, 3, 6, -3, 0}, 10, kPlayerChit, kComputerChit,
       "Str=6 Arm=0 AP=2 Shk-0", "Str=3 Arm=1 AP=0 Shk-1 TEM=2", "Mod=-3", false},
      {"computer's hit, slot 16", {0, 104, 3, 5, 2, 2, 1, 1, 0, 0, 2, 1, 5, 3, 2, 4, 2, 1}, 490, kComputerChit,
       kPlayerChit, "Str=5 Arm=2 AP=1 Shk-0", "Str=2 Arm=1 AP=0 Shk-2 TEM=1", "Mod=2", true},
      {"chit without picture", {0, 100, 116, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 2}, 100, 0, 0,
       "Str=1 Arm=0 AP=0 Shk-0", "Str=1 Arm=0 AP=0 Shk-0 TEM=0", "Mod=0", false},
      {"dice 0 and 6", {0, 3, 104, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 0, 0, 0}, 200, kPlayerChit, kComputerChit,
       "Str=1 Arm=0 AP=0 Shk-0", "Str=1 Arm=0 AP=0 Shk-0 TEM=0", "Mod=0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearScreen();
    // One log row is reused for every case and cleared first, and it is drawn at each case's own
    // y, so the place on screen follows the y argument and not the row index.
    auto& logRow = b_->tables.resultsLog[40];
    logRow = {};
    for (int column = 0; column < 18; ++column) logRow[column] = c.row[column];

    DrawResultsRow(*b_, 40, c.y);

    EXPECT_EQ(Pixel(12, c.y + 2), c.attackerPicture);
    EXPECT_EQ(Pixel(292, c.y + 2), c.targetPicture);
    EXPECT_EQ(ReadTextAt(Framebuffer(), 40, c.y + 5, static_cast<int>(std::string(c.attackerText).size())),
              c.attackerText);
    EXPECT_EQ(ReadTextAt(Framebuffer(), 320, c.y + 5, static_cast<int>(std::string(c.targetText).size())),
              c.targetText);
    EXPECT_EQ(ReadTextAt(Framebuffer(), 710, c.y + 5, static_cast<int>(std::string(c.modText).size())), c.modText);
    // The bones are checked one row above the row's top, at x 767.
    EXPECT_EQ(Pixel(767, c.y - 1) == kBones, c.bones);
    // Green dice (columns 14, 15) left of the red (12, 13), each over its background.
    const struct {
      int x, column;
      bool red;
    } dice[] = {{590, 14, false}, {620, 15, false}, {650, 12, true}, {680, 13, true}};
    for (const auto& d : dice) {
      const int v = c.row[d.column];
      // A die value outside 1..6, such as the 0 in the last case, shows the blank of its colour
      // instead of a face.
      EXPECT_EQ(Pixel(d.x + 2, c.y + 2), v >= 1 && v <= 6 ? FaceColour(v, d.red) : (d.red ? kRedBlank : kGreenBlank))
          << "die at " << d.x;
      EXPECT_EQ(Pixel(d.x + 25, c.y + 25), d.red ? kRedBlank : kGreenBlank) << "background at " << d.x;
    }
  }
}

// Every column but 1 is filled, so the row is judged empty by column 1 alone, both at 0 and at a
// negative value.
TEST_F(ResultsRowTest, EmptyRowDrawsNothing) {
  ClearScreen();
  b_->tables.resultsLog[3] = {};
  for (int column = 2; column < 18; ++column) b_->tables.resultsLog[3][column] = 4;
  b_->tables.resultsLog[3][1] = 0;
  DrawResultsRow(*b_, 3, 100);
  b_->tables.resultsLog[3][1] = -104;
  DrawResultsRow(*b_, 3, 100);
  // ASSERT stops at the first lit pixel, so a failure reports one index and not thousands.
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) ASSERT_EQ(Framebuffer()[i], 0u) << i;
}

// ---------------------------------------------------------------- pages

struct Viewed {
  std::vector<int> shown;  // the pages that drew a frame, in order
  int keysAfter = 0;       // presses of 'A' still counted after the viewer closed
  ScriptRun run;
};

// Runs the viewer from page 1 as the battle loop does, to the close.
Viewed View(Battle& b, const std::string& script) {
  // Runs inside the scripted game so the page functions read the script's mouse and keys; each
  // call draws at most one frame and sets resultsPage to the next page, or to 0 on closing.
  Viewed v;
  v.run = RunScriptedGame(
      [&] {
        OpenGraphics(800, 600, 32, 60, 0);
        b.results.resultsPage = 1;
        void (*pages[])(Battle&) = {ShowResultsPage1, ShowResultsPage2, ShowResultsPage3, ShowResultsPage4};
        while (b.results.resultsPage > 0) {
          const int page = b.results.resultsPage;
          const uint64_t flips = FlipCount();
          pages[page - 1](b);
          // A page counts as shown only when its call flipped a frame, so a skipped page leaves no
          // entry.
          if (FlipCount() != flips) v.shown.push_back(page);
        }
        v.keysAfter = CountKeyPresses(65);
      },
      script);
  return v;
}

// Only columns 1 and 2 are set, 101..115 and 1..15, which is enough for a row to count as filled.
void FillRows(Battle& b, int rows) {
  for (int row = 0; row < rows; ++row) {
    b.tables.resultsLog[row][1] = 101 + row % 15;
    b.tables.resultsLog[row][2] = 1 + row % 15;
  }
}

// The pointer is moved to the middle first, because a button held on the edge columns or the top
// row is not acted on.
std::string LeftClicks(int n) {
  std::string s = "move 400 300\n";
  for (int i = 0; i < n; ++i) s += "wait 2\nclick 1\n";
  return s;
}

// Pages whose first row is empty are skipped; page 4 hands on to page 1.
TEST(ResultsPages, OrderAndSkipping) {
  const struct {
    int rows;
    std::vector<int> shown;
  } cases[] = {
      {0, {1, 1, 1, 1, 1, 1}},  {17, {1, 1, 1, 1, 1, 1}}, {18, {1, 2, 1, 2, 1, 2}},
      {34, {1, 2, 1, 2, 1, 2}}, {35, {1, 2, 3, 1, 2, 3}}, {52, {1, 2, 3, 4, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows");
    auto b = std::make_unique<Battle>();
    FillRows(*b, c.rows);
    const Viewed v = View(*b, LeftClicks(5) + "wait 2\nclick 2\n");
    EXPECT_EQ(v.run.status, 0) << v.run.message;
    EXPECT_EQ(v.shown, c.shown);
    EXPECT_EQ(b->results.resultsPage, 0);
  }
}

// Only the first row of a page decides, and only its chit columns.
TEST(ResultsPages, SkipLooksAtTheFirstRowsChits) {
  const struct {
    const char* name;
    int row, column;
    std::vector<int> shown;
  } cases[] = {
      {"row 17 attacker", 17, 1, {1, 2}}, {"row 17 target", 17, 2, {1, 2}},
      {"row 17 other column", 17, 16, {1, 1}}, {"row 18 only", 18, 1, {1, 1}},
      {"row 51 only", 51, 1, {1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = std::make_unique<Battle>();
    // A single nonzero cell: row 51 alone makes page 4 the one shown after page 1, while a 7 in
    // column 16 of row 17 shows no second page.
    b->tables.resultsLog[c.row][c.column] = 7;
    const Viewed v = View(*b, LeftClicks(1) + "wait 2\nclick 2\n");
    EXPECT_EQ(v.run.status, 0) << v.run.message;
    EXPECT_EQ(v.shown, c.shown);
  }
}

// Closing clears columns 0..18 of rows 0..99 (the player's row 15 too) and
// nothing else; hand-ons drop the keys counted meanwhile, closing keeps them.
TEST(ResultsPages, CloseClearsTheLogAndKeepsKeys) {
  auto b = std::make_unique<Battle>();
  // Every cell starts at row + column + 1, never 0, so any cell that was cleared shows up as 0.
  for (int row = 0; row < kResultsRows; ++row) {
    for (int column = 0; column < kResultsColumns; ++column) b->tables.resultsLog[row][column] = row + column + 1;
  }
  // 'A' is pressed once on page 1 and once on page 2; the hand-on to page 2 drops the first press
  // and closing keeps the second, so exactly one is counted after closing.
  const Viewed v = View(*b, "move 400 300\nwait 2\nkey 65\nwait 2\nclick 1\nwait 2\nkey 65\nwait 2\nclick 2\n");
  EXPECT_EQ(v.run.status, 0) << v.run.message;
  EXPECT_EQ(v.shown, (std::vector<int>{1, 2}));
  EXPECT_EQ(v.keysAfter, 1);
  for (int row = 0; row < kResultsRows; ++row) {
    for (int column = 0; column < kResultsColumns; ++column) {
      const int expected = row < 100 && column <= 18 ? 0 : row + column + 1;
      ASSERT_EQ(b->tables.resultsLog[row][column], expected) << row << "," << column;
    }
  }
}

// A button held on the edge columns or the top row is not acted on; with both
// buttons held the left one's release decides.
TEST(ResultsPages, ButtonsAtTheEdgesAndTogether) {
  const struct {
    const char* name;
    std::string script;
    std::vector<int> shown;
  } cases[] = {
      {"left at x 0", "move 0 300\npress 1\nwait 5\nrelease 1\nwait 2\nmove 400 300\nwait 2\nclick 2\n", {1}},
      {"left at x 799", "move 799 300\npress 1\nwait 5\nrelease 1\nwait 2\nmove 400 300\nwait 2\nclick 2\n", {1}},
      {"left at y 0", "move 400 0\npress 1\nwait 5\nrelease 1\nwait 2\nmove 400 300\nwait 2\nclick 2\n", {1}},
      {"right at x 0", "move 0 300\npress 2\nwait 5\nrelease 2\nwait 2\nmove 400 300\nwait 2\nclick 2\n", {1}},
      {"right held past the left", "move 400 300\nwait 2\npress 1\npress 2\nwait 3\nrelease 1\nwait 3\nrelease 2\n",
       {1}},
      {"right let go first",
       "move 400 300\nwait 2\npress 1\npress 2\nwait 3\nrelease 2\nwait 3\nrelease 1\nwait 2\nclick 2\n", {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto b = std::make_unique<Battle>();
    // With 20 rows page 2 has a filled first row, so any left release that is acted on shows page
    // 2.
    FillRows(*b, 20);
    const Viewed v = View(*b, c.script);
    EXPECT_EQ(v.run.status, 0) << v.run.message;
    EXPECT_EQ(v.shown, c.shown);
  }
}

// A page shows its title and its rows, slot s at y 30 s + 10.
TEST(ResultsPages, PageShowsTitleAndRows) {
  auto b = std::make_unique<Battle>();
  FillRows(*b, 20);
  // Row 18 is the second slot of page 2, drawn at y 40, so its text line is read at y 45 and shows
  // column 3 as Str=9.
  b->tables.resultsLog[18][3] = 9;
  const Viewed v = View(*b,
                        "move 400 300\nwait 2\n"
                        "expect-text 10 570 Results 1-17 . Left-Click to view more Results, Right-Click To Close "
                        "Results\n"
                        "click 1\nwait 2\n"
                        "expect-text 10 570 Results 18-34 . Left-Click to view more Results, Right-Click To Close "
                        "Results\n"
                        "expect-text 40 45 Str=9 Arm=0\n"
                        "click 2\n");
  EXPECT_EQ(v.run.status, 0) << v.run.message;
}

}  // namespace

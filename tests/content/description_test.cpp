// The description format: mistakes are reported with file and line, and the
// checks made on the finished ground refuse scenarios that would not play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle.h"
#include "build.h"
#include "description.h"
#include "terrain.h"

namespace {

using content::ParseScenario;

const std::string kGood =
    "title \"Test Field\"\n"
    "chit 1 hq 4 2 105 2 \"CombatHQ\"\n"
    "chit 2 rifle 5 1 50 2 \"Rifles\"\n"
    "chit 101 rifle 4 1 110 1 \"Grenadiers\"\n"
    "unit 1 400,500\n"
    "unit 2 350,500 450,500\n"
    "unit 101 400,100 460,100\n"
    "post 405,113\n";

TEST(ContentDescription, AGoodDescriptionParses) {
  std::string error;
  // The name passed here prefixes every error message, as the expected strings below show.
  auto s = ParseScenario(kGood, "good.txt", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->title, "Test Field");
  EXPECT_EQ(s->units.size(), 5u);
  // The fifth field of chit 2's line, 50, is read back as its range.
  EXPECT_EQ(s->Chit(2)->range, 50);
  EXPECT_EQ(s->posts.size(), 1u);
}

TEST(ContentDescription, MistakesNameFileAndLine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"title \"A\"\nbogus 1\n", "bad.txt:2: unknown keyword 'bogus'"},
      {"title \"A\n", "bad.txt:1: a text in quotes has no closing quote"},
      {"title \"A\"\nchit 1 hq 4 2 105 2 \"HQ\"\nunit 1 5,500\n", "bad.txt:3: unit at 5,500 lies outside the reachable area"},
      {"title \"A\"\nunit 3 100,100\n", "bad.txt:2: chit 3 is not defined"},
      {"title \"A\"\nchit 50 rifle 1 1 1 1 \"X\"\n", "bad.txt:2: a chit number is 1..15 or 101..115"},
      {"title \"A\"\nchit 2 rifle five 1 50 1 \"X\"\n", "bad.txt:2: strength must be a whole number, not 'five'"},
      {"title \"A\"\nchit 2 dragon 5 1 50 1 \"X\"\n", "bad.txt:2: unknown unit type 'dragon'"},
      {"title \"A\"\nchit 2 rifle 5 1 50 1 \"A name far too long for it\"\n", "bad.txt:2: a chit name must have 1 to 22"},
      {"title \"A\"\nroad 10,10\n", "bad.txt:2: road needs at least two points"},
      {"title \"A\"\nriver 10,10 900,20\n", "bad.txt:2: x 900 is outside 0..799"},
      {"title \"A\"\nchit 2 rifle 5 1 50 1 \"X\"\nunit 2 100,100\nunit 2 110,110\n", "bad.txt:4: unit at 110,110 overlaps the unit placed on line 3"},
      {"brief \"no title\"\n", "bad.txt:1: no title"},
      {kGood.substr(0, kGood.rfind("post")), "bad.txt:7: the computer has no post"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScenario(c.text, "bad.txt", error)) << c.text;
    // rfind(expected, 0) is 0 only when error starts with expected, so messages may go on past it,
    // as the cut-off chit name message does.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
}

// Checks on the finished ground: each mistake names the unit's line.
TEST(ContentDescription, GroundChecksRefuseScenariosThatWouldNotPlay) {
  struct Case {
    std::string extra;
    std::string expected;
  };
  const Case cases[] = {
      {"", ""},
      {"river 0,513 799,513 width 20\n", "test.txt:5: unit at 400,500 stands in a river or on a hedge"},
      {"chit 102 artillery 4 0 300 1 \"Guns\"\nunit 102 600,230\n", "test.txt:5: unit at 400,500 starts within reach"},
      {"chit 112 bunker 40 9 120 9 \"Fort\"\nunit 112 200,60\n", "test.txt:10: forces out of balance"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto s = ParseScenario(kGood + c.extra, "test.txt", error);
    ASSERT_TRUE(s) << error;
    auto battle = std::make_unique<Battle>();
    // FillBattle returns an empty string on success, otherwise the error text checked by prefix
    // below.
    const std::string result = content::FillBattle(*s, content::BuildTerrain(*s), *battle);
    if (c.expected.empty()) {
      EXPECT_EQ(result, "");
      // Unit 1 stands at 400,500 and chit 2, range 50, stands at 350,500; 405,113 is the post.
      EXPECT_EQ(battle->grids.chitGrid(400, 500), 1);
      EXPECT_EQ(battle->grids.rangeGrid(350, 500), 50);
      EXPECT_EQ(battle->grids.terrainGrid(405, 113), 205);
    } else {
      EXPECT_EQ(result.rfind(c.expected, 0), 0u) << "got: " << result;
    }
  }
}

// Woods block sight in their core, rivers are walls except at the bridge,
// hedges stop only the computer, and cover carries a marker.
TEST(ContentDescription, TerrainCodesLieWhereTheGroundShowsThem) {
  std::string error;
  // The wood is a square from 100,200 to 220,320. The river runs along y 400, the road crosses it
  // at x 600 with the bridge there, and the hedge runs along y 300.
  auto s = ParseScenario(kGood +
                             "woods 100,200 220,200 220,320 100,320\n"
                             "river 0,400 799,400 width 24\n"
                             "road 600,565 600,0\n"
                             "bridge 600,400\n"
                             "hedge 250,300 500,300\n",
                         "t.txt", error);
  ASSERT_TRUE(s) << error;
  const content::TerrainMap m = content::BuildTerrain(*s);
  // 160,260 is the middle of the square.
  EXPECT_GE(m.CodeAt(160, 260), 400) << "the heart of a wood blocks sight";
  EXPECT_EQ(m.CodeAt(300, 400), content::kCodeRiver);
  EXPECT_LT(m.CodeAt(600, 400), 300) << "the bridge crosses the wall";
  EXPECT_EQ(m.CodeAt(400, 300), content::kCodeHedge);
  int cover = 0;
  // Scans the wood's square widened by 5 on each side and counts codes 202 to 204, each true
  // comparison adding 1.
  for (int x = 95; x <= 225; ++x)
    for (int y = 195; y <= 325; ++y) cover += m.CodeAt(x, y) >= 202 && m.CodeAt(x, y) <= 204;
  EXPECT_GT(cover, 0) << "the wood's edge carries cover markers";
}

}  // namespace

// Totals and score: the ladder with its single-precision ratios compared
// exactly, the counted area and the chit ranges of the two sides.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle.h"

namespace {

constexpr int32_t kMax = 2147483647;
constexpr int kCountedRows = 564;

struct Unit {
  int x, y, chit;
  int32_t strength = 0, armor = 0, antiArmor = 0;
};

// `count` alike units in consecutive cells of the counted area, from cell
// index `first` (x = index / 564, y = index % 564).
struct Block {
  int first, count, chit;
  int32_t strength, armor, antiArmor;
};

struct ScoreCase {
  const char* name;
  std::vector<Unit> units;
  int64_t score;
  std::vector<Block> blocks = {};
};

void Put(Battle& b, int x, int y, int chit, int32_t strength, int32_t armor, int32_t antiArmor) {
  b.grids.chitGrid(x, y) = chit;
  b.grids.strengthGrid(x, y) = strength;
  b.grids.armorGrid(x, y) = armor;
  b.grids.antiArmorGrid(x, y) = antiArmor;
}

// A friendly unit worth `total` (1 for the unit plus strength) and an enemy
// one, placed apart.
Unit Friendly(int32_t total) { return {10, 10, 1, total - 1}; }
Unit Enemy(int32_t total) { return {400, 300, 101, total - 1}; }

class ScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    battle = std::make_unique<Battle>();
    CreateBattleGrids(*battle);
  }
  std::unique_ptr<Battle> battle;
};

TEST_F(ScoreTest, LadderAndScanEdges) {
  const std::vector<ScoreCase> cases = {
      {"empty battlefield", {}, 0},
      {"equal totals", {Friendly(10), Enemy(10)}, 0},
      {"11 against 10 stays at 10: 10 x 1.1f is above 11", {Friendly(11), Enemy(10)}, 10},
      {"12 against 10", {Friendly(12), Enemy(10)}, 15},
      {"13 against 10 passes 1.3f (12.99999...)", {Friendly(13), Enemy(10)}, 25},
      {"7 against 5 passes 1.4f (6.9999998...)", {Friendly(7), Enemy(5)}, 30},
      {"20 against 10: doubling is strict", {Friendly(20), Enemy(10)}, 55},
      {"21 against 10 passes 2.1f", {Friendly(21), Enemy(10)}, 65},
      {"27 against 10 fails 2.7f (27.0000005)", {Friendly(27), Enemy(10)}, 90},
      {"28 against 10", {Friendly(28), Enemy(10)}, 100},
      {"friendly only", {Friendly(5)}, 100},
      {"enemy only", {Enemy(5)}, -100},
      {"mirror 10 against 13", {Friendly(10), Enemy(13)}, -25},
      {"mirror 5 against 7", {Friendly(5), Enemy(7)}, -30},
      {"mirror 10 against 11", {Friendly(10), Enemy(11)}, -10},
      // The counted area ends at column 797 and row 563.
      {"column 797 counts", {{797, 5, 1, 4}}, 100},
      {"column 798 does not", {{798, 5, 1, 4}}, 0},
      {"column 799 does not", {{799, 5, 1, 4}}, 0},
      {"row 563 counts", {{5, 563, 101, 4}}, -100},
      {"row 564 does not", {{5, 564, 101, 4}}, 0},
      {"row 565 does not", {{5, 565, 101, 4}}, 0},
      // The sides are chits 1..88 and 100 and above.
      {"chit 88 is friendly", {{5, 5, 88, 4}}, 100},
      {"chit 89 belongs to no side", {{5, 5, 89, 4}}, 0},
      {"chit 99 belongs to no side", {{5, 5, 99, 4}}, 0},
      {"chit 100 is enemy", {{5, 5, 100, 4}}, -100},
      {"chit 150 is enemy", {{5, 5, 150, 4}}, -100},
      {"negative chit belongs to no side", {{5, 5, -3, 4}}, 0},
      // Totals beyond 32 bits are summed exactly, and the product with the
      // ratio is exact where single precision would round: 3,000,000,003 is
      // not above 1.5 x 2,000,000,002, one more is.
      {"int64 totals at exactly 1.5 x", {{1, 1, 1, 1'500'000'000}, {1, 2, 1, 1'500'000'001}, {400, 1, 101, 2'000'000'001}}, 30},
      {"int64 totals just above 1.5 x", {{1, 1, 1, 1'500'000'000}, {1, 2, 1, 1'500'000'002}, {400, 1, 101, 2'000'000'001}}, 35},
      // Here a double product rounds to P itself, while the exact product
      // C x 1.3f lies 0.1 below P: the exact test holds and scores 25.
      {"exact beyond double precision",
       {{700, 1, 1, kMax, kMax, 2'101'403'651}, {700, 2, 101, 2}},
       25,
       {{0, 194'999, 1, kMax, kMax, kMax}, {194'999, 150'000, 101, kMax, kMax, kMax}}},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (Grid* g : GridsInFileOrder(battle->grids)) std::fill(g->cells.begin(), g->cells.end(), 0);
    for (const Block& block : c.blocks) {
      for (int i = block.first; i < block.first + block.count; ++i) {
        Put(*battle, i / kCountedRows, i % kCountedRows, block.chit, block.strength, block.armor, block.antiArmor);
      }
    }
    for (const Unit& u : c.units) Put(*battle, u.x, u.y, u.chit, u.strength, u.armor, u.antiArmor);
    battle->turns.reportTotals.fill(77);
    CountTotalsAndScore(*battle);
    const auto& t = battle->turns.reportTotals;
    EXPECT_EQ(t[kScore], c.score);
    EXPECT_EQ(t[kBalance], t[kFriendlyTotal] - t[kEnemyTotal]);
  }
}

TEST_F(ScoreTest, SixFiguresPerSideInTheirOrder) {
  // Friendly: one armoured unit, one anti-armoured, one with neither (and a
  // strength of 0, still a unit). Enemy: one with both.
  Put(*battle, 10, 10, 1, 3, 2, 0);
  Put(*battle, 20, 10, 5, 4, 0, 6);
  Put(*battle, 30, 10, 15, 0, 0, 0);
  Put(*battle, 40, 40, 115, 7, 8, 9);
  // Values at cells without a unit belong to no one.
  battle->grids.strengthGrid(50, 50) = 1000;
  CountTotalsAndScore(*battle);
  const std::array<int64_t, 16> expected = {
      3, 7, 2, 6, 1, 1,     // friendly: units, strength, armour, anti-armour, anti-armoured, armoured
      1, 7, 8, 9, 1, 1,     // enemy
      -7, 20, 27, -25       // balance, P, C, score: 27 > 20 x 1.3f (25.99999...), not > 20 x 1.4f
  };
  EXPECT_EQ(battle->turns.reportTotals, expected);
}

TEST_F(ScoreTest, NegativeValuesAreSummedAsTheyStand) {
  Put(*battle, 10, 10, 1, -5, -1, -1);  // P = 1 - 5 - 1 - 1 = -6 (no armoured counts)
  Put(*battle, 40, 40, 101, 0, 0, 0);   // C = 1
  CountTotalsAndScore(*battle);
  const auto& t = battle->turns.reportTotals;
  EXPECT_EQ(t[kFriendlyTotal], -6);
  EXPECT_EQ(t[kFriendlyArmored], 0);
  EXPECT_EQ(t[kFriendlyAntiArmored], 0);
  EXPECT_EQ(t[kEnemyTotal], 1);
  // C > P, C > P x every ratio (negative products) and C > 2P: -100.
  EXPECT_EQ(t[kScore], -100);
}

}  // namespace

// The galaxy: what generation writes (and what it leaves alone), the number
// and order of its draws checked against an independent model of the
// generator, the craft re-roll, the countdown and the exchange of maps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <algorithm>

#include "platform.h"
#include "starhaul.h"

namespace {

// Our own model of one draw: the minimal standard generator (std::minstd_rand
// uses the same multiplier 48271 and modulus) and the two-step mapping onto
// the range.
class ReferenceDraws {
 public:
  // Keeps the low 31 bits of the seed; 0 and 0x7FFFFFFF, which is 0 modulo the engine's modulus
  // 2^31 - 1, are replaced by 4660, because a multiplicative generator at state 0 would yield 0
  // forever.
  explicit ReferenceDraws(uint32_t seed) {
    uint32_t state = seed & 0x7FFFFFFFu;
    if (state == 0 || state == 0x7FFFFFFFu) state = 4660;
    engine_.seed(state);
  }
  // Each draw takes two engine values. The first, masked by 0x1FFFFFFC, plus the second, masked
  // and scaled by 2^-27, stays below 2^29, so u lies in [0, 1). The result is low + trunc(u *
  // span). Reversed bounds give the same range, and 64-bit arithmetic keeps span from overflowing.
  // For Draw(0, 12), span is 13 and u = 0.5 gives 6.
  int Draw(int a, int b) {
    const uint64_t s1 = engine_();
    const uint64_t s2 = engine_();
    const double u =
        (static_cast<double>(s1 & 0x1FFFFFFCu) + static_cast<double>(s2 & 0x1FFFFFF8u) / 134217728.0) /
        536870912.0;
    const int64_t low = std::min(a, b);
    const int64_t span = std::llabs(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(low + static_cast<int64_t>(std::trunc(u * static_cast<double>(span))));
  }
  // A skipped draw uses two engine values like any other, whatever its bounds, so skipping n draws
  // keeps the model in step with n draws of the game.
  void Skip(int draws) {
    for (int i = 0; i < draws; ++i) Draw(0, 1);
  }

 private:
  std::minstd_rand engine_;
};

// Expected attributes of one cell, in the order generation draws them.
struct ExpectedCell {
  int place, pirates, police, neutrals, base, wormhole;
};

// One cell as the rules of generation turn six draws into attributes.
ExpectedCell ExpectedNextCell(ReferenceDraws& draws) {
  // Values above the bound fold to the replacement. Place 0 thus comes from 9 of the 13 outcomes
  // of Draw(0, 12), and a wormhole (1 to 49) from 49 of 1000. The six draws must keep this order
  // to stay in step with the game.
  auto fold = [](int v, int bound, int replacement) { return v > bound ? replacement : v; };
  ExpectedCell cell{};
  cell.place = fold(draws.Draw(0, 12), 4, 0);
  cell.pirates = fold(draws.Draw(0, 18), 5, 0);
  cell.police = fold(draws.Draw(0, 18), 5, 0);
  cell.neutrals = fold(draws.Draw(0, 18), 5, 0);
  cell.base = fold(draws.Draw(1, 10), 6, 1);
  cell.wormhole = fold(draws.Draw(1, 1000), 49, 0);
  return cell;
}

// The trace names the map and cell of any failing attribute.
void ExpectCell(const TradingGame& game, int map, int x, int y, const ExpectedCell& want) {
  SCOPED_TRACE(testing::Message() << "map " << map << " cell (" << x << ", " << y << ")");
  EXPECT_EQ(game.maps.At(map, x, y, placeType), want.place);
  EXPECT_EQ(game.maps.At(map, x, y, pirateCount), want.pirates);
  EXPECT_EQ(game.maps.At(map, x, y, policeCount), want.police);
  EXPECT_EQ(game.maps.At(map, x, y, neutralCount), want.neutrals);
  EXPECT_EQ(game.maps.At(map, x, y, baseStrength), want.base);
  EXPECT_EQ(game.maps.At(map, x, y, wormholeTo), want.wormhole);
}

// The generated area: columns 25 to 125 by rows 25 to 34, 101 x 10 = 1,010 cells per map.
bool InArea(int x, int y) { return x >= 25 && x <= 125 && y >= 25 && y <= 34; }

// Seeding right before generation lets a test predict every draw from the seed.
std::unique_ptr<TradingGame> GeneratedGame(int seed) {
  auto game = std::make_unique<TradingGame>();
  SeedRandom(seed);
  GenerateGalaxy(*game);
  return game;
}

}  // namespace

class GalaxyInvariants : public testing::TestWithParam<int> {};

TEST_P(GalaxyInvariants, EveryCellWithinItsRulesAndNothingElseWritten) {
  auto game = std::make_unique<TradingGame>();
  SeedRandom(GetParam());
  const uint64_t before = RandomDrawCount();
  GenerateGalaxy(*game);
  // Six draws for each of 1,010 cells on each of 100 maps: 6 x 1,010 x 100 = 606,000.
  EXPECT_EQ(RandomDrawCount() - before, 606000u);

  int wormholes = 0;
  for (int map = 0; map < kMapCount; ++map) {
    for (int x = 0; x < kMapWidth; ++x) {
      for (int y = 0; y < kMapHeight; ++y) {
        int32_t cell[kMapAttributes];
        for (int k = 0; k < kMapAttributes; ++k) cell[k] = game->maps.At(map, x, y, k);
        if (!InArea(x, y)) {
          for (int k = 0; k < kMapAttributes; ++k) ASSERT_EQ(cell[k], 0) << map << " " << x << " " << y;
          continue;
        }
        // Row y starts at 100 * (y - 25), so (30, 29) gets 5 + 400 = 405, and the last cell of a
        // row, x = 125, shares its number with the first cell of the next row.
        ASSERT_EQ(cell[sectorNumber], (x - 25) + 100 * (y - 25));
        ASSERT_GE(cell[placeType], 0);
        ASSERT_LE(cell[placeType], 4);
        for (int k : {pirateCount, policeCount, neutralCount}) {
          ASSERT_GE(cell[k], 0);
          ASSERT_LE(cell[k], 5);
        }
        ASSERT_GE(cell[baseStrength], 1);
        ASSERT_LE(cell[baseStrength], 6);
        ASSERT_GE(cell[wormholeTo], 0);
        ASSERT_LE(cell[wormholeTo], 49);
        wormholes += cell[wormholeTo] > 0;
        // wormholeKnown is 1 on maps 0 and 1 only.
        ASSERT_EQ(cell[wormholeKnown], map <= 1 ? 1 : 0);
        ASSERT_EQ(cell[0], 0);
        ASSERT_EQ(cell[tradedHere], 0);
        // Attributes 10 and up, like attribute 0 and tradedHere, stay zero.
        for (int k = 10; k < kMapAttributes; ++k) ASSERT_EQ(cell[k], 0);
      }
    }
  }
  // 49 wormholes in 1000 sectors on average: 4,949 expected over 101,000.
  EXPECT_GT(wormholes, 4400);
  // 101,000 x 49 / 1,000 = 4,949; the bounds leave room for the spread of a fair sample.
  EXPECT_LT(wormholes, 5500);
}

// 4660 is the model's replacement seed, and 0x7FFFFFFE is the largest 31-bit seed that is not
// replaced.
INSTANTIATE_TEST_SUITE_P(Seeds, GalaxyInvariants, testing::Values(1, 4660, 123456789, 0x7FFFFFFE));

TEST(Galaxy, CellsMatchAnIndependentModelOfTheDraws) {
  constexpr int kSeed = 20240611;
  auto game = GeneratedGame(kSeed);
  ReferenceDraws draws(kSeed);
  // Map 0 column 25 top to bottom, then the first cell of column 26.
  for (int y = 25; y <= 34; ++y) ExpectCell(*game, 0, 25, y, ExpectedNextCell(draws));
  // y runs fastest, so column 25's ten cells are followed by (26, 25).
  ExpectCell(*game, 0, 26, 25, ExpectedNextCell(draws));
  // The first cell of map 1 follows the 6,060 draws of map 0.
  draws.Skip(6060 - 11 * 6);
  ExpectCell(*game, 1, 25, 25, ExpectedNextCell(draws));
  // The last cell of the galaxy.
  draws.Skip(6060 * 99 - 2 * 6);
  ExpectCell(*game, 99, 125, 34, ExpectedNextCell(draws));
}

TEST(Galaxy, SameSeedSameGalaxy) {
  auto a = GeneratedGame(777);
  auto b = GeneratedGame(777);
  EXPECT_TRUE(a->maps == b->maps);
}

TEST(Galaxy, SectorNumbersRepeatAtRowEnds) {
  auto game = GeneratedGame(5);
  EXPECT_EQ(game->maps.Current(25, 25, sectorNumber), 0);
  // (125, 34) is 100 + 100 x 9 = 1000, the largest sector number.
  EXPECT_EQ(game->maps.Current(125, 34, sectorNumber), 1000);
  EXPECT_EQ(game->maps.Current(30, 29, sectorNumber), 405);
  for (int y = 25; y <= 33; ++y) {
    // Each row's last number equals the next row's first; for example, (125, 25) and (25, 26) are
    // both 100.
    EXPECT_EQ(game->maps.Current(125, y, sectorNumber), game->maps.Current(25, y + 1, sectorNumber));
  }
}

TEST(GalaxyMaps, ReadsOutsideAnArrayGiveZeroAndWritesThereThrow) {
  TradingGame game;
  // The arrays span x 0 to 151, y 0 to 36 and attributes 0 to 50, so (151, 36, 50) is the last
  // element still in range.
  game.maps.CurrentRef(151, 36, 50) = 7;  // the very last element of map 0
  EXPECT_EQ(game.maps.Current(151, 36, 50), 7);
  struct Probe {
    int map, x, y, attribute;
  };
  for (const Probe& p : {Probe{0, 130, 37, 5}, Probe{0, 130, 38, 1}, Probe{0, -1, 30, 5},
                         Probe{0, 152, 30, 5}, Probe{0, 30, -1, 5}, Probe{0, 30, 30, 51},
                         Probe{0, 30, 30, -1}, Probe{100, 30, 30, 5}, Probe{-1, 30, 30, 5}}) {
    // Each probe is one index past a bound. At reads 0 there, and Ref throws std::out_of_range
    // instead of writing.
    EXPECT_EQ(game.maps.At(p.map, p.x, p.y, p.attribute), 0);
    EXPECT_THROW(game.maps.Ref(p.map, p.x, p.y, p.attribute), std::out_of_range);
  }
}

TEST(Galaxy, RerollDrawsOnlyTheCraftCountsOfTheCurrentMap) {
  auto game = GeneratedGame(99);
  auto before = std::make_unique<TradingGame>(*game);
  SeedRandom(4242);
  ReferenceDraws draws(4242);
  const uint64_t count = RandomDrawCount();
  RerollCraftCounts(*game);
  // Three draws for each of the 1,010 cells.
  EXPECT_EQ(RandomDrawCount() - count, 3030u);

  auto fold = [](int v) { return v > 5 ? 0 : v; };
  for (int x = 0; x < kMapWidth; ++x) {
    for (int y = 0; y < kMapHeight; ++y) {
      for (int k = 0; k < kMapAttributes; ++k) {
        const bool craft = k == pirateCount || k == policeCount || k == neutralCount;
        if (!(InArea(x, y) && craft)) {
          // Everything except the three craft counts inside the area must be unchanged.
          ASSERT_EQ(game->maps.Current(x, y, k), before->maps.Current(x, y, k));
        }
      }
      if (!InArea(x, y)) continue;
      // Same order as generation: pirates, police and neutrals for each cell, with y fastest, each
      // folded as in generation.
      ASSERT_EQ(game->maps.Current(x, y, pirateCount), fold(draws.Draw(0, 18)));
      ASSERT_EQ(game->maps.Current(x, y, policeCount), fold(draws.Draw(0, 18)));
      ASSERT_EQ(game->maps.Current(x, y, neutralCount), fold(draws.Draw(0, 18)));
    }
  }
  // The stored maps are untouched.
  EXPECT_TRUE(game->maps.SameMaps(before->maps, 1, kMapCount - 1));
}

TEST(Galaxy, TurnCountdownRerollsOnlyOnceRunOut) {
  struct Case {
    int countdown, after;
    uint64_t draws;
  };
  auto game = GeneratedGame(3);
  // A countdown above 0, even 1, is left as it is, with no draw. At 0 or below, the craft counts
  // are re-rolled (3,030 draws) and the countdown is reset to 50.
  for (const Case& c : {Case{50, 50, 0}, Case{1, 1, 0}, Case{0, 50, 3030}, Case{-1, 50, 3030}}) {
    game->turnCountdown = c.countdown;
    const uint64_t count = RandomDrawCount();
    CheckTurnCountdown(*game);
    EXPECT_EQ(game->turnCountdown, c.after) << c.countdown;
    EXPECT_EQ(RandomDrawCount() - count, c.draws) << c.countdown;
  }
}

TEST(Wormholes, SwapStoresTheVisitAndLoadsTheDestination) {
  auto game = GeneratedGame(11);
  // A visit's changes in system 1, and attribute 13, which stays with its slot.
  game->maps.CurrentRef(40, 30, tradedHere) = 1;
  game->maps.CurrentRef(40, 30, 13) = 77;
  game->maps.Ref(7, 40, 30, 12) = 5;
  auto before = std::make_unique<TradingGame>(*game);

  // Going from system 1 to 7 stores the current map (map 0) into map 1 and loads map 7 into map 0,
  // for attributes 0 to 12 of the area.
  SwapSystemMaps(*game, 1, 7);
  for (int x = 25; x <= 125; ++x) {
    for (int y = 25; y <= 34; ++y) {
      for (int k = 0; k <= 12; ++k) {
        ASSERT_EQ(game->maps.At(1, x, y, k), before->maps.At(0, x, y, k));
        ASSERT_EQ(game->maps.At(0, x, y, k), before->maps.At(7, x, y, k));
      }
    }
  }
  EXPECT_EQ(game->maps.At(1, 40, 30, tradedHere), 1);
  EXPECT_EQ(game->maps.Current(40, 30, 12), 5);
  // Attribute 13 stays in the current map (77), and map 1 does not receive it (0).
  EXPECT_EQ(game->maps.Current(40, 30, 13), 77);  // not carried
  EXPECT_EQ(game->maps.At(1, 40, 30, 13), 0);

  // A wormhole into its own system keeps the visit's changes.
  game->maps.CurrentRef(50, 27, baseStrength) = 0;
  auto mid = std::make_unique<TradingGame>(*game);
  // From and to the same system, the current map is unchanged, and map 7 now holds the changed
  // base strength.
  SwapSystemMaps(*game, 7, 7);
  EXPECT_TRUE(game->maps.SameMaps(mid->maps, currentMap, currentMap));
  EXPECT_EQ(game->maps.At(7, 50, 27, baseStrength), 0);
}

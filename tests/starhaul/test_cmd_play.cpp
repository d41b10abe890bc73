// Scripted play of the commands: the game runs headless from a script whose
// clock step seeds it, so the galaxy and every later draw are known. The
// clock is chosen here, by generating the start system for a few clock
// values and predicting the draws the script's frames will make.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_cmd_support.h"

namespace {

using cmd_test::PlayFixture;
using cmd_test::kGalaxyDraws;
using cmd_test::Script;
using cmd_test::SeedAfterDraws;

class CommandPlayTest : public PlayFixture {};

TEST_F(CommandPlayTest, JumpAheadMatchesTheGenerator) {
  SeedRandom(1234);
  for (int i = 0; i < 1000; ++i) RandomIntInRange(1, 6);
  const uint32_t expected = RandomState();
  SeedAfterDraws(1234, 1000);
  EXPECT_EQ(RandomState(), expected);
}

// M at a planet or colony, T twice, B, then the flight to the mission's
// sector and its payment.
TEST_F(CommandPlayTest, MissionTradeBankAndPayment) {
  const char* missionTexts[] = {"Transport Medical Supplies to ", "Passenger voyage to ", "Cargo Transport to ",
                                "Patrol at ", "Map location ", "Food Transport to ", "Materials Transport to ",
                                "Water Transport to ", "Gold Transport to "};
  uint32_t clock = 0;
  int type = 0, sector = 0, targetX = 0, targetY = 0;
  for (uint32_t c = 1000; c < 5000 && clock == 0; ++c) {
    const int place = StartCell(c, placeType);
    if (place != Planet && place != AsteroidMiningColony) continue;
    // Frame 1: its stance draw, then the mission's type and sector.
    SeedAfterDraws(c, kGalaxyDraws + 1);
    type = RandomIntInRange(1, 9);
    sector = RandomIntInRange(1, 999);
    targetX = 25 + sector % 100;
    targetY = 25 + sector / 100;
    if (std::abs(targetX - 30) + std::abs(targetY - 29) <= 40) clock = c;
  }
  ASSERT_NE(clock, 0u);
  // Frame 2: its stance draw, then the trade's two draws.
  SeedAfterDraws(clock, kGalaxyDraws + 4);
  int profit = 333 + RandomIntInRange(50, 400);
  profit -= RandomIntInRange(50, 200);

  Script s;
  s.Add("clock " + std::to_string(clock));
  s.Key("77")
      .Expect(275, 423, "MISSION BRIEFING standard fee 3000C")
      .Expect(275, 443, missionTexts[type - 1] + std::to_string(sector))
      .Expect(10, 580, "Mission to Sector " + std::to_string(sector));
  s.Key("84")
      .Expect(275, 423, "TRADEING WITH BASE Your Crew Negotiate")
      .Expect(275, 443, "Ship=2 Bays=1 Crew=1+Prices?. PROFIT=" + std::to_string(profit));
  s.Add("wait 1").Expect(10, 270, "Credits on Ship = " + std::to_string(profit));
  s.Key("84")
      .Expect(275, 423, "NO TRADEING AVAILABLE HERE")
      .Expect(275, 443, "Ship=2 Bays=1 Crew=1+Prices?. PROFIT=" + std::to_string(profit));
  s.Key("77").Expect(10, 580, "Mission to Sector " + std::to_string(sector));  // one mission at a time
  s.Key("66").Expect(275, 423, "BANKED ONBOARD CREDITS TO UNIVERSAL BANK");
  s.Add("wait 1")
      .Expect(10, 255, "Banked Credits = " + std::to_string(50000 + profit))
      .Expect(10, 270, "Credits on Ship = 0 ");
  // Fly there; R with every step gets the ship out of a pirate ambush.
  const int dx = targetX - 30, dy = targetY - 29;
  for (int i = 0; i < std::abs(dx); ++i) s.Key(dx > 0 ? "82 39" : "82 37");
  for (int i = 0; i < std::abs(dy); ++i) s.Key(dy > 0 ? "82 40" : "82 38");
  if (dx != 0 || dy != 0) s.Add("wait 1");  // paid in the frame after the arrival
  s.Expect(275, 423, "MISSION PAYMENT RECIEVED").Expect(10, 580, "Mission to Sector 0 ");
  s.Add("wait 1").Expect(10, 270, "Credits on Ship = 3000 ");
  s.Add("key 27");
  const ScriptRun run = Play(s);
  EXPECT_EQ(run.status, 0) << run.message << " (clock " << clock << ")";
}

// Y and the five parts, W and the five weapons, at a base that sells both.
TEST_F(CommandPlayTest, UpgradesAndSpecialWeapons) {
  uint32_t clock = 1000;
  while (StartCell(clock, placeType) < Planet) ++clock;
  Script s;
  s.Add("clock " + std::to_string(clock));
  s.Key("89")
      .Expect(275, 423, "SHIP UPGRADE PRICES")
      .Expect(275, 443, "Ship Upgrade cost 20000 Press'1'")
      .Expect(275, 463, "Weapons Upgrade cost 20000 Press'2'")
      .Expect(275, 483, "Defenses Upgrade cost 20000 Press'3'")
      .Expect(275, 503, "Crew Upgrade cost 10000 Press'4'")
      .Expect(275, 523, "Cargo Upgrade cost 10000 Press'5'");
  // The list of this frame still stands; from the next frame it is gone.
  s.Key("49")
      .Expect(275, 423, "SHIP UPGRADE - CURRENT SIZE 2 Price = 20000")
      .Expect(275, 463, "Weapons Upgrade cost 20000 Press'2'");
  s.Add("wait 1")
      .Expect(275, 443, "SHIP HAS BEEN UPGRADED")
      .ExpectBlank(275, 463, 35)
      .Expect(10, 10, "Trader Spacecraft (3)")
      .Expect(10, 255, "Banked Credits = 30000");
  s.Key("50").Expect(275, 423, "WEAPONS UPGRADE-CURRENT 2 Price = 20000").Expect(275, 443, "WEAPONS HAS BEEN UPGRADED");
  // 10000 left: nothing more is sold, the offer alone is shown.
  s.Key("51").Expect(275, 423, "DEFENCES UPGRADE-CURRENT 2 Price = 20000").ExpectBlank(275, 443, 10);
  s.Key("52").Expect(275, 423, "CREW UPGRADE-CURRENT 1 Price = 10000").ExpectBlank(275, 443, 10);
  s.Key("53").Expect(275, 423, "CARGO UPGRADE-CURRENT 1 Price = 10000");
  s.Add("wait 1").Expect(10, 255, "Banked Credits = 10000");
  s.Key("89")
      .Expect(275, 443, "Ship Upgrade cost 30000 Press'1'")
      .Expect(275, 463, "Weapons Upgrade cost 30000 Press'2'")
      .Expect(275, 483, "Defenses Upgrade cost 20000 Press'3'");

  s.Key("87")
      .Expect(275, 423, "SPECIAL WEAPON PRICES")
      .Expect(275, 443, "EMP BOMB cost 5000  Press'6'")
      .Expect(275, 463, "NUCLEAR MISSILE cost 5000  Press'7'")
      .Expect(275, 483, "SUPERLASER BURST cost 5000  Press'8'")
      .Expect(275, 503, "FLASH BOMB cost 5000  Press '9'")
      .Expect(275, 523, "CLUSTER BOMB cost 5000  Press'0'");
  s.Key("54").ExpectBlank(275, 423, 21);
  s.Add("wait 1")
      .Expect(10, 210, "Total Special Weapons = 1")
      .Expect(10, 255, "Banked Credits = 5000 ")
      .ExpectBlank(275, 443, 28);
  // 5000 is not more than the price: refused, and the list asked for again
  // stays.
  s.Key("87").Key("55").Key("56").Key("57").Key("48");
  s.Add("wait 1")
      .Expect(10, 210, "Total Special Weapons = 1")
      .Expect(275, 443, "EMP BOMB cost 5000  Press'6'");
  s.Add("key 27");
  const ScriptRun run = Play(s);
  EXPECT_EQ(run.status, 0) << run.message << " (clock " << clock << ")";
  EXPECT_EQ(run.printed, s.printedBlanks);
}

// The arrows walk to each edge of the system and stop there.
TEST_F(CommandPlayTest, ArrowsStopAtTheEdges) {
  Script s;
  s.Add("clock 4321");
  s.Key("82 39").Expect(275, 423, "Moveing to new space sector");
  struct Leg {
    const char* keys;
    int presses;
    const char* sector;
  } legs[] = {{"82 39", 99, "[500]"},
              {"82 37", 105, "[400]"},
              {"82 40", 10, "[900]"},
              {"82 38", 15, "[0]"}};
  for (const Leg& leg : legs) {
    for (int i = 0; i < leg.presses; ++i) s.Key(leg.keys);
    // Only the number: the place line above reaches one row into "Sector [".
    s.Add("wait 1").Expect(66, 105, leg.sector);
  }
  s.Add("key 27");
  const ScriptRun run = Play(s);
  EXPECT_EQ(run.status, 0) << run.message;
}

}  // namespace

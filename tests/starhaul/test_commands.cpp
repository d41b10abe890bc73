// The command keys one by one, on a game built here: each key's effect, its
// refusals (which still consume the press), its draws from the generator
// and whether it flushes the keyboard.

#include <gtest/gtest.h>

#include <string>

#include "test_cmd_support.h"

namespace {

using cmd_test::GameFixture;

// Key codes are the ASCII values of the upper-case letters. The purchase and upgrade tests use raw
// digit codes instead: 48 for '0', 49 for '1', and so on.
constexpr int kKeyA = 65, kKeyB = 66, kKeyC = 67, kKeyF = 70, kKeyM = 77, kKeyR = 82, kKeyT = 84,
              kKeyW = 87, kKeyY = 89;

// ------------------------------------------------------------------ missions

class MissionTest : public GameFixture {};

// For each base place and seed, the generator is run once from that seed to predict
// AcceptMission's two draws: first the type in 1..9, then the sector in 1..999. Reseeding
// afterwards puts the generator back at the same point. The game therefore sees the predicted
// values only if it draws them in that order.
TEST_F(MissionTest, AcceptedAtBasesDrawsTypeThenSectorAndFlushes) {
  // Indexed by type - 1, so type 1 picks the medical-supplies text and type 9 the gold text. Each
  // text is followed directly by the sector number.
  const char* texts[] = {"Transport Medical Supplies to ", "Passenger voyage to ", "Cargo Transport to ",
                         "Patrol at ", "Map location ", "Food Transport to ", "Materials Transport to ",
                         "Water Transport to ", "Gold Transport to "};
  for (int place : {Planet, AsteroidMiningColony, SecretMoonBase}) {
    for (int seed : {1, 77, 4242}) {
      SCOPED_TRACE("place " + std::to_string(place) + " seed " + std::to_string(seed));
      // Clears any mission left by the previous iteration, since an open mission makes M refuse.
      game().missionSector = 0;
      Cell(placeType) = place;
      SeedRandom(seed);
      const int type = RandomIntInRange(1, 9);
      const int sector = RandomIntInRange(1, 999);
      SeedRandom(seed);
      // Counting starts after the reseed, so exactly AcceptMission's own draws are measured.
      const uint64_t drawsBefore = RandomDrawCount();
      Press(kKeyM);
      // The T press is a witness: if AcceptMission flushes the keyboard it disappears, which the
      // last check reads.
      Press(kKeyT);
      AcceptMission(game());
      EXPECT_EQ(RandomDrawCount() - drawsBefore, 2u);
      EXPECT_EQ(game().tempValue, type);
      EXPECT_EQ(game().missionSector, sector);
      EXPECT_EQ(game().messageLine1, "MISSION BRIEFING standard fee 3000C");
      EXPECT_EQ(game().messageLine2, texts[type - 1] + std::to_string(sector));
      // Accepting costs the ship nothing; the 3000 named in the briefing is only paid on arrival.
      EXPECT_EQ(game().shipCredits, 0);
      EXPECT_EQ(CountKeyPresses(kKeyT), 0) << "an accepted M flushes the keyboard";
    }
  }
}

// Each case blocks M for one reason: a combat, a place without a base (outer space, station,
// docked), or a mission already open at sector 512. Every refusal must spend the M press, draw
// nothing and leave the later T press queued.
TEST_F(MissionTest, RefusalsConsumeThePressAndChangeNothing) {
  struct Case {
    const char* what;
    int place, combat, openMission;
  } cases[] = {
      {"in combat", Planet, ShipCombat, 0},   {"outer space", OuterSpace, NoCombat, 0},
      {"station", SpaceStation, NoCombat, 0}, {"docked", DockedWithSpacecraft, NoCombat, 0},
      {"mission open", Planet, NoCombat, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cell(placeType) = c.place;
    game().combatMode = c.combat;
    game().missionSector = c.openMission;
    game().messageLine1 = "old";
    const uint64_t drawsBefore = RandomDrawCount();
    Press(kKeyM);
    Press(kKeyT);
    AcceptMission(game());
    // The open mission keeps its sector: 512 stays 512 and 0 stays 0.
    EXPECT_EQ(game().missionSector, c.openMission);
    EXPECT_EQ(game().messageLine1, "old");
    EXPECT_EQ(RandomDrawCount(), drawsBefore);
    EXPECT_EQ(CountKeyPresses(kKeyM), 0) << "the press is spent";
    EXPECT_EQ(CountKeyPresses(kKeyT), 1) << "no flush";
  }
}

// Standing on the mission's sector pays 3000 even mid-combat: 100 + 3000 = 3100. missionSector
// then drops to 0, so the second call, still at sector 405, adds nothing.
TEST_F(MissionTest, PaidOnceOnArrivalEvenInCombat) {
  Cell(sectorNumber) = 405;
  game().missionSector = 405;
  game().combatMode = ShipCombat;
  game().shipCredits = 100;
  PayMissionOnArrival(game());
  EXPECT_EQ(game().shipCredits, 3100);
  EXPECT_EQ(game().missionSector, 0);
  EXPECT_EQ(game().messageLine1, "MISSION PAYMENT RECIEVED");
  EXPECT_EQ(game().messageLine2, "");
  PayMissionOnArrival(game());
  EXPECT_EQ(game().shipCredits, 3100);
}

// Two ways to be paid nothing: standing at 404 while the mission is for 405, and sector 0 with no
// mission. In the second, a missionSector of 0 would otherwise equal the sector number.
TEST_F(MissionTest, NothingPaidElsewhereOrWithoutAMission) {
  Cell(sectorNumber) = 404;
  game().missionSector = 405;
  PayMissionOnArrival(game());
  EXPECT_EQ(game().missionSector, 405);
  Cell(sectorNumber) = 0;  // the sector numbered 0 never pays
  game().missionSector = 0;
  PayMissionOnArrival(game());
  EXPECT_EQ(game().shipCredits, 0);
  EXPECT_EQ(game().messageLine1, "");
}

// The lengths 19 and 21 are exactly those of the expected strings, so nothing past each line is
// read.
TEST_F(MissionTest, MissionLineShowsTheOpenSectorOrZero) {
  DrawMissionLine(game());
  EXPECT_EQ(TextAt(10, 580, 19), "Mission to Sector 0");
  // Clearing between the two draws keeps the first line's characters from passing for the
  // second's.
  ClearScreen();
  game().missionSector = 731;
  DrawMissionLine(game());
  EXPECT_EQ(TextAt(10, 580, 21), "Mission to Sector 731");
}

// ------------------------------------------------------- trading and banking

class TradingTest : public GameFixture {};

// Trading needs a place with a base and a tradedHere of 0; a planet already traded with refuses
// just as outer space does. Every outcome flushes on T, so the later B press must be gone.
TEST_F(TradingTest, OutcomeByPlace) {
  struct Case {
    int place, traded;
    const char* line1;
    bool trades;
  } cases[] = {
      {OuterSpace, 0, "NO TRADEING AVAILABLE HERE", false},
      {SpaceStation, 0, "SPACE STATIONS DONT TRADE, BUT BANKING OK", false},
      {Planet, 0, "TRADEING WITH BASE Your Crew Negotiate", true},
      {AsteroidMiningColony, 0, "TRADEING WITH BASE Your Crew Negotiate", true},
      {SecretMoonBase, 0, "TRADEING WITH BASE Your Crew Negotiate", true},
      {DockedWithSpacecraft, 0, "TRADEING WITH BASE Your Crew Negotiate", true},
      {Planet, 1, "NO TRADEING AVAILABLE HERE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.place) + " traded " + std::to_string(c.traded));
    Cell(placeType) = c.place;
    Cell(tradedHere) = c.traded;
    game().shipCredits = 0;
    game().priceListShown = UpgradePriceList;
    game().messageLine2 = "kept";
    const uint64_t drawsBefore = RandomDrawCount();
    Press(kKeyT);
    Press(kKeyB);
    TradeWithBase(game());
    EXPECT_EQ(game().messageLine1, c.line1);
    EXPECT_EQ(CountKeyPresses(kKeyB), 0) << "every accepted T flushes";
    // The price list is hidden on every outcome except the already-traded planet, where it stays
    // as set.
    EXPECT_EQ(game().priceListShown, c.traded ? UpgradePriceList : NoPriceList);
    EXPECT_EQ(Cell(tradedHere), c.trades ? 1 : c.traded);
    // A trade makes exactly the two profit draws; a refusal makes none.
    EXPECT_EQ(RandomDrawCount() - drawsBefore, c.trades ? 2u : 0u);
    if (c.trades) {
      EXPECT_GT(game().shipCredits, 0);
      EXPECT_NE(game().messageLine2, "kept");
    } else {
      EXPECT_EQ(game().shipCredits, 0);
      EXPECT_EQ(game().messageLine2, "kept");
    }
  }
}

// The expected profit is 9 times a weighted sum of levels, plus a draw in 50..400, minus a draw in
// 50..200. A secret moon base adds 7600, and the result is floored at 0. Forty seeds per case
// cover many draw pairs.
TEST_F(TradingTest, ProfitFromLevelsTwoDrawsAndMoonBaseBonus) {
  struct Case {
    int size, bays, crew, place;
  } cases[] = {
      {2, 1, 1, Planet}, {6, 6, 6, AsteroidMiningColony}, {2, 1, 1, SecretMoonBase}, {1, 0, 0, Planet},
  };
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE("size " + std::to_string(c.size) + " seed " + std::to_string(seed));
      game().shipStats[shipSize] = c.size;
      game().shipStats[cargoLevel] = c.bays;
      game().shipStats[crewLevel] = c.crew;
      Cell(placeType) = c.place;
      Cell(tradedHere) = 0;
      game().shipCredits = 10;
      SeedRandom(seed);
      // The weights are 9 per size, 11 per bay and 8 per crew level, all scaled by 9. Size 2, bays
      // 1, crew 1 gives 9*(18+11+8) = 333; 6, 6, 6 gives 9*168 = 1512.
      int profit = 9 * (9 * c.size + 11 * c.bays + 8 * c.crew);
      // The gain is drawn before the loss. Reseeding with the same seed before TradeWithBase lets
      // the game see the same two values in the same order.
      profit += RandomIntInRange(50, 400);
      profit -= RandomIntInRange(50, 200);
      if (c.place == SecretMoonBase) profit += 7600;
      if (profit < 0) profit = 0;
      SeedRandom(seed);
      Press(kKeyT);
      TradeWithBase(game());
      // Credits start at 10, so the check shows the profit is added rather than assigned.
      EXPECT_EQ(game().shipCredits, 10 + profit);
      EXPECT_EQ(game().messageLine2, "Ship=" + std::to_string(c.size) + " Bays=" + std::to_string(c.bays) +
                                         " Crew=" + std::to_string(c.crew) +
                                         "+Prices?. PROFIT=" + std::to_string(profit));
    }
  }
}

// With size 1 and no bays or crew the level part is 9*9 = 81. A loss therefore needs 81 plus the
// first draw to fall below the second, e.g. 81 + 50 - 150 = -19.
TEST_F(TradingTest, DestroyedShipCanTradeAtALossShownAsZero) {
  game().shipStats[shipSize] = 1;
  game().shipStats[cargoLevel] = 0;
  game().shipStats[crewLevel] = 0;
  Cell(placeType) = Planet;
  // The level part is 81: find a seed whose two draws take the sum below 0.
  int seed = 1;
  // The loop has no upper bound: it ends only when a seed gives a negative sum.
  for (;; ++seed) {
    SeedRandom(seed);
    const int up = RandomIntInRange(50, 400);
    if (81 + up - RandomIntInRange(50, 200) < 0) break;
  }
  SeedRandom(seed);
  Press(kKeyT);
  TradeWithBase(game());
  // The loss is floored: credits stay at 0 rather than going negative, and the message reports
  // PROFIT=0.
  EXPECT_EQ(game().shipCredits, 0);
  EXPECT_EQ(game().messageLine2, "Ship=1 Bays=0 Crew=0+Prices?. PROFIT=0");
  // A trade that earned nothing still marks the cell as traded.
  EXPECT_EQ(Cell(tradedHere), 1);
}

// Banking works at a station, planet, asteroid colony and secret moon base, but not in outer space
// or when docked with a spacecraft. B never flushes, so the queued right arrow survives.
TEST_F(TradingTest, BankOutcomeByPlaceWithoutFlush) {
  struct Case {
    int place;
    const char* line1;
    bool banks;
  } cases[] = {
      {OuterSpace, "NO UNIVERSAL BANK IN THIS SECTOR", false},
      {SpaceStation, "BANKED ONBOARD CREDITS TO UNIVERSAL BANK", true},
      {Planet, "BANKED ONBOARD CREDITS TO UNIVERSAL BANK", true},
      {AsteroidMiningColony, "BANKED ONBOARD CREDITS TO UNIVERSAL BANK", true},
      {SecretMoonBase, "BANKED ONBOARD CREDITS TO UNIVERSAL BANK", true},
      {DockedWithSpacecraft, "NO UNIVERSAL BANK IN THIS SECTOR", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.place));
    Cell(placeType) = c.place;
    game().shipCredits = 1234;
    game().bankCredits = 50000;
    game().priceListShown = SpecialWeaponPriceList;
    game().messageLine2 = "old";
    Press(kKeyB);
    Press(kKeyRight);
    BankShipCredits(game());
    EXPECT_EQ(game().messageLine1, c.line1);
    // Both outcomes clear the second message line and hide any price list.
    EXPECT_EQ(game().messageLine2, "");
    EXPECT_EQ(game().priceListShown, NoPriceList);
    EXPECT_EQ(game().shipCredits, c.banks ? 0 : 1234);
    EXPECT_EQ(game().bankCredits, c.banks ? 51234 : 50000);
    EXPECT_EQ(CountKeyPresses(kKeyRight), 1) << "B does not flush";
  }
}

// 2147000000 + 2000000 would pass the 32-bit signed maximum of 2147483647. The bank must stop
// exactly there while the ship still empties to 0.
TEST_F(TradingTest, BankingAFortuneDoesNotWrapIntoDebt) {
  Cell(placeType) = Planet;
  game().bankCredits = 2147000000;
  game().shipCredits = 2000000;
  Press(kKeyB);
  BankShipCredits(game());
  EXPECT_EQ(game().bankCredits, 2147483647);
  EXPECT_EQ(game().shipCredits, 0);
}

// During base combat neither key acts, yet both presses are consumed.
TEST_F(TradingTest, InCombatBothKeysAreSpentWithoutEffect) {
  Cell(placeType) = Planet;
  game().combatMode = BaseCombat;
  game().shipCredits = 500;
  Press(kKeyT);
  Press(kKeyB);
  TradeWithBase(game());
  BankShipCredits(game());
  EXPECT_EQ(game().shipCredits, 500);
  EXPECT_EQ(game().messageLine1, "");
  EXPECT_EQ(Cell(tradedHere), 0);
  EXPECT_EQ(CountKeyPresses(kKeyT) + CountKeyPresses(kKeyB), 0);
}

// ---------------------------------------------------------- special weapons

class SpecialWeaponTest : public GameFixture {};

// The weapon removes one from each count above zero: pirates 3 to 2, neutrals 5 to 4, base 1 to 0,
// while police at 0 stay at 0. Bounty and combat mode are untouched, even when the base falls to
// 0.
TEST_F(SpecialWeaponTest, FiringStrikesEverySideOnceAndDropsTheShot) {
  for (int mode : {ShipCombat, BaseCombat}) {
    SCOPED_TRACE(mode);
    game().combatMode = mode;
    game().specialWeapons = 2;
    game().bounty = 70;
    Cell(pirateCount) = 3;
    Cell(policeCount) = 0;
    Cell(neutralCount) = 5;
    Cell(baseStrength) = 1;
    Press(kKeyF);
    Press(kKeySpace);
    FireSpecialWeapon(game());
    EXPECT_EQ(game().specialWeapons, 1);
    EXPECT_EQ(Cell(pirateCount), 2);
    EXPECT_EQ(Cell(policeCount), 0);
    EXPECT_EQ(Cell(neutralCount), 4);
    EXPECT_EQ(Cell(baseStrength), 0);
    EXPECT_EQ(game().bounty, 70);
    EXPECT_EQ(game().combatMode, mode);
    EXPECT_EQ(game().messageLine1, "SPECIAL WEAPON FIRED BUT NO BOUNTY");
    EXPECT_EQ(game().messageLine2, "");
    // Because of the flush, the space bar queued after F does not also step the combat.
    EXPECT_EQ(CountKeyPresses(kKeySpace), 0) << "the flush drops the space bar";
  }
}

// Neither refusal flushes: the F press is spent but the space bar stays queued.
TEST_F(SpecialWeaponTest, NoFiringOutsideCombatOrWithoutWeapons) {
  struct Case {
    int combat, weapons;
  } cases[] = {{NoCombat, 3}, {ShipCombat, 0}};
  for (const Case& c : cases) {
    game().combatMode = c.combat;
    game().specialWeapons = c.weapons;
    Cell(pirateCount) = 3;
    Press(kKeyF);
    Press(kKeySpace);
    FireSpecialWeapon(game());
    EXPECT_EQ(game().specialWeapons, c.weapons);
    EXPECT_EQ(Cell(pirateCount), 3);
    EXPECT_EQ(game().messageLine1, "");
    EXPECT_EQ(CountKeyPresses(kKeyF), 0);
    EXPECT_EQ(CountKeyPresses(kKeySpace), 1);
  }
}

// Outside combat, W switches to the special-weapon list and flushes the queued Y. In combat, W is
// spent and nothing is shown.
TEST_F(SpecialWeaponTest, PricesAskedWithWOutsideCombat) {
  game().priceListShown = UpgradePriceList;
  Press(kKeyW);
  Press(kKeyY);
  ShowSpecialWeaponPrices(game());
  EXPECT_EQ(game().messageLine1, "SPECIAL WEAPON PRICES");
  EXPECT_EQ(game().priceListShown, SpecialWeaponPriceList);
  EXPECT_EQ(CountKeyPresses(kKeyY), 0);

  game().combatMode = ShipCombat;
  game().priceListShown = NoPriceList;
  game().messageLine1 = "";
  Press(kKeyW);
  ShowSpecialWeaponPrices(game());
  EXPECT_EQ(game().priceListShown, NoPriceList);
  EXPECT_EQ(game().messageLine1, "");
  EXPECT_EQ(CountKeyPresses(kKeyW), 0);
}

// The list is drawn in the station and docked cases. It is blank for outer space, a size-6 ship, a
// combat and the upgrade list. A blank row is checked as spaces of the line's length.
TEST_F(SpecialWeaponTest, ListDrawnOnlyWhereItsConditionsHold) {
  struct Case {
    const char* what;
    int list, combat, place, size;
    bool drawn;
  } cases[] = {
      {"station", SpecialWeaponPriceList, NoCombat, SpaceStation, 2, true},
      {"docked", SpecialWeaponPriceList, NoCombat, DockedWithSpacecraft, 5, true},
      {"outer space", SpecialWeaponPriceList, NoCombat, OuterSpace, 2, false},
      {"battle cruiser", SpecialWeaponPriceList, NoCombat, Planet, 6, false},
      {"in combat", SpecialWeaponPriceList, ShipCombat, Planet, 2, false},
      {"other list", UpgradePriceList, NoCombat, Planet, 2, false},
  };
  // Rows start at y 443 and step by 20, one per weapon; the keys run 6, 7, 8, 9 and 0.
  const char* lines[] = {"EMP BOMB cost 5000  Press'6'", "NUCLEAR MISSILE cost 5000  Press'7'",
                         "SUPERLASER BURST cost 5000  Press'8'", "FLASH BOMB cost 5000  Press '9'",
                         "CLUSTER BOMB cost 5000  Press'0'"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    game().priceListShown = c.list;
    game().combatMode = c.combat;
    Cell(placeType) = c.place;
    game().shipStats[shipSize] = c.size;
    DrawSpecialWeaponPrices(game());
    for (int i = 0; i < 5; ++i) {
      const std::string expected = c.drawn ? lines[i] : std::string(std::string(lines[i]).size(), ' ');
      EXPECT_EQ(TextAt(275, 443 + 20 * i, static_cast<int>(expected.size())), expected);
    }
    // Drawing never changes which list is chosen.
    EXPECT_EQ(game().priceListShown, c.list);
  }
}

// The bank must hold strictly more than 5000: 5001 buys one and leaves 1, while 5000 buys nothing.
// Outside combat both message lines are cleared either way, but only a purchase hides the list. In
// combat the key is spent and nothing changes.
TEST_F(SpecialWeaponTest, PurchaseNeedsMoreThanThePriceInTheBank) {
  struct Case {
    int bank, combat;
    int bankAfter, weaponsAfter, listAfter;
    const char* line1After;
  } cases[] = {
      {5001, NoCombat, 1, 1, NoPriceList, ""},
      {5000, NoCombat, 5000, 0, SpecialWeaponPriceList, ""},
      {50000, ShipCombat, 50000, 0, SpecialWeaponPriceList, "old"},
  };
  for (const Case& c : cases) {
    // The five purchase keys 6, 7, 8, 9 and 0, as codes 54..57 and 48, must all behave alike.
    for (int key : {54, 55, 56, 57, 48}) {
      SCOPED_TRACE("bank " + std::to_string(c.bank) + " key " + std::to_string(key));
      game().bankCredits = c.bank;
      game().combatMode = c.combat;
      game().specialWeapons = 0;
      game().priceListShown = SpecialWeaponPriceList;
      game().messageLine1 = "old";
      game().messageLine2 = "old";
      Press(key);
      Press(kKeyT);
      BuySpecialWeapon(game(), key);
      EXPECT_EQ(game().bankCredits, c.bankAfter);
      EXPECT_EQ(game().specialWeapons, c.weaponsAfter);
      EXPECT_EQ(game().priceListShown, c.listAfter);
      EXPECT_EQ(game().messageLine1, c.line1After);
      // line1After is the expectation for both lines: both become empty outside combat and both
      // stay "old" in combat.
      EXPECT_EQ(game().messageLine2, c.line1After);
      EXPECT_EQ(CountKeyPresses(key), 0);
      // The T press must survive, since purchases spend only their own key.
      EXPECT_EQ(CountKeyPresses(kKeyT), 1) << "purchases do not flush";
    }
  }
}

// BuySpecialWeapon is called once per key code, as a frame checking each key in turn would. The 6
// and 9 each buy one: 12000 - 5000 = 7000, still above 5000, then 7000 - 5000 = 2000.
TEST_F(SpecialWeaponTest, TwoPurchaseKeysInOneFrameBuyTwo) {
  game().bankCredits = 12000;
  Press(54);
  Press(57);
  Press(54);  // a second press of one key buys nothing more
  for (int key : {54, 55, 56, 57, 48}) BuySpecialWeapon(game(), key);
  EXPECT_EQ(game().specialWeapons, 2);
  EXPECT_EQ(game().bankCredits, 2000);
}

// ------------------------------------------------------------ ship upgrades

class UpgradeTest : public GameFixture {};

// Y mirrors W: outside combat it selects the upgrade list, clears the second line and flushes the
// queued W. During base combat it is spent with no list.
TEST_F(UpgradeTest, YAsksForTheListOutsideCombat) {
  game().priceListShown = SpecialWeaponPriceList;
  game().messageLine2 = "old";
  Press(kKeyY);
  Press(kKeyW);
  ShowUpgradePrices(game());
  EXPECT_EQ(game().messageLine1, "SHIP UPGRADE PRICES");
  EXPECT_EQ(game().messageLine2, "");
  EXPECT_EQ(game().priceListShown, UpgradePriceList);
  EXPECT_EQ(CountKeyPresses(kKeyW), 0);

  game().combatMode = BaseCombat;
  game().priceListShown = NoPriceList;
  Press(kKeyY);
  ShowUpgradePrices(game());
  EXPECT_EQ(game().priceListShown, NoPriceList);
  EXPECT_EQ(CountKeyPresses(kKeyY), 0);
}

// Each price is 10000 times the part's current level, so a level of 0 shows cost 0. Lists are
// drawn at a planet, a secret moon base and when docked. They are blank at a station, in outer
// space and for a size-6 ship.
TEST_F(UpgradeTest, ListShowsTenThousandTimesEachLevel) {
  struct Case {
    const char* what;
    int levels[5];
    int place;
    bool drawn;
  } cases[] = {
      {"start", {2, 2, 2, 1, 1}, Planet, true},
      {"destroyed", {1, 0, 0, 0, 0}, SecretMoonBase, true},
      {"top weapons", {5, 6, 2, 1, 1}, DockedWithSpacecraft, true},
      {"station", {2, 2, 2, 1, 1}, SpaceStation, false},
      {"outer space", {2, 2, 2, 1, 1}, OuterSpace, false},
      {"battle cruiser", {6, 2, 2, 1, 1}, Planet, false},
  };
  const char* texts[] = {"Ship Upgrade cost ", "Weapons Upgrade cost ", "Defenses Upgrade cost ", "Crew Upgrade cost ",
                         "Cargo Upgrade cost "};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScreen();
    // shipStats is indexed 1..5 in the order of texts: 1 is ship size, 3 defence, 5 cargo.
    for (int part = 1; part <= 5; ++part) game().shipStats[part] = c.levels[part - 1];
    Cell(placeType) = c.place;
    game().priceListShown = UpgradePriceList;
    DrawUpgradePrices(game());
    for (int part = 1; part <= 5; ++part) {
      // A weapons level of 6 gives "Weapons Upgrade cost 60000 Press'2'".
      std::string line = texts[part - 1] + std::to_string(10000 * c.levels[part - 1]) + " Press'" +
                         std::to_string(part) + "'";
      if (!c.drawn) line = std::string(line.size(), ' ');
      EXPECT_EQ(TextAt(275, 443 + 20 * (part - 1), static_cast<int>(line.size())), line);
    }
  }
  // Combat alone blocks the list, even with a size-2 ship at a planet and the upgrade list still
  // chosen from the last case.
  ClearScreen();
  game().shipStats[shipSize] = 2;
  Cell(placeType) = Planet;
  game().combatMode = ShipCombat;
  DrawUpgradePrices(game());
  EXPECT_EQ(TextAt(275, 443, 4), "    ") << "no list in combat";
}

// An upgrade needs a level below 6 and a bank strictly above 10000 times the level. Defences at 5
// with 50001 reach 6 and leave 1, while a 20000 bank fails a 20000 price. A free level-0 part
// still needs a bank above 0. A station, outer space and level 6 give no message, but every case
// hides the list and flushes.
TEST_F(UpgradeTest, EachPartSoldForMoreThanItsPrice) {
  struct Case {
    const char* what;
    int part, level, bank, place;
    const char* line1;
    const char* line2;
    int levelAfter, bankAfter;
  } cases[] = {
      {"ship", 1, 2, 50000, Planet, "SHIP UPGRADE - CURRENT SIZE 2 Price = 20000", "SHIP HAS BEEN UPGRADED", 3, 30000},
      {"weapons", 2, 2, 50000, AsteroidMiningColony, "WEAPONS UPGRADE-CURRENT 2 Price = 20000",
       "WEAPONS HAS BEEN UPGRADED", 3, 30000},
      {"defences", 3, 5, 50001, SecretMoonBase, "DEFENCES UPGRADE-CURRENT 5 Price = 50000",
       "DEFENSES HAS BEEN UPGRADED", 6, 1},
      {"crew", 4, 1, 10001, DockedWithSpacecraft, "CREW UPGRADE-CURRENT 1 Price = 10000", "CREW HAS BEEN UPGRADED",
       2, 1},
      {"cargo from 0", 5, 0, 1, Planet, "CARGO UPGRADE-CURRENT 0 Price = 0", "CARGO HAS BEEN UPGRADED", 1, 1},
      {"bank equals price", 1, 2, 20000, Planet, "SHIP UPGRADE - CURRENT SIZE 2 Price = 20000", "", 2, 20000},
      {"free but bank 0", 2, 0, 0, Planet, "WEAPONS UPGRADE-CURRENT 0 Price = 0", "", 0, 0},
      {"top level", 3, 6, 90000, Planet, "", "", 6, 90000},
      {"station", 4, 1, 90000, SpaceStation, "", "", 1, 90000},
      {"outer space", 5, 1, 90000, OuterSpace, "", "", 1, 90000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game().shipStats[c.part] = c.level;
    game().bankCredits = c.bank;
    Cell(placeType) = c.place;
    game().priceListShown = UpgradePriceList;
    game().messageLine1 = "old";
    game().messageLine2 = "old";
    // 48 + part is the part's digit key, so part 3 presses code 51, '3'.
    Press(48 + c.part);
    Press(kKeyT);
    // All five parts are tried, as in one frame, so only the pressed part may change.
    for (int part = 1; part <= 5; ++part) UpgradeShipPart(game(), part);
    EXPECT_EQ(game().messageLine1, c.line1);
    EXPECT_EQ(game().messageLine2, c.line2);
    EXPECT_EQ(game().shipStats[c.part], c.levelAfter);
    EXPECT_EQ(game().bankCredits, c.bankAfter);
    EXPECT_EQ(game().priceListShown, NoPriceList);
    EXPECT_EQ(CountKeyPresses(kKeyT), 0) << "every accepted upgrade key flushes";
  }
}

// With 1 and 3 queued, part 1 is handled first and raises ship size from 2 to 3. Its flush removes
// the 3, so defence stays at 2.
TEST_F(UpgradeTest, LowestKeyWinsAndCombatRefuses) {
  Cell(placeType) = Planet;
  Press(49);
  Press(51);
  for (int part = 1; part <= 5; ++part) UpgradeShipPart(game(), part);
  EXPECT_EQ(game().shipStats[shipSize], 3);
  EXPECT_EQ(game().shipStats[defenceLevel], 2) << "the press of 3 was flushed";

  // In combat the 2 press is spent while the weapons level and the list stay.
  game().combatMode = ShipCombat;
  game().priceListShown = UpgradePriceList;
  Press(50);
  UpgradeShipPart(game(), 2);
  EXPECT_EQ(game().shipStats[weaponLevel], 2);
  EXPECT_EQ(game().priceListShown, UpgradePriceList);
  EXPECT_EQ(CountKeyPresses(50), 0);
}

// ---------------------------------------------------- movement and combat

class MovementTest : public GameFixture {};

// Two presses of one arrow make one step and cost one turn, 7 to 6. A move hides any list, sets
// justMoved and leaves the queued B in place.
TEST_F(MovementTest, EachArrowStepsOnceAndCountsDown) {
  struct Case {
    int key, dx, dy;
  } cases[] = {{kKeyRight, 1, 0}, {kKeyLeft, -1, 0}, {kKeyDown, 0, 1}, {kKeyUp, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    game().offsetX = 10;
    game().offsetY = 0;
    game().turnCountdown = 7;
    game().justMoved = 0;
    game().priceListShown = UpgradePriceList;
    Press(c.key);
    Press(c.key);
    Press(kKeyB);
    MoveShip(game(), c.key);
    EXPECT_EQ(game().offsetX, 10 + c.dx);
    EXPECT_EQ(game().offsetY, c.dy);
    EXPECT_EQ(game().turnCountdown, 6) << "two presses, one step";
    EXPECT_EQ(game().justMoved, 1);
    EXPECT_EQ(game().priceListShown, NoPriceList);
    EXPECT_EQ(game().messageLine1, "Moveing to new space sector");
    EXPECT_EQ(game().messageLine2, "");
    EXPECT_EQ(CountKeyPresses(kKeyB), 1) << "arrows do not flush";
  }
}

// The cases run in order without a reset, each starting where the previous one stopped. They trace
// the edges: x from -5 to 95 and y from -4 to 5. At an edge a further press is spent and hides the
// list but changes nothing else.
TEST_F(MovementTest, WalkToEveryEdgeAndStop) {
  struct Case {
    int key, steps, edgeX, edgeY;
  } cases[] = {{kKeyRight, 95, 95, 0}, {kKeyLeft, 100, -5, 0}, {kKeyDown, 5, -5, 5}, {kKeyUp, 9, -5, -4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (int i = 0; i < c.steps; ++i) {
      Press(c.key);
      MoveShip(game(), c.key);
    }
    EXPECT_EQ(game().offsetX, c.edgeX);
    EXPECT_EQ(game().offsetY, c.edgeY);
    // One more press at the edge: spent, the list hidden, nothing else.
    const int countdown = game().turnCountdown;
    game().justMoved = 0;
    game().priceListShown = SpecialWeaponPriceList;
    game().messageLine1 = "before";
    Press(c.key);
    MoveShip(game(), c.key);
    EXPECT_EQ(game().offsetX, c.edgeX);
    EXPECT_EQ(game().offsetY, c.edgeY);
    EXPECT_EQ(game().turnCountdown, countdown);
    EXPECT_EQ(game().justMoved, 0);
    EXPECT_EQ(game().messageLine1, "before");
    EXPECT_EQ(game().priceListShown, NoPriceList);
    EXPECT_EQ(CountKeyPresses(c.key), 0);
  }
  // Every successful step cost one turn, and the countdown goes below zero: 50 - 209 = -159.
  EXPECT_EQ(game().turnCountdown, 50 - 95 - 100 - 5 - 9);
}

// Combat blocks arrows; the press is consumed with no step and no turn spent.
TEST_F(MovementTest, NoMoveDuringCombat) {
  game().combatMode = ShipCombat;
  Press(kKeyRight);
  MoveShip(game(), kKeyRight);
  EXPECT_EQ(game().offsetX, 0);
  EXPECT_EQ(game().turnCountdown, 50);
  EXPECT_EQ(CountKeyPresses(kKeyRight), 0) << "the press is not kept for later";
}

// Both attack routines run in every case, and only the one whose key is queued acts. C keeps the
// price list while A hides it. Both reset the bounty to 0 and flush the earlier space bar.
TEST_F(MovementTest, AttacksStartCombatAnywhereAndFlush) {
  struct Case {
    int key, mode;
    const char* line1;
    int listAfter;
  } cases[] = {{kKeyC, ShipCombat, "SHIP to SHIP COMBAT", UpgradePriceList},
               {kKeyA, BaseCombat, "SHIP to BASE COMBAT", NoPriceList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line1);
    game().combatMode = NoCombat;
    game().bounty = 900;
    game().priceListShown = UpgradePriceList;
    game().messageLine2 = "old";
    game().neutralsHostile = 1;
    game().enemyStanceRoll = 33;
    Press(c.key);
    Press(kKeySpace);
    AttackSpacecraft(game());
    AttackBase(game());
    EXPECT_EQ(game().combatMode, c.mode);
    EXPECT_EQ(game().messageLine1, c.line1);
    EXPECT_EQ(game().messageLine2, "");
    EXPECT_EQ(game().bounty, 0);
    EXPECT_EQ(game().priceListShown, c.listAfter);
    EXPECT_EQ(game().neutralsHostile, 1) << "the combat's own state is left alone";
    EXPECT_EQ(game().enemyStanceRoll, 33);
    EXPECT_EQ(CountKeyPresses(kKeySpace), 0) << "an earlier space bar must not step the new combat";
  }
}

TEST_F(MovementTest, NoNewAttackDuringCombat) {
  game().combatMode = BaseCombat;
  game().bounty = 400;
  Press(kKeyC);
  Press(kKeyA);
  AttackSpacecraft(game());
  AttackBase(game());
  EXPECT_EQ(game().combatMode, BaseCombat);
  EXPECT_EQ(game().bounty, 400);
  EXPECT_EQ(CountKeyPresses(kKeyC) + CountKeyPresses(kKeyA), 0);
}

// Running charges 5000 against the bank, clamped at 0: 50000 becomes 45000, and 3000 or 5000
// become 0. Ship credits and bounty always end at 0, and the combat's stance state is left as it
// was.
TEST_F(MovementTest, RunningAwayCostsFiveThousandNeverOverdrawn) {
  struct Case {
    int mode, bank, ship, bankAfter;
  } cases[] = {{ShipCombat, 50000, 700, 45000}, {BaseCombat, 3000, 2000, 0}, {ShipCombat, 5000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bank);
    game().combatMode = c.mode;
    game().bankCredits = c.bank;
    game().shipCredits = c.ship;
    game().bounty = 640;
    game().priceListShown = UpgradePriceList;
    game().enemyEngaged = 1;
    game().neutralStanceRoll = 150;
    Press(kKeyR);
    Press(kKeyLeft);
    RunFromCombat(game());
    EXPECT_EQ(game().combatMode, NoCombat);
    EXPECT_EQ(game().bankCredits, c.bankAfter);
    EXPECT_EQ(game().shipCredits, 0);
    EXPECT_EQ(game().bounty, 0);
    EXPECT_EQ(game().priceListShown, NoPriceList);
    EXPECT_EQ(game().messageLine1, "YOU HAVE RUN AWAY");
    EXPECT_EQ(game().messageLine2, "5000 Credits paid to Enemy for freedom");
    EXPECT_EQ(game().enemyEngaged, 1);
    EXPECT_EQ(game().neutralStanceRoll, 150);
    EXPECT_EQ(CountKeyPresses(kKeyLeft), 1) << "R does not flush";
  }
}

// Outside combat R is spent and nothing else changes; the fixture's bank of 50000 stays whole.
TEST_F(MovementTest, RunOutsideCombatDoesNothing) {
  Press(kKeyR);
  RunFromCombat(game());
  EXPECT_EQ(game().bankCredits, 50000);
  EXPECT_EQ(game().messageLine1, "");
  EXPECT_EQ(CountKeyPresses(kKeyR), 0);
}

}  // namespace

// The combat step on a game built here: stances and side flags, every event
// of the exchange of fire (played by seeding the generator so that the
// space bar draws it), the second hit, the destroyed ship, and the end of a
// combat when nobody attacks any longer.

#include <gtest/gtest.h>

#include <string>

#include "test_cmd_support.h"

namespace {

using cmd_test::GameFixture;

// The draws one space-bar press makes: the event (4 and 13 drawn again),
// then for a hit the bounty, then for the player's shot the second-hit roll.
struct Draws {
  // The event this press plays, in 1..17 but never 4 or 13, since DrawsFor draws again whenever
  // either comes up.
  int event = 0;
  // Drawn in 100..1000 after the event is settled; EventTable adds it to the bounty only for rows
  // whose bounty flag is true.
  int bounty = 0;
  // Drawn in 1..100 as the last draw; the tests expect a value below playerHitChance, which is 10
  // at the start levels, to give a second hit (1 and 9 do, 10 does not).
  int bonus = 0;
};

// Repeats, from a fresh seed, the draws one space-bar press is expected to make, in the same
// order. All three are drawn whatever the event, so bounty and bonus mean something only for
// events that use them. The generator is left advanced, which is why SeedForEvent seeds again
// before returning.
Draws DrawsFor(int seed) {
  SeedRandom(seed);
  Draws d;
  // Each redraw of 4 or 13 uses one more draw, so the bounty and bonus come from later in the
  // sequence; the step under test is expected to skip the same values.
  do {
    d.event = RandomIntInRange(1, 17);
  } while (d.event == 4 || d.event == 13);
  d.bounty = RandomIntInRange(100, 1000);
  d.bonus = RandomIntInRange(1, 100);
  return d;
}

// The first seed whose press plays `event` (and whose second-hit roll
// passes `bonusOk`); the generator is left seeded with it.
template <typename BonusOk>
Draws SeedForEvent(int event, BonusOk bonusOk) {
  // A linear search over seeds; each try seeds afresh and makes at least three draws, so a narrow
  // bonusOk, such as one exact roll, needs more tries.
  for (int seed = 1; seed < 1000000; ++seed) {
    const Draws d = DrawsFor(seed);
    if (d.event == event && bonusOk(d.bonus)) {
      // Seeding again undoes DrawsFor's draws, so the step's own draws start from the same state
      // and play exactly the event and rolls in d.
      SeedRandom(seed);
      return d;
    }
  }
  // Records a failure but returns zeroed Draws so the test goes on; its later expectations then
  // fail as well.
  ADD_FAILURE() << "no seed plays event " << event;
  return {};
}
// For tests that care only about the event: any second-hit roll is accepted.
Draws SeedForEvent(int event) {
  return SeedForEvent(event, [](int) { return true; });
}

class CombatTest : public GameFixture {
 protected:
  // Every side in the fight: stances already drawn (so the step draws only
  // for the shot), both neutral flags standing, three craft of each kind.
  void AllSidesFight(int mode) {
    game().combatMode = mode;
    // Non-zero rolls are taken as already drawn. By StanceThresholdsAreStrict, 200 is above the
    // allies' 50 and the enemy's 100, so both engage, and 150 is above 100, so the neutrals are
    // friendly.
    game().alliesStanceRoll = 200;
    game().neutralStanceRoll = 150;
    game().enemyStanceRoll = 200;
    // Set directly, because the neutral roll of 150 makes them friendly only; with both flags up,
    // every event in the table has a side to play it.
    game().neutralsHostile = 1;
    Cell(pirateCount) = 3;
    Cell(policeCount) = 3;
    Cell(neutralCount) = 3;
    // Ship combat ignores the base and base combat ignores the police, so filling all four counts
    // lets one setup serve both modes.
    Cell(baseStrength) = 3;
  }
  void Step(int mode) {
    // Picks the step function for the mode, so one case table can run against both combats.
    if (mode == ShipCombat) StepShipCombat(game());
    else StepBaseCombat(game());
  }
};

TEST_F(CombatTest, NobodyAttackingEndsTheFirstCallAndPaysTheBounty) {
  struct Case {
    int mode;
    int pirates, base;
    const char* line2;
  } cases[] = {{ShipCombat, 0, 4, "No Ships Are Attacking Bounty/Plunder=0"},
               {BaseCombat, 4, 0, "BASE is Not Attacking Bounty/Plunder=0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    game().combatMode = c.mode;
    game().messageLine1 = "START";
    game().shipCredits = 40;
    // Set so the test shows that the step hides a price list even when the combat ends in that
    // same call.
    game().priceListShown = UpgradePriceList;
    game().neutralsHostile = 0;
    Cell(pirateCount) = c.pirates;
    Cell(baseStrength) = c.base;
    Cell(neutralCount) = 0;
    Step(c.mode);
    EXPECT_EQ(game().combatMode, NoCombat);
    // No event plays, so the first line keeps its old text, while the second line carries the
    // ending message and the paid bounty.
    EXPECT_EQ(game().messageLine1, "START");
    EXPECT_EQ(game().messageLine2, c.line2);
    EXPECT_EQ(game().shipCredits, 40);
    EXPECT_EQ(game().priceListShown, NoPriceList);
    EXPECT_EQ(game().alliesStanceRoll + game().neutralStanceRoll + game().enemyStanceRoll, 0);
    EXPECT_EQ(TextAt(275, 423, 5), "START");
    EXPECT_EQ(TextAt(300, 580, 36), "Bounty/Plunder in Credits So Far = 0");
  }
}

TEST_F(CombatTest, WonCombatPaysBountyOnceAndKeepsSideFlags) {
  game().combatMode = ShipCombat;
  // 777 on top of 23 ship credits gives the 800 expected once the bounty is paid and zeroed.
  game().bounty = 777;
  game().shipCredits = 23;
  // 60 is above 50, so the allies engage; 120 is above 100, so the neutrals are friendly; these
  // flags are expected to be left standing after the end.
  game().alliesStanceRoll = 60;
  game().neutralStanceRoll = 120;
  game().enemyStanceRoll = 150;
  game().enemyEngaged = 1;
  Cell(policeCount) = 2;
  Cell(neutralCount) = 2;
  Cell(pirateCount) = 0;  // the last pirate fell in the previous frame
  StepShipCombat(game());
  EXPECT_EQ(game().combatMode, NoCombat);
  EXPECT_EQ(game().messageLine2, "No Ships Are Attacking Bounty/Plunder=777");
  EXPECT_EQ(game().shipCredits, 800);
  EXPECT_EQ(game().bounty, 0);
  EXPECT_EQ(game().enemyEngaged, 0);
  EXPECT_EQ(game().alliesEngaged, 1) << "side flags outlast the combat";
  EXPECT_EQ(game().neutralsFriendly, 1);
  EXPECT_EQ(game().alliesStanceRoll + game().neutralStanceRoll + game().enemyStanceRoll, 0);
}

TEST_F(CombatTest, StanceThresholdsAreStrict) {
  struct Case {
    int mode, allies, neutrals, enemy;
    int alliesEngaged, friendly, hostile, enemyEngaged;
  } cases[] = {
      {ShipCombat, 50, 40, 100, 0, 0, 0, 0},  {ShipCombat, 51, 39, 101, 1, 0, 1, 1},
      {ShipCombat, 200, 100, 1, 1, 0, 0, 0},  {ShipCombat, 1, 101, 200, 0, 1, 0, 1},
      {BaseCombat, 50, 101, 1, 0, 1, 0, 1},   {BaseCombat, 51, 1, 100, 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.allies) + "/" + std::to_string(c.neutrals) + "/" + std::to_string(c.enemy));
    game().combatMode = c.mode;
    // The flags are cleared here because SetUp runs once per test, not once per case, and a flag
    // from the previous case would otherwise pass unseen.
    game().alliesEngaged = game().neutralsFriendly = game().neutralsHostile = game().enemyEngaged = 0;
    game().alliesStanceRoll = c.allies;
    game().neutralStanceRoll = c.neutrals;
    game().enemyStanceRoll = c.enemy;
    // Every count is 2 so that no side drops out for being empty and hides the stance result.
    for (int attribute : {pirateCount, policeCount, neutralCount, baseStrength}) Cell(attribute) = 2;
    // The draw count must not change: non-zero rolls are kept, and without a press no shot is
    // drawn.
    const uint64_t drawsBefore = RandomDrawCount();
    Step(c.mode);
    EXPECT_EQ(RandomDrawCount(), drawsBefore) << "drawn stances are kept";
    EXPECT_EQ(game().alliesEngaged, c.alliesEngaged);
    EXPECT_EQ(game().neutralsFriendly, c.friendly);
    EXPECT_EQ(game().neutralsHostile, c.hostile);
    EXPECT_EQ(game().enemyEngaged, c.enemyEngaged);
  }
}

TEST_F(CombatTest, MissingStancesAreDrawnAlliesNeutralsEnemy) {
  // Draws the three stances from seed 99 in the expected order, then seeds 99 again so that the
  // step's own draws give the same values.
  SeedRandom(99);
  const int allies = RandomIntInRange(1, 200);
  const int neutrals = RandomIntInRange(1, 200);
  const int enemy = RandomIntInRange(1, 200);
  SeedRandom(99);
  game().combatMode = ShipCombat;
  for (int attribute : {pirateCount, policeCount, neutralCount}) Cell(attribute) = 1;
  StepShipCombat(game());
  EXPECT_EQ(game().alliesEngaged, allies > 50 ? 1 : 0);
  EXPECT_EQ(game().neutralsFriendly, neutrals > 100 ? 1 : 0);
  EXPECT_EQ(game().neutralsHostile, neutrals < 40 ? 1 : 0);
  EXPECT_EQ(game().enemyEngaged, enemy > 100 ? 1 : 0);
  // Only an engaged enemy or hostile neutrals keep the fight going; engaged allies or friendly
  // neutrals alone do not.
  const bool goesOn = enemy > 100 || neutrals < 40;
  EXPECT_EQ(game().combatMode, goesOn ? ShipCombat : NoCombat);
  // The stances hold while the combat goes on and are cleared by its end.
  EXPECT_EQ(game().alliesStanceRoll, goesOn ? allies : 0);
  EXPECT_EQ(game().neutralStanceRoll, goesOn ? neutrals : 0);
  EXPECT_EQ(game().enemyStanceRoll, goesOn ? enemy : 0);
}

TEST_F(CombatTest, EmptySidesDropOut) {
  game().combatMode = ShipCombat;
  // The cell's counts are all 0 from SetUp's cleared map, so every flag is expected to drop
  // although each starts at 1.
  game().alliesEngaged = game().neutralsFriendly = game().neutralsHostile = game().enemyEngaged = 1;
  // Non-zero rolls mean no stance draws, so the drop comes from the empty counts alone.
  game().alliesStanceRoll = game().neutralStanceRoll = game().enemyStanceRoll = 70;
  StepShipCombat(game());  // every count of the cell is 0
  EXPECT_EQ(game().alliesEngaged + game().neutralsFriendly + game().neutralsHostile + game().enemyEngaged, 0);
  EXPECT_EQ(game().combatMode, NoCombat);
}

// Every event with every side in the fight: its text and what it hits.
TEST_F(CombatTest, EventTable) {
  struct Case {
    int event;
    const char* shipText;
    const char* baseText;
    int allies, neutrals, enemy, defence;  // change of each
    bool bounty;
  } cases[] = {
      {1, "Police 'P' fire at Pirates 'X' HIT", "Pirates 'X' fire at 'BASE' HIT", 0, 0, -1, 0, true},
      {2, "Police 'P' fire at Neutral craft 'N' HIT", "Pirates 'X' fire at Neutral craft 'N' HIT", 0, -1, 0, 0,
       true},
      {3, "Neutral 'N' fire at Pirates 'X' HIT", "Neutral 'N' fire at 'BASE' HIT", 0, 0, -1, 0, true},
      {5, "YOU 'you' fire at Pirates 'X' HIT", "YOU 'you' fire at 'BASE' HIT", 0, 0, -1, 0, true},
      {6, "YOU 'you' fire at Neutral craft 'N' HIT", "YOU 'you' fire at Neutral craft 'N' HIT", 0, -1, 0, 0, true},
      {7, "Police 'P' fire and miss", "Pirates 'X' fire and miss", 0, 0, 0, 0, false},
      {8, "Neutral 'N' fire and miss", "Neutral 'N' fire and miss", 0, 0, 0, 0, false},
      {9, "YOU 'you' fire and miss", "YOU 'you' fire and miss", 0, 0, 0, 0, false},
      {10, "Pirates 'X' fire at Police 'P' HIT", "'BASE' fire at Pirates 'X' HIT", -1, 0, 0, 0, false},
      {11, "Neutral 'N' fire at Police 'P' HIT", "Neutral 'N' fire at Pirates 'X' HIT", -1, 0, 0, 0, false},
      {12, "Pirates 'X' fire at Neutral 'N' HIT'", "'BASE' fire at Neutral 'N' HIT'", 0, -1, 0, 0, false},
      {14, "Pirates 'X' fire at YOU 'you' HIT", "'BASE' fire at YOU 'you' HIT", 0, 0, 0, -1, false},
      {15, "Neutral 'N' fire at YOU 'you' HIT", "Neutral 'N' fire at YOU 'you' HIT", 0, 0, 0, -1, false},
      {16, "Pirates 'X' fire and miss", "'BASE' fire and miss", 0, 0, 0, 0, false},
      {17, "Neutral 'N' fire and miss", "Neutral 'N' fire and miss", 0, 0, 0, 0, false},
  };
  for (int mode : {ShipCombat, BaseCombat}) {
    // In base combat the pirates take the allies' place and the base takes the enemy's, so the
    // same change columns are checked against different counts.
    const int alliesAttr = mode == ShipCombat ? policeCount : pirateCount;
    const int enemyAttr = mode == ShipCombat ? pirateCount : baseStrength;
    for (const Case& c : cases) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " event " + std::to_string(c.event));
      AllSidesFight(mode);
      // A non-zero starting bounty shows the payment added to it, for example 5 plus a drawn 250
      // gives 255.
      game().bounty = 5;
      game().shipStats[defenceLevel] = 2;
      // Starting at 0 lets the test see the press flip the toggle to 1.
      game().stepPromptToggle = 0;
      game().messageLine2 = "old";
      // playerHitChance is 10 at the start levels: no second hit here.
      const Draws d = SeedForEvent(c.event, [](int bonus) { return bonus >= 10; });
      // Two presses are queued, and the test expects one event and no presses left afterwards.
      Press(kKeySpace);
      Press(kKeySpace);
      Step(mode);
      EXPECT_EQ(game().combatEvent, c.event);
      EXPECT_EQ(game().messageLine1, mode == ShipCombat ? c.shipText : c.baseText);
      EXPECT_EQ(game().messageLine2, "");
      EXPECT_EQ(Cell(alliesAttr), 3 + c.allies);
      EXPECT_EQ(Cell(neutralCount), 3 + c.neutrals);
      EXPECT_EQ(Cell(enemyAttr), 3 + c.enemy);
      EXPECT_EQ(game().shipStats[defenceLevel], 2 + c.defence);
      EXPECT_EQ(game().bounty, 5 + (c.bounty ? d.bounty : 0));
      EXPECT_EQ(game().stepPromptToggle, 1);
      EXPECT_EQ(game().playerHitChance, 10);
      EXPECT_EQ(game().combatMode, mode) << "the fight goes on";
      EXPECT_EQ(CountKeyPresses(kKeySpace), 0) << "several presses play one event";
      if (mode == ShipCombat) {
        EXPECT_EQ(Cell(baseStrength), 3) << "a ship combat leaves the base alone";
      } else {
        EXPECT_EQ(Cell(policeCount), 3) << "a base combat leaves the police alone";
      }
    }
  }
}

// The line of fire of each event, checked near its middle.
TEST_F(CombatTest, LineOfFireDrawnOnlyWhenTheEventPlays) {
  struct Case {
    // The two ends of the line of fire; for event 1 the midpoint checked is (436, 472).
    int event, x1, y1, x2, y2;
  } cases[] = {
      {1, 322, 457, 550, 487}, {3, 373, 506, 550, 487}, {5, 360, 535, 550, 487}, {7, 322, 457, 500, 487},
      {8, 373, 506, 500, 487}, {9, 360, 535, 500, 487}, {14, 360, 535, 550, 487}, {16, 360, 457, 550, 487},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    const int mx = (c.x1 + c.x2) / 2, my = (c.y1 + c.y2) / 2;
    AllSidesFight(ShipCombat);
    game().messageLine1.clear();
    ClearScreen();
    SeedForEvent(c.event);
    Press(kKeySpace);
    StepShipCombat(game());
    EXPECT_TRUE(LitNear(mx, my));
    // The same event with no side able to play it: no line.
    AllSidesFight(ShipCombat);
    // Rolls of 1 are kept rather than drawn; with the flags below cleared and the ship reduced to
    // a pod, no side can play the listed events (police, friendly neutrals, the player and the
    // pirates).
    game().alliesStanceRoll = game().neutralStanceRoll = game().enemyStanceRoll = 1;
    game().alliesEngaged = game().neutralsFriendly = game().enemyEngaged = 0;
    game().shipStats[shipSize] = 1;
    ClearScreen();
    SeedForEvent(c.event);
    Press(kKeySpace);
    StepShipCombat(game());
    EXPECT_FALSE(LitNear(mx, my));
    EXPECT_EQ(game().messageLine1, "") << "a press whose event cannot play only empties the lines";
    // AllSidesFight leaves the ship's size as it is, so the next case needs its size restored by
    // hand.
    game().shipStats[shipSize] = 2;
  }
}

TEST_F(CombatTest, LabelsBountyAndPromptShowTheStateBeforeTheShot) {
  AllSidesFight(ShipCombat);
  game().bounty = 321;
  SeedForEvent(1);
  // The labels are read after the step and must still show the counts from before the shot.
  Press(kKeySpace);
  StepShipCombat(game());
  // The line of fire crosses the first and last cells of the allies' and
  // the enemy's labels, so only their other cells are read.
  EXPECT_EQ(TextAt(300, 450, 2), "P3");
  EXPECT_EQ(TextAt(350, 500, 3), "N3>");
  EXPECT_EQ(TextAt(530, 450, 3), "<3N");
  EXPECT_EQ(TextAt(558, 480, 2), "3X") << "drawn before the hit took one";
  EXPECT_EQ(TextAt(315, 530, 5), "You2>");
  EXPECT_EQ(TextAt(300, 580, 38), "Bounty/Plunder in Credits So Far = 321");
  EXPECT_EQ(TextAt(275, 555, 43), "  PRESS THE SPACEBAR to STEP COMBAT FORWARD");
  EXPECT_EQ(TextAt(275, 423, 34), "Police 'P' fire at Pirates 'X' HIT");

  ClearScreen();
  AllSidesFight(BaseCombat);
  // Without ClearScreen the ship combat's pixels would remain and could be mistaken for the base's
  // box.
  StepBaseCombat(game());  // no press: no event, the prompt as it stands
  EXPECT_EQ(game().combatEvent, 0);
  EXPECT_EQ(TextAt(300, 450, 3), "X3>");
  EXPECT_EQ(TextAt(550, 480, 6), "<3BASE");
  EXPECT_EQ(TextAt(275, 555, 43), "  PRESS THE SPACEBAR to STEP COMBAT FORWARD");
  EXPECT_TRUE(LitNear(600, 490)) << "the base's box";
  EXPECT_EQ(game().messageLine1, "Police 'P' fire at Pirates 'X' HIT") << "no press leaves the lines";
}

TEST_F(CombatTest, PromptFollowsTheToggle) {
  AllSidesFight(ShipCombat);
  // Starting at 1 shows the plain prompt; the press below flips the toggle to 0, and the prompt
  // then ends in AGAIN.
  game().stepPromptToggle = 1;
  StepShipCombat(game());
  EXPECT_EQ(TextAt(275, 555, 43), "  PRESS THE SPACEBAR to STEP COMBAT FORWARD");
  ClearScreen();
  SeedForEvent(7);
  Press(kKeySpace);
  StepShipCombat(game());
  EXPECT_EQ(game().stepPromptToggle, 0);
  EXPECT_EQ(TextAt(275, 555, 45), "  PRESS SPACEBAR to STEP COMBAT FORWARD AGAIN");
}

TEST_F(CombatTest, SecondHitNeedsARollBelowTheChance) {
  struct Case {
    int bonusWanted;
    bool second;
  } cases[] = {{1, true}, {9, true}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonusWanted);
    AllSidesFight(ShipCombat);
    game().bounty = 0;
    const Draws d = SeedForEvent(5, [&](int bonus) { return bonus == c.bonusWanted; });
    Press(kKeySpace);
    StepShipCombat(game());
    EXPECT_EQ(game().bonusHitRoll, c.bonusWanted);
    // Three pirates lose one to the hit and a second to the extra hit, so the count is 1 with a
    // second hit and 2 without.
    EXPECT_EQ(Cell(pirateCount), c.second ? 1 : 2);
    EXPECT_EQ(game().bounty, d.bounty) << "a second hit earns nothing more";
    EXPECT_EQ(game().messageLine1,
              std::string("YOU 'you' fire at Pirates 'X' HIT") + (c.second ? " 2Pts" : ""));
  }
}

// The second hit finds the count at 0: the side is out at once, and with
// nobody else attacking the combat ends in the same call.
TEST_F(CombatTest, SecondHitOnTheLastCraftEndsTheCombatAtOnce) {
  struct Case {
    int event, pirates, neutrals;
    const char* line1;
  } cases[] = {{5, 1, 0, "YOU 'you' fire at Pirates 'X' HIT 2Pts"},
               {6, 0, 1, "YOU 'you' fire at Neutral craft 'N' HIT 2Pts"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    AllSidesFight(ShipCombat);
    game().neutralStanceRoll = 70;  // neither friendly nor hostile by the roll...
    game().neutralsFriendly = 0;
    game().neutralsHostile = c.neutrals > 0 ? 1 : 0;  // ...hostile from an earlier fight
    Cell(pirateCount) = c.pirates;
    Cell(neutralCount) = c.neutrals;
    // Starting with 1000 credits shows the bounty paid on top in the same call.
    game().shipCredits = 1000;
    game().bounty = 0;
    // Any roll below 10 forces the second hit, which finds the count already at 0.
    const Draws d = SeedForEvent(c.event, [](int bonus) { return bonus < 10; });
    Press(kKeySpace);
    StepShipCombat(game());
    EXPECT_EQ(Cell(pirateCount), 0);
    EXPECT_EQ(Cell(neutralCount), 0);
    EXPECT_EQ(game().enemyEngaged, 0);
    EXPECT_EQ(game().neutralsHostile, 0);
    EXPECT_EQ(game().combatMode, NoCombat);
    EXPECT_EQ(game().messageLine1, c.line1);
    EXPECT_EQ(game().messageLine2, "No Ships Are Attacking Bounty/Plunder=" + std::to_string(d.bounty));
    EXPECT_EQ(game().shipCredits, 1000 + d.bounty);
    EXPECT_EQ(game().bounty, 0);
  }
}

TEST_F(CombatTest, LastCraftFallingToOneHitLeavesTheCombatForTheNextFrame) {
  AllSidesFight(ShipCombat);
  // The neutrals are neither hostile nor friendly, so only the pirates can keep the fight going.
  game().neutralsHostile = 0;
  game().neutralStanceRoll = 70;
  Cell(pirateCount) = 1;
  const Draws d = SeedForEvent(1);
  Press(kKeySpace);
  StepShipCombat(game());
  EXPECT_EQ(Cell(pirateCount), 0);
  // The count is 0 but the flag still stands, so the combat lasts until the next step drops the
  // empty side and pays the bounty.
  EXPECT_EQ(game().enemyEngaged, 1);
  EXPECT_EQ(game().combatMode, ShipCombat);
  StepShipCombat(game());  // no press
  EXPECT_EQ(game().combatMode, NoCombat);
  EXPECT_EQ(game().messageLine2, "No Ships Are Attacking Bounty/Plunder=" + std::to_string(d.bounty));
  EXPECT_EQ(game().shipCredits, d.bounty);
}

TEST_F(CombatTest, DestroyedShipBecomesAPod) {
  for (int mode : {ShipCombat, BaseCombat}) {
    SCOPED_TRACE(mode);
    AllSidesFight(mode);
    // Non-default levels, credits, weapons and bounty make each reset visible.
    game().shipStats[shipSize] = 4;
    game().shipStats[weaponLevel] = 3;
    game().shipStats[defenceLevel] = 1;
    game().shipStats[crewLevel] = 2;
    game().shipStats[cargoLevel] = 5;
    game().shipCredits = 9000;
    game().specialWeapons = 4;
    game().bounty = 600;
    SeedForEvent(14);
    Press(kKeySpace);
    Step(mode);
    EXPECT_EQ(game().messageLine1,
              mode == ShipCombat ? "Pirates 'X' fire at YOU 'you' HIT" : "'BASE' fire at YOU 'you' HIT");
    EXPECT_EQ(game().messageLine2, "SHIP DESTROYED Pod Launched & ship credits lost");
    EXPECT_EQ(game().shipStats[shipSize], 1);
    for (int level : {weaponLevel, defenceLevel, crewLevel, cargoLevel}) EXPECT_EQ(game().shipStats[level], 0);
    EXPECT_EQ(game().shipCredits, 0);
    EXPECT_EQ(game().bounty, 0);
    EXPECT_EQ(game().combatMode, NoCombat);
    // Special weapons are lost only in ship combat; a base combat leaves them as they were.
    EXPECT_EQ(game().specialWeapons, mode == ShipCombat ? 0 : 4);
    EXPECT_EQ(game().alliesStanceRoll + game().neutralStanceRoll + game().enemyStanceRoll, 0);
    EXPECT_EQ(game().enemyEngaged, 1) << "side flags are not touched";
  }
}

TEST_F(CombatTest, CombatEnteredWithoutDefencesDestroysThenEnds) {
  // A ship that enters with no defence left is expected to become a pod in this step, then the
  // empty cell ends the combat and its 300 credits are gone.
  game().combatMode = ShipCombat;
  game().shipStats[defenceLevel] = 0;
  game().shipCredits = 300;
  game().bounty = 0;
  StepShipCombat(game());  // nobody here to fight
  EXPECT_EQ(game().shipStats[shipSize], 1);
  EXPECT_EQ(game().combatMode, NoCombat);
  EXPECT_EQ(game().messageLine2, "No Ships Are Attacking Bounty/Plunder=0");
  EXPECT_EQ(game().shipCredits, 0);
}

TEST_F(CombatTest, EscapePodNeitherFiresNorIsHit) {
  // The events where the player fires (5, 6, 9) or is hit (14, 15); a pod plays none of them.
  for (int event : {5, 6, 9, 14, 15}) {
    SCOPED_TRACE(event);
    AllSidesFight(ShipCombat);
    game().shipStats[shipSize] = 1;
    game().shipStats[defenceLevel] = 2;
    game().messageLine1 = "x";
    ClearScreen();
    SeedForEvent(event);
    Press(kKeySpace);
    StepShipCombat(game());
    EXPECT_EQ(game().messageLine1, "");
    EXPECT_EQ(game().shipStats[defenceLevel], 2);
    EXPECT_EQ(Cell(pirateCount), 3);
    EXPECT_EQ(Cell(neutralCount), 3);
    // A pod has no label, so the label's cells stay blank after ClearScreen.
    EXPECT_EQ(TextAt(315, 530, 5), "     ") << "no ship label";
  }
}

TEST_F(CombatTest, StepHidesAnyPriceList) {
  AllSidesFight(BaseCombat);
  // Any list, not only the upgrade list, is expected to be hidden while the fight goes on.
  game().priceListShown = SpecialWeaponPriceList;
  StepBaseCombat(game());
  EXPECT_EQ(game().priceListShown, NoPriceList);
}

}  // namespace

// The status panel: the cell it derives, the pirate ambush it runs on the
// way, and the lines whose text depends on a value (levels, place, sensors).

#include <gtest/gtest.h>

#include <string>

#include "test_cmd_support.h"

namespace {

using cmd_test::GameFixture;

class StatusPanelTest : public GameFixture {
 protected:
  // A seed whose first draw from 1 to 10 is a 10 (wanted true) or is not.
  static int SeedWhoseAmbushRoll(bool ten) {
    for (int seed = 1;; ++seed) {
      SeedRandom(seed);
      if ((RandomIntInRange(1, 10) == 10) == ten) return seed;
    }
  }
};

TEST_F(StatusPanelTest, AmbushOnlyAfterAMoveIntoPiratesAndOnlyOnATen) {
  struct Case {
    const char* name;
    int justMoved, pirates;
    bool rollsTen;
    uint64_t draws;
    int combatMode;
  };
  const Case cases[] = {
      {"no move", 0, 3, true, 0, NoCombat},
      {"move without pirates", 1, 0, true, 0, NoCombat},
      {"move into pirates, 1 to 9", 1, 3, false, 1, NoCombat},
      {"move into pirates, 10", 1, 3, true, 1, ShipCombat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TradingGame& g = game();
    g.combatMode = NoCombat;
    g.justMoved = c.justMoved;
    g.bounty = 700;  // left over from an earlier combat
    g.messageLine1 = "Moveing to new space sector";
    g.messageLine2 = "";
    Cell(pirateCount) = c.pirates;
    SeedRandom(SeedWhoseAmbushRoll(c.rollsTen));
    const uint64_t before = RandomDrawCount();
    DrawStatusPanel(g);
    EXPECT_EQ(RandomDrawCount() - before, c.draws);
    EXPECT_EQ(g.combatMode, c.combatMode);
    EXPECT_EQ(g.justMoved, 0);
    // A fresh combat starts with nothing won; otherwise the bounty stays.
    EXPECT_EQ(g.bounty, c.combatMode == ShipCombat ? 0 : 700);
    EXPECT_EQ(g.messageLine1, "Moveing to new space sector");
  }
}

TEST_F(StatusPanelTest, CellComesFromTheOffsets) {
  TradingGame& g = game();
  g.offsetX = 95;
  g.offsetY = -4;
  g.maps.CurrentRef(125, 25, sectorNumber) = 100;
  DrawStatusPanel(g);
  EXPECT_EQ(g.cellX, 125);
  EXPECT_EQ(g.cellY, 25);
  EXPECT_EQ(g.currentSector, 100);
}

// A text drawn at (x, y) and nothing after it, in a field of `width` cells.
std::string Field(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

TEST_F(StatusPanelTest, PlaceAndSensorLinesFollowTheCell) {
  struct Case {
    int place, strength, pirates;
    const char* placeLine;   // at (10, 90)
    const char* pirateLine;  // at (20, 160)
  };
  const Case cases[] = {
      {SecretMoonBase, 0, 5, "Secret MoonBase (0)", "Five Pirates Here"},
      {DockedWithSpacecraft, 4, 0, "Docked with A Spacecraft", "No Pirates around"},
      {OuterSpace, 3, 1, "OuterSpace", "One Pirate Here"},
      {6, 3, 6, "", ""},  // values no play produces leave their lines empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placeLine);
    ClearScreen();
    Cell(placeType) = c.place;
    Cell(baseStrength) = c.strength;
    Cell(pirateCount) = c.pirates;
    DrawStatusPanel(game());
    EXPECT_EQ(TextAt(10, 90, 30), Field(c.placeLine, 30));
    EXPECT_EQ(TextAt(20, 160, 20), Field(c.pirateLine, 20));
  }
}

TEST_F(StatusPanelTest, LevelLinesNameLevelsOneToSixOnly) {
  // One level at a time (the 15-pixel lines overlap the 16-pixel font), the
  // others 0, which draws nothing.
  struct Case {
    int level, value;
    const char* line;
  };
  const Case cases[] = {
      {shipSize, 1, "Escape Pod (1)"},
      {shipSize, 6, "BattleCruiser (6)"},
      {weaponLevel, 0, ""},
      {weaponLevel, 5, "Heavy Weapons (5)"},
      {defenceLevel, 5, "Heavy Armor/Medium SHield (5)"},
      {defenceLevel, 6, "Heavy Armor/Heavy Shield (6)"},
      {crewLevel, 6, "Crew Level 6"},
      {cargoLevel, 7, ""},
      {cargoLevel, 3, "Cargo Bay size 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " level " + std::to_string(c.level));
    ClearScreen();
    game().shipStats = {};
    game().shipStats[c.level] = c.value;
    DrawStatusPanel(game());
    EXPECT_EQ(TextAt(10, 10 + 15 * (c.level - 1), 32), Field(c.line, 32));
  }
}

}  // namespace

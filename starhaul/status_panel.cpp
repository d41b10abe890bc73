// The left-hand column of the screen and the title block, drawn afresh in
// every frame. On the way it derives the player's cell from the offsets (the
// one place that does, before anything else in the frame reads the cell) and
// gives pirates their chance to ambush a ship that has just moved.

#include <array>
#include <string>

#include "platform.h"
#include "starhaul.h"

namespace {

using LevelTexts = std::array<const char*, 6>;  // levels 1 to 6

// Each text ends in " (" because DrawLevelLine appends the level and ")" when asked; the crew and
// cargo texts already hold their number and are drawn without it.
constexpr LevelTexts kShipSizeTexts = {"Escape Pod (",        "Scout Ship (",
                                       "Trader Spacecraft (", "Fighter Spacecraft (",
                                       "Merchant Spacecraft (", "BattleCruiser ("};
constexpr LevelTexts kWeaponTexts = {"No Weapons (",        "Only 1 Weapon (",
                                     "Light Weapons Only (", "Medium Weapons (",
                                     "Heavy Weapons (",      "Massive Weapons Power ("};
constexpr LevelTexts kDefenceTexts = {"Thin Hull Armor Only (",       "Only Tiny Force Shield (",
                                      "Light Armor/Small Shield (",   "Medium Armor/Medium Shield (",
                                      "Heavy Armor/Medium SHield (", "Heavy Armor/Heavy Shield ("};
constexpr LevelTexts kCrewTexts = {"Crew Level 1", "Crew Level 2", "Crew Level 3",
                                   "Crew Level 4", "Crew Level 5", "Crew Level 6"};
constexpr LevelTexts kCargoTexts = {"Cargo Bay size 1", "Cargo Bay size 2", "Cargo Bay size 3",
                                    "Cargo Bay size 4", "Cargo Bay size 5", "Cargo Bay size 6"};

// The 13 labels go 15 pixels apart from y 295, so the last sits at 295 + 15 * 12 = 475, clear of
// the turn countdown at 500.
constexpr std::array<const char*, 13> kCommandLabels = {
    "BANK SHIP CREDITs 'B'", "ATTACK SPACECRAFT 'C'", "ATTACK BASE       'A'",
    "RUN FROM COMBAT   'R'", "SPEC/WEAPON FIRE  'F'", "TRADE WITH BASE   'T'",
    "UPGRADE SHIP      'Y'", "SPEC/WEAPON PRICE 'W'", "ACCEPT A MISSION  'M'",
    "JUMP INTO WORMHOLE'J'", "BUY WORMHOLEs MAPs'P'", "LOAD SAVED GAME   'L'",
    "SAVE GAME         'S'"};

using CountTexts = std::array<const char*, 6>;  // counts 0 to 5

// Indexed directly by the craft count, so "No Pirates around" is count 0; the three tables share
// this shape.
constexpr CountTexts kPirateTexts = {"No Pirates around",  "One Pirate Here",
                                     "Two Pirates Here",   "Three Pirates Here",
                                     "Four Pirates Here",  "Five Pirates Here"};
constexpr CountTexts kPoliceTexts = {"No Law around",     "One Police here",
                                     "Two Police Here",   "Three Police Here",
                                     "Four Police Here",  "Five Police Here"};
constexpr CountTexts kNeutralTexts = {"No Neutral around",  "One Neutral here",
                                      "Two Neutral Here",   "Three Neutral Here",
                                      "Four Neutral Here",  "Five Neutral Here"};

// A level outside 1..6 leaves its line empty (the destroyed ship's zeros).
void DrawLevelLine(const LevelTexts& texts, int level, bool withNumber, int y) {
  // Keeps the index level - 1 within 0..5: level 0, as a destroyed ship holds, and anything above
  // 6 draw nothing rather than reading past the table.
  if (level < 1 || level > 6) return;
  std::string line = texts[level - 1];
  if (withNumber) line += IntToString(level) + ")";
  DrawScreenString(line, 10, y);
}

// Draws the text for a count of 0 to 5 at x 20; any other count leaves its line blank.
void DrawCountLine(const CountTexts& texts, int count, int y) {
  if (count < 0 || count > 5) return;
  DrawScreenString(texts[count], 20, y);
}

void DrawValue(const char* caption, int value, int x, int y) {
  DrawScreenString(ConcatStrings(caption, IntToString(value)), x, y);
}

// kPlaceTexts is indexed by the place value itself, so only places 0 to 4 may reach it; a docked
// ship gets its own text and any other value draws nothing.
void DrawPlaceLine(int place, int strength) {
  static constexpr std::array<const char*, 5> kPlaceTexts = {
      "OuterSpace", "SpaceStation (", "Planet (", "Asteroid Mining Colony (", "Secret MoonBase ("};
  if (place == OuterSpace) {
    DrawScreenString(kPlaceTexts[0], 10, 90);
  } else if (place >= SpaceStation && place <= SecretMoonBase) {
    // Stations, planets, colonies and moon bases show their base strength in brackets, e.g. place
    // 2 with strength 7 gives "Planet (7)".
    DrawScreenString(std::string(kPlaceTexts[place]) + IntToString(strength) + ")", 10, 90);
  } else if (place == DockedWithSpacecraft) {
    DrawScreenString("Docked with A Spacecraft", 10, 90);
  }
}

}  // namespace

// Rolls only in a frame after a move, and only when the new cell holds pirates; just a roll of 10
// out of 1..10 starts ship combat.
void CheckPirateAmbush(TradingGame& game) {
  if (game.justMoved != 1) return;
  if (game.maps.Current(game.cellX, game.cellY, pirateCount) > 0) {
    game.ambushRoll = RandomIntInRange(1, 10);
    if (game.ambushRoll > 9) {
      game.combatMode = ShipCombat;
      game.bounty = 0;  // a fresh combat starts with nothing won
    }
  }
  // Cleared whether or not pirates were there, so one move brings at most one roll.
  game.justMoved = 0;
}

// The ship lines and counters come first, then the cell is derived, and only after that are the
// place and sensor lines drawn, so they describe the cell the offsets now name.
void DrawStatusPanel(TradingGame& game) {
  const auto& ship = game.shipStats;
  DrawLevelLine(kShipSizeTexts, ship[shipSize], true, 10);
  DrawLevelLine(kWeaponTexts, ship[weaponLevel], true, 25);
  DrawLevelLine(kDefenceTexts, ship[defenceLevel], true, 40);
  DrawLevelLine(kCrewTexts, ship[crewLevel], false, 55);
  DrawLevelLine(kCargoTexts, ship[cargoLevel], false, 70);

  DrawValue("Total Special Weapons = ", game.specialWeapons, 10, 210);
  DrawValue("Total Credits = ", game.totalCredits, 10, 240);
  DrawValue("Banked Credits = ", game.bankCredits, 10, 255);
  DrawValue("Credits on Ship = ", game.shipCredits, 10, 270);

  for (int i = 0; i < static_cast<int>(kCommandLabels.size()); ++i) {
    DrawScreenString(kCommandLabels[i], 10, 295 + 15 * i);
  }
  DrawValue("TURN COUNTDOWN ", game.turnCountdown, 10, 500);

  DrawScreenString("Starhaul", 670, 10);
  DrawScreenLine(665, 9, 795, 9, 1);
  DrawScreenLine(665, 23, 795, 23, 1);
  DrawScreenLine(665, 69, 795, 69, 1);

  // The cell update. The offsets stay in range in play and a loaded game is
  // checked before it is taken, so the cell lies in the system area.
  game.cellX = game.offsetX + 30;
  // The offsets' ranges map exactly onto the system area: offsetX -5..95 gives x 25..125, and
  // offsetY -4..5 gives y 25..34.
  game.cellY = game.offsetY + 29;
  // Read from map 0, so after a wormhole jump the sector comes from the newly loaded system.
  game.currentSector = game.maps.Current(game.cellX, game.cellY, sectorNumber);
  // Runs after the cell update so the ambush looks at the cell just moved into, not the one left.
  CheckPirateAmbush(game);

  DrawScreenString("Sector [" + IntToString(game.currentSector) + "]", 10, 105);
  DrawValue("In System ", game.currentSystem, 30, 120);
  const auto& maps = game.maps;
  DrawPlaceLine(maps.Current(game.cellX, game.cellY, placeType),
                maps.Current(game.cellX, game.cellY, baseStrength));

  DrawScreenString("SENSORS", 10, 144);
  // The counts come straight from the cell, so a count above 5 leaves its sensor line empty.
  DrawCountLine(kPirateTexts, maps.Current(game.cellX, game.cellY, pirateCount), 160);
  DrawCountLine(kPoliceTexts, maps.Current(game.cellX, game.cellY, policeCount), 175);
  DrawCountLine(kNeutralTexts, maps.Current(game.cellX, game.cellY, neutralCount), 190);
}

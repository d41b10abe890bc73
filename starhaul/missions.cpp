// Missions: a base hands out a trip to a sector number; the fee is paid on
// the ship the first time the player stands in a cell with that number, in
// whatever system that happens.

#include <array>

#include "command_helpers.h"
#include "starhaul.h"

namespace {

constexpr int kKeyM = 77;
constexpr int32_t kMissionFee = 3000;

// Indexed by the mission type 1..9; the type only picks the text.
constexpr std::array<std::string_view, 10> kMissionTexts = {
    "",
    "Transport Medical Supplies to ",
    "Passenger voyage to ",
    "Cargo Transport to ",
    "Patrol at ",
    "Map location ",
    "Food Transport to ",
    "Materials Transport to ",
    "Water Transport to ",
    "Gold Transport to ",
};

}  // namespace

void PayMissionOnArrival(TradingGame& game) {
  if (PlayerCell(game, sectorNumber) != game.missionSector || game.missionSector <= 0) return;
  game.shipCredits = AddCredits(game.shipCredits, kMissionFee);
  game.missionSector = 0;
  game.messageLine1 = "MISSION PAYMENT RECIEVED";
  game.messageLine2 = "";
}

void AcceptMission(TradingGame& game) {
  if (CountKeyPresses(kKeyM) == 0) return;
  if (game.combatMode != NoCombat) return;
  const int32_t place = PlayerCell(game, placeType);
  if (!(place > SpaceStation && place < DockedWithSpacecraft)) return;
  if (game.missionSector != 0) return;
  DrainKey(kKeyM);

  game.messageLine1 = "MISSION BRIEFING standard fee 3000C";
  game.tempValue = RandomIntInRange(1, 9);
  game.missionSector = RandomIntInRange(1, 999);
  game.messageLine2 = TextAndNumber(kMissionTexts[game.tempValue], game.missionSector);
  FlushKeyboard();
}

void DrawMissionLine(TradingGame& game) {
  DrawScreenString(TextAndNumber("Mission to Sector ", game.missionSector), 10, 580);
}

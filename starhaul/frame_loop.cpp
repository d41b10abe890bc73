// The main program of the trading game: start-up, then one frame after
// another until Escape. The order of a frame is fixed: the panel and the map
// are drawn from the state as it stood, then every command key is tested in
// one order (each command routine tests its own key), then the combat step,
// then the message lines, the flip, and the Escape test.

#include <cstdint>

#include "command_helpers.h"
#include "platform.h"
#include "starhaul.h"

namespace {

constexpr int kKeyS = 83;
constexpr int kKeyL = 76;

// The roll's upper bound: the pointer's y plus 100 plus the clock, added as
// 32-bit values that wrap (the clock is an unsigned count that may already
// be past 2^31), then read back as the signed bound the generator takes.
int AlliesRollBound() {
  const uint32_t pointerY = static_cast<uint32_t>(MousePosY());
  const uint32_t clock = MillisecondClock();
  return static_cast<int32_t>(pointerY + 100u + clock);
}

}  // namespace

void SetStartingShip(TradingGame& game) {
  game.shipStats[shipSize] = 2;
  game.shipStats[weaponLevel] = 2;
  game.shipStats[defenceLevel] = 2;
  game.shipStats[crewLevel] = 1;
  game.shipStats[cargoLevel] = 1;
}

void StartTradingGame(TradingGame& game) {
  SeedRandom(static_cast<int32_t>(MillisecondClock()));
  SetStartingShip(game);
  game.combatMode = NoCombat;
  GenerateGalaxy(game);
}

void DrawMessageLines(TradingGame& game) {
  DrawScreenString(game.messageLine1, 275, 423);
  DrawScreenString(game.messageLine2, 275, 443);
}

void SaveGame(TradingGame& game) {
  if (CountKeyPresses(kKeyS) == 0 || game.combatMode != NoCombat) return;
  DrainKey(kKeyS);
  const bool saved = SaveGameState(game);
  game.messageLine1 = saved ? "GAME SAVED" : "SAVE FAILED";
  game.messageLine2.clear();
  FlushKeyboard();
}

void LoadSavedGame(TradingGame& game) {
  if (CountKeyPresses(kKeyL) == 0 || game.combatMode != NoCombat) return;
  DrainKey(kKeyL);
  const bool loaded = LoadGameState(game);
  game.messageLine1 = loaded ? "GAME LOADED" : "LOAD FAILED - save.dat missing or damaged";
  game.messageLine2.clear();
  FlushKeyboard();
}

void RunTradingFrame(TradingGame& game) {
  // The frame top.
  // Credits add up without wrapping (a saved game may hold any values).
  game.totalCredits = AddCredits(game.bankCredits, game.shipCredits);
  ClearScreen();
  game.alliesStanceRoll = RandomIntInRange(1, AlliesRollBound());
  if (game.shipStats[shipSize] == 1) game.combatMode = NoCombat;  // an escape pod cannot fight

  DrawStatusPanel(game);
  DrawSectorMap(game);

  AttackSpacecraft(game);  // C
  SaveGame(game);          // S
  LoadSavedGame(game);     // L
  BuyWormholeMaps(game);   // P
  JumpIntoWormhole(game);  // J
  CheckTurnCountdown(game);
  PayMissionOnArrival(game);
  AcceptMission(game);  // M
  DrawMissionLine(game);
  FireSpecialWeapon(game);        // F
  ShowUpgradePrices(game);        // Y
  ShowSpecialWeaponPrices(game);  // W
  DrawUpgradePrices(game);
  DrawSpecialWeaponPrices(game);
  for (int key : {54, 55, 56, 57, 48}) BuySpecialWeapon(game, key);  // 6 7 8 9 0
  for (int part = 1; part <= 5; ++part) UpgradeShipPart(game, part);  // 1 to 5
  TradeWithBase(game);    // T
  AttackBase(game);       // A
  BankShipCredits(game);  // B
  RunFromCombat(game);    // R
  for (int key : {kKeyRight, kKeyLeft, kKeyDown, kKeyUp}) MoveShip(game, key);

  // The combat step: tested twice, since a step only ever ends a combat.
  if (game.combatMode == ShipCombat) StepShipCombat(game);
  if (game.combatMode == BaseCombat) StepBaseCombat(game);

  DrawMessageLines(game);
  FlipBuffers(-1);
}

void RunTradingGame(TradingGame& game) {
  OpenGraphics(800, 600, 32, 60, 0);
  ClearScreen();
  StartTradingGame(game);
  for (;;) {
    if (CountKeyPresses(kKeyEscape) != 0) EndProgram(0);
    RunTradingFrame(game);
  }
}

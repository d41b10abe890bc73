#pragma once
// Every routine of the trading game. Each works on the one TradingGame it is
// given and reports only by changing it.
//
// Command keys: every command routine below is performed once in every frame
// at its place in the frame's key order. It tests its own key first
// (CountKeyPresses, which consumes the presses whatever follows), then its
// gate; when accepted it drains its key, acts, and ends with FlushKeyboard
// where its key flushes. So the frame loop only calls them in order.

#include "game_state.h"

// ------------------------------------------------------------ start-up, loop

// The main program: opens the display, starts the game and runs frames until
// Escape, which ends the program through EndProgram(0).
void RunTradingGame(TradingGame& game);
// Start-up after the display is open: seeds the generator from the clock,
// sets the starting levels and combat mode, generates the galaxy.
void StartTradingGame(TradingGame& game);
// The new ship's five levels (part of the start-up).
void SetStartingShip(TradingGame& game);
// One frame (everything between two Escape tests).
void RunTradingFrame(TradingGame& game);
// Draws messageLine1 at (275, 423) and messageLine2 at (275, 443).
void DrawMessageLines(TradingGame& game);
// Key S / key L (no combat): save or load, then say so.
void SaveGame(TradingGame& game);
void LoadSavedGame(TradingGame& game);

// ------------------------------------------------------------------- galaxy

// Fills the system area of map `map` (0 = currentMap, 1..99 systemMaps).
void GenerateSystemMap(TradingGame& game, int map);
// GenerateSystemMap for maps 0 to 99 in order: 606,000 draws.
void GenerateGalaxy(TradingGame& game);
void RerollCraftCounts(TradingGame& game);
void CheckTurnCountdown(TradingGame& game);

// ------------------------------------------------------ status panel, ambush

// Draws the panel; derives cellX, cellY, currentSector and runs the ambush
// check on the way.
void DrawStatusPanel(TradingGame& game);
void CheckPirateAmbush(TradingGame& game);

// --------------------------------------------------------------- wormholes

void BuyWormholeMaps(TradingGame& game);   // key P
void JumpIntoWormhole(TradingGame& game);  // key J
// Stores currentMap as system `fromSystem`, loads system `toSystem` into it.
void SwapSystemMaps(TradingGame& game, int fromSystem, int toSystem);

// ---------------------------------------------------------------- missions

void AcceptMission(TradingGame& game);  // key M
void PayMissionOnArrival(TradingGame& game);
void DrawMissionLine(TradingGame& game);

// ------------------------------------------------------ trading and banking

void TradeWithBase(TradingGame& game);    // key T
void BankShipCredits(TradingGame& game);  // key B

// --------------------------------------------------------- special weapons

// `key` is the code of the purchase key pressed: 54, 55, 56, 57 or 48.
void BuySpecialWeapon(TradingGame& game, int key);
void FireSpecialWeapon(TradingGame& game);        // key F
void ShowSpecialWeaponPrices(TradingGame& game);  // key W
void DrawSpecialWeaponPrices(TradingGame& game);

// ------------------------------------------------------------ ship upgrades

// `part` 1..5 (shipSize .. cargoLevel), key code 48 + part.
void UpgradeShipPart(TradingGame& game, int part);
void ShowUpgradePrices(TradingGame& game);  // key Y
void DrawUpgradePrices(TradingGame& game);

// --------------------------------------------------- movement and combat

// `key` is the arrow key's code: 39 right, 37 left, 40 down, 38 up.
void MoveShip(TradingGame& game, int key);
void AttackSpacecraft(TradingGame& game);  // key C
void AttackBase(TradingGame& game);        // key A
void RunFromCombat(TradingGame& game);     // key R

// ------------------------------------------------------------------ combat

// One frame of the current combat (combatMode 1 / 2).
void StepShipCombat(TradingGame& game);
void StepBaseCombat(TradingGame& game);

// -------------------------------------------------- sector map, saved game

void DrawSectorMap(TradingGame& game);
// Write / read ".\save.dat". They return whether it worked; a failed save
// leaves the previous file whole, a failed load leaves the game as it was.
bool SaveGameState(TradingGame& game);
bool LoadGameState(TradingGame& game);

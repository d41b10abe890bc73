// Moving between the sectors of the system (the arrow keys) and getting into
// and out of a fight: C ship to ship, A ship to base, R run away.

#include "command_helpers.h"
#include "starhaul.h"

namespace {

constexpr int kKeyC = 67;
constexpr int kKeyA = 65;
constexpr int kKeyR = 82;
constexpr int32_t kRunAwayFee = 5000;

// The offsets keep the player's cell inside the system's sectors:
// x 25..125 is offsetX -5..95, y 25..34 is offsetY -4..5.
constexpr int32_t kMinOffsetX = -5;
constexpr int32_t kMaxOffsetX = 95;
constexpr int32_t kMinOffsetY = -4;
constexpr int32_t kMaxOffsetY = 5;

}  // namespace

void MoveShip(TradingGame& game, int key) {
  if (key != kKeyRight && key != kKeyLeft && key != kKeyDown && key != kKeyUp) return;
  if (CountKeyPresses(key) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(key);

  game.priceListShown = NoPriceList;
  // At the edge the press is spent without a word.
  switch (key) {
    case kKeyRight:
      if (game.offsetX >= kMaxOffsetX) return;
      game.offsetX += 1;
      break;
    case kKeyLeft:
      if (game.offsetX <= kMinOffsetX) return;
      game.offsetX -= 1;
      break;
    case kKeyDown:
      if (game.offsetY >= kMaxOffsetY) return;
      game.offsetY += 1;
      break;
    case kKeyUp:
      if (game.offsetY <= kMinOffsetY) return;
      game.offsetY -= 1;
      break;
  }
  game.messageLine1 = "Moveing to new space sector";
  game.messageLine2 = "";
  game.justMoved = 1;
  game.turnCountdown = Wrap32(static_cast<int64_t>(game.turnCountdown) - 1);
}

void AttackSpacecraft(TradingGame& game) {
  if (CountKeyPresses(kKeyC) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(kKeyC);

  // Any sector will do: the combat step decides who fights, and ends the
  // combat in this very frame when nobody does.
  game.combatMode = ShipCombat;
  game.messageLine1 = "SHIP to SHIP COMBAT";
  game.messageLine2 = "";
  game.bounty = 0;
  // A space-bar press made before the attack must not step the new combat.
  FlushKeyboard();
}

void AttackBase(TradingGame& game) {
  if (CountKeyPresses(kKeyA) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(kKeyA);

  game.priceListShown = NoPriceList;
  game.combatMode = BaseCombat;
  game.messageLine1 = "SHIP to BASE COMBAT";
  game.messageLine2 = "";
  game.bounty = 0;
  FlushKeyboard();
}

void RunFromCombat(TradingGame& game) {
  if (CountKeyPresses(kKeyR) == 0) return;
  if (game.combatMode <= NoCombat) return;
  DrainKey(kKeyR);

  game.priceListShown = NoPriceList;
  game.combatMode = NoCombat;
  game.messageLine1 = "YOU HAVE RUN AWAY";
  game.messageLine2 = "5000 Credits paid to Enemy for freedom";
  // The plunder of this fight is forfeit, and so is what the ship carried;
  // the fee empties a small bank but never overdraws it.
  game.bounty = 0;
  game.bankCredits = SubtractCredits(game.bankCredits, kRunAwayFee);
  if (game.bankCredits < 0) game.bankCredits = 0;
  game.shipCredits = 0;
}

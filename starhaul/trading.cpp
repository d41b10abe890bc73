// Trading and banking: each base cell trades once for a profit carried on
// the ship; the credits on the ship are safe only once banked.

#include "command_helpers.h"
#include "starhaul.h"

namespace {

constexpr int kKeyT = 84;
constexpr int kKeyB = 66;
constexpr int32_t kMoonBaseBonus = 7600;

}  // namespace

void TradeWithBase(TradingGame& game) {
  if (CountKeyPresses(kKeyT) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(kKeyT);

  game.messageLine1 = "NO TRADEING AVAILABLE HERE";
  // A cell that has traded keeps whatever list and second line stand.
  if (PlayerCell(game, tradedHere) != 1) {
    game.priceListShown = NoPriceList;
    const int32_t place = PlayerCell(game, placeType);
    if (place == SpaceStation) game.messageLine1 = "SPACE STATIONS DONT TRADE, BUT BANKING OK";
    if (place > SpaceStation && place < 6) {
      game.messageLine1 = "TRADEING WITH BASE Your Crew Negotiate";
      const int32_t size = game.shipStats[shipSize];
      const int32_t bays = game.shipStats[cargoLevel];
      const int32_t crew = game.shipStats[crewLevel];
      // The levels' worth, then the market: one draw up, one draw down.
      int64_t profit = 9 * static_cast<int64_t>(size);
      profit += 11 * static_cast<int64_t>(bays);
      profit += 8 * static_cast<int64_t>(crew);
      profit *= 9;
      game.tempValue = Wrap32(profit);
      game.tempValue = Wrap32(static_cast<int64_t>(game.tempValue) + RandomIntInRange(50, 400));
      game.tempValue = Wrap32(static_cast<int64_t>(game.tempValue) - RandomIntInRange(50, 200));
      if (place == SecretMoonBase) game.tempValue = Wrap32(static_cast<int64_t>(game.tempValue) + kMoonBaseBonus);
      if (game.tempValue < 0) game.tempValue = 0;
      game.messageLine2 = "Ship=" + IntToString(size) + " Bays=" + IntToString(bays) +
                          " Crew=" + IntToString(crew) + "+Prices?. PROFIT=" +
                          IntToString(game.tempValue);
      game.shipCredits = AddCredits(game.shipCredits, game.tempValue);
      game.maps.CurrentRef(game.cellX, game.cellY, tradedHere) = 1;
    }
  }
  FlushKeyboard();
}

void BankShipCredits(TradingGame& game) {
  if (CountKeyPresses(kKeyB) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(kKeyB);

  game.priceListShown = NoPriceList;
  const int32_t place = PlayerCell(game, placeType);
  if (place == OuterSpace || place == DockedWithSpacecraft) {
    game.messageLine1 = "NO UNIVERSAL BANK IN THIS SECTOR";
    game.messageLine2 = "";
  } else if (place >= SpaceStation && place <= SecretMoonBase) {
    game.messageLine1 = "BANKED ONBOARD CREDITS TO UNIVERSAL BANK";
    game.messageLine2 = "";
    game.bankCredits = AddCredits(game.bankCredits, game.shipCredits);
    game.shipCredits = 0;
  }
}

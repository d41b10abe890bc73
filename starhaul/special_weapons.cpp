// Special weapons: one stock for all five names, bought from the bank and
// fired in combat, where each firing strikes every side of the sector alike.

#include <array>

#include "command_helpers.h"
#include "starhaul.h"

namespace {

constexpr int kKeyF = 70;
constexpr int kKeyW = 87;
constexpr int32_t kSpecialWeaponPrice = 5000;

struct PriceLine {
  int y;
  std::string_view text;
};

// The price is part of each text; every weapon costs the same.
constexpr std::array<PriceLine, 5> kPriceLines = {{
    {443, "EMP BOMB cost 5000  Press'6'"},
    {463, "NUCLEAR MISSILE cost 5000  Press'7'"},
    {483, "SUPERLASER BURST cost 5000  Press'8'"},
    {503, "FLASH BOMB cost 5000  Press '9'"},
    {523, "CLUSTER BOMB cost 5000  Press'0'"},
}};

}  // namespace

void FireSpecialWeapon(TradingGame& game) {
  if (CountKeyPresses(kKeyF) == 0) return;
  if (game.combatMode <= NoCombat) return;
  if (game.specialWeapons <= 0) return;
  DrainKey(kKeyF);

  game.specialWeapons -= 1;
  for (const int attribute : {pirateCount, policeCount, neutralCount, baseStrength}) {
    LowerPlayerCellCount(game, attribute);
  }
  game.messageLine1 = "SPECIAL WEAPON FIRED BUT NO BOUNTY";
  game.messageLine2 = "";
  // Also drops a waiting space-bar press: the firing is this frame's shot.
  FlushKeyboard();
}

void ShowSpecialWeaponPrices(TradingGame& game) {
  if (CountKeyPresses(kKeyW) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(kKeyW);

  game.messageLine1 = "SPECIAL WEAPON PRICES";
  game.messageLine2 = "";
  game.priceListShown = SpecialWeaponPriceList;
  FlushKeyboard();
}

void DrawSpecialWeaponPrices(TradingGame& game) {
  if (game.priceListShown != SpecialWeaponPriceList) return;
  if (game.combatMode != NoCombat) return;
  const int32_t place = PlayerCell(game, placeType);
  if (!(place > OuterSpace && place < 6)) return;
  if (!(game.shipStats[shipSize] < 6)) return;
  for (const PriceLine& line : kPriceLines) DrawScreenString(line.text, 275, line.y);
}

void BuySpecialWeapon(TradingGame& game, int key) {
  if (CountKeyPresses(key) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(key);

  if (game.bankCredits > kSpecialWeaponPrice) {
    game.priceListShown = NoPriceList;
    game.bankCredits -= kSpecialWeaponPrice;
    game.specialWeapons = Wrap32(static_cast<int64_t>(game.specialWeapons) + 1);
  }
  // Paid or not, the lines are emptied; a refusal gives no reason.
  game.messageLine1 = "";
  game.messageLine2 = "";
}

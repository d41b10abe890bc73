// Ship upgrades: the price list (key Y) and the five parts (keys 1 to 5),
// each sold one level at a time for 10000 times its current level.

#include <array>

#include "command_helpers.h"
#include "starhaul.h"

namespace {

constexpr int kKeyY = 89;
constexpr int kKeyOne = 49;
constexpr int32_t kPricePerLevel = 10000;
// A part is sold only while its level is below 6, so the last purchase takes it from level 5 to
// level 6.
constexpr int32_t kTopLevel = 6;

// The four texts of one part: the price-list line before and after the price, the offer line
// before the current level, and the line shown once bought.
struct ShipPart {
  std::string_view listText;
  std::string_view listHint;
  std::string_view offerText;
  std::string_view doneText;
};

// Indexed by part 1..5, the same index as the level in shipStats.
constexpr std::array<ShipPart, 6> kParts = {{
    {"", "", "", ""},
    {"Ship Upgrade cost ", " Press'1'", "SHIP UPGRADE - CURRENT SIZE ", "SHIP HAS BEEN UPGRADED"},
    {"Weapons Upgrade cost ", " Press'2'", "WEAPONS UPGRADE-CURRENT ", "WEAPONS HAS BEEN UPGRADED"},
    {"Defenses Upgrade cost ", " Press'3'", "DEFENCES UPGRADE-CURRENT ", "DEFENSES HAS BEEN UPGRADED"},
    {"Crew Upgrade cost ", " Press'4'", "CREW UPGRADE-CURRENT ", "CREW HAS BEEN UPGRADED"},
    {"Cargo Upgrade cost ", " Press'5'", "CARGO UPGRADE-CURRENT ", "CARGO HAS BEEN UPGRADED"},
}};

// Upgrades are sold at planets, colonies, moon bases and docked craft.
bool SellsUpgrades(int32_t place) { return place > SpaceStation && place < 6; }

// The price of the next level is 10000 times the current one, so a part at level 3 costs 30000 to
// reach level 4; the product is widened to 64 bits before Wrap32.
int32_t NextLevelPrice(int32_t level) {
  return Wrap32(static_cast<int64_t>(kPricePerLevel) * level);
}

}  // namespace

void ShowUpgradePrices(TradingGame& game) {
  if (CountKeyPresses(kKeyY) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(kKeyY);

  game.messageLine1 = "SHIP UPGRADE PRICES";
  game.messageLine2 = "";
  game.priceListShown = UpgradePriceList;
  FlushKeyboard();
}

void DrawUpgradePrices(TradingGame& game) {
  if (game.priceListShown != UpgradePriceList) return;
  if (game.combatMode != NoCombat) return;
  if (!SellsUpgrades(PlayerCell(game, placeType))) return;
  // The whole list is hidden once shipStats[shipSize] reaches the top level, whatever the other
  // parts' levels are.
  if (!(game.shipStats[shipSize] < kTopLevel)) return;
  for (int part = 1; part <= 5; ++part) {
    const std::string line = std::string(kParts[part].listText) +
                             IntToString(NextLevelPrice(game.shipStats[part])) +
                             std::string(kParts[part].listHint);
    // Rows are 20 pixels apart from y 443, so part 1 sits at 443 and part 5 at 523.
    DrawScreenString(line, 275, 443 + 20 * (part - 1));
  }
}

void UpgradeShipPart(TradingGame& game, int part) {
  if (part < 1 || part > 5) return;
  const int key = kKeyOne + part - 1;
  if (CountKeyPresses(key) == 0) return;
  if (game.combatMode != NoCombat) return;
  DrainKey(key);

  // Any press clears the list and both message lines, even where nothing is sold, so a refused
  // press shows blank lines.
  game.priceListShown = NoPriceList;
  game.messageLine1 = "";
  game.messageLine2 = "";
  int32_t& level = game.shipStats[part];
  game.tempValue = NextLevelPrice(level);
  if (SellsUpgrades(PlayerCell(game, placeType)) && level < kTopLevel) {
    game.messageLine1 = std::string(kParts[part].offerText) + IntToString(level) + " Price = " +
                        IntToString(game.tempValue);
    // The test is strict: 20000 banked cannot buy the 20000 step from level 2 to 3, and then only
    // the offer line shows.
    if (game.bankCredits > game.tempValue) {
      game.bankCredits = SubtractCredits(game.bankCredits, game.tempValue);
      level += 1;
      game.messageLine2 = std::string(kParts[part].doneText);
    }
  }
  FlushKeyboard();
}

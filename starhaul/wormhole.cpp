// Travel between systems: each system keeps its own map while the player is
// elsewhere, and the one being visited is always map 0.

#include "platform.h"
#include "starhaul.h"

namespace {

constexpr int kKeyP = 80;
constexpr int kKeyJ = 74;
constexpr int32_t kMapsPrice = 10000;
// A jump carries attributes 0 to 12; 13 and above stay with the map slot.
constexpr int kCarriedAttributes = 13;

void DrainKey(int key) {
  while (CountKeyPresses(key) != 0) {
  }
}

}  // namespace

void BuyWormholeMaps(TradingGame& game) {
  if (CountKeyPresses(kKeyP) == 0 || game.combatMode != NoCombat) return;
  DrainKey(kKeyP);
  game.messageLine1 = "YOU DO NOT HAVE the CREDITs 10000";
  game.messageLine2.clear();
  if (game.bankCredits > kMapsPrice) {
    game.bankCredits -= kMapsPrice;
    for (int x = kAreaMinX; x <= kAreaMaxX; ++x) {
      for (int y = kAreaMinY; y <= kAreaMaxY; ++y) game.maps.CurrentRef(x, y, wormholeKnown) = 1;
    }
    game.messageLine1 = "MAPs DIGITAL DOWNLOAD 10000C";
    game.messageLine2.clear();
  }
  FlushKeyboard();
}

void SwapSystemMaps(TradingGame& game, int fromSystem, int toSystem) {
  // Each cell's 13 carried attributes are contiguous: copy a cell at a time,
  // the store before the load (so a wormhole into its own system keeps the
  // visit's changes).
  for (int x = kAreaMinX; x <= kAreaMaxX; ++x) {
    for (int y = kAreaMinY; y <= kAreaMaxY; ++y) {
      int32_t* current = &game.maps.Ref(currentMap, x, y, 0);
      int32_t* stored = &game.maps.Ref(fromSystem, x, y, 0);
      for (int k = 0; k < kCarriedAttributes; ++k) stored[k] = current[k];
      const int32_t* destination = &game.maps.Ref(toSystem, x, y, 0);
      for (int k = 0; k < kCarriedAttributes; ++k) current[k] = destination[k];
    }
  }
}

void JumpIntoWormhole(TradingGame& game) {
  if (CountKeyPresses(kKeyJ) == 0 || game.combatMode != NoCombat) return;
  DrainKey(kKeyJ);
  game.jumpTarget = game.maps.Current(game.cellX, game.cellY, wormholeTo);
  if (game.jumpTarget > 0) {
    SwapSystemMaps(game, game.currentSystem, game.jumpTarget);
    game.currentSystem = game.jumpTarget;
  }
  game.messageLine1.clear();
  game.messageLine2.clear();
  RerollCraftCounts(game);
  if (game.jumpTarget > 0) game.messageLine1 = "HYPERJUMPED to System " + IntToString(game.currentSystem);
  FlushKeyboard();
}

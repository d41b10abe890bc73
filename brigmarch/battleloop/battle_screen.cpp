// A plain battle loop until the full one stands: each frame shows the
// battlefield picture with every unit's chit at its anchor, and Escape leaves
// for the title screen. Its body is meant to be replaced whole.
#include "battle.h"
#include "platform.h"
#include "start/wargame.h"

namespace {

void DrawBoardWithChits(const Battle& battle) {
  ClearScreen();
  DrawImageAt(battle.modulePictures.baseboardImage, 0, 0, 0);
  const Grid& chits = battle.grids.chitGrid;
  if (!chits.Created()) return;
  for (int x = 0; x < kGridWidth; ++x) {
    const int32_t* column = chits.Column(x);
    for (int y = 0; y < kBattlefieldRows; ++y) {
      const int slot = ChitSlot(column[y]);
      if (slot >= 0) DrawImageAt(battle.modulePictures.chitImage[slot], x, y, 0);
    }
  }
}

}  // namespace

void BattleScreen(Battle& battle) {
  // Escape is tested before the first frame too: pressed while the module
  // loaded, it ends the battle before anything is drawn.
  while (CountKeyPresses(kKeyEscape) == 0) {
    battle.command.commandRadiusCopy = battle.command.commandRadius;
    // One draw per frame, so later rolls depend on how long the player takes.
    RandomIntInRange(MousePosX() + 17, MousePosY() + 25);
    DrawBoardWithChits(battle);
    battle.selection.wheelPos = MouseWheelPos();
    FlipBuffers(-1);
  }
}

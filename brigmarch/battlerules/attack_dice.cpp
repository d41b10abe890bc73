// The dice of an attack: 21 frames that roll, 61 that hold the last faces.
#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "platform.h"

namespace {

constexpr int kRollingFrames = 21;
constexpr int kSettledFrames = 61;

void DrawFace(const Battle& battle, int firstFace, int value, int x) {
  if (value >= 1 && value <= 6) DrawImageAt(battle.pictures.dieImage[firstFace + value - 1], x, 570, 0);
}

void DrawChitPicture(const Battle& battle, int chit, int x, int y) {
  const int slot = ChitSlot(chit);
  if (slot >= 0) DrawImageAt(battle.modulePictures.chitImage[slot], x, y, 0);
}

// Each call makes one whole frame: it clears the screen, draws the reduced battlefield for the
// attacking side, the attack and target markers, the target's armour and strength, then the four
// dice, and flips.
void DrawDiceFrame(Battle& battle, bool computerAttacks, bool rolling) {
  ClearScreen();
  if (computerAttacks) {
    DrawBattlefieldForComputerDice(battle);
    DrawImageAt(battle.pictures.aiImage, 10, 540, 0);
  } else {
    DrawBattlefieldForPlayerDice(battle);
  }
  const SelectionState& s = battle.selection;
  const AttackState& a = battle.attack;
  const BoardGrids& g = battle.grids;
  // Drawn at the selection: the wheel may move it off the target meanwhile.
  DrawImageAt(battle.pictures.attackImage, s.selectedX, s.selectedY, 0);
  DrawImageAt(battle.pictures.swordsImage, a.targetX, a.targetY, 0);
  // Only a chit of the defending side gets its picture: a computer attack shows player chits
  // 1..15, a player attack computer chits 101..115.
  const bool targetOfOtherSide =
      computerAttacks ? (a.targetChit >= 1 && a.targetChit <= 15) : (a.targetChit >= 101 && a.targetChit <= 115);
  if (targetOfOtherSide) DrawChitPicture(battle, a.targetChit, 240, 570);
  DrawScreenString(ConcatStrings("Arm+", IntToString(g.armorGrid.ValueAt(a.targetX, a.targetY))), 267, 570);
  DrawScreenString(ConcatStrings("Str=", IntToString(g.strengthGrid.ValueAt(a.targetX, a.targetY))), 267, 585);
  // The +13 on both ends joins the two units' centres rather than their anchors.
  DrawScreenLine(a.targetX + 13, a.targetY + 13, a.attackerX + 13, a.attackerY + 13, 1);

  DiceState& d = battle.dice;
  // Each rolling frame draws four fresh values from the shared random sequence, so one animation
  // uses 21 × 4 = 84 draws; the blank faces go under the new faces.
  if (rolling) {
    d.greenDie1 = RandomIntInRange(1, 6);
    d.redDie1 = RandomIntInRange(1, 6);
    d.greenDie2 = RandomIntInRange(1, 6);
    d.redDie2 = RandomIntInRange(1, 6);
    DrawImageAt(battle.pictures.dieImage[kGreenBlank], 520, 570, 0);
    DrawImageAt(battle.pictures.dieImage[kGreenBlank], 550, 570, 0);
    DrawImageAt(battle.pictures.dieImage[kRedBlank], 580, 570, 0);
    DrawImageAt(battle.pictures.dieImage[kRedBlank], 610, 570, 0);
  }
  // On settled frames nothing is redrawn from the sequence, so the values left by the last rolling
  // frame are the ones shown and kept in battle.dice.
  DrawFace(battle, kGreenDieFace, d.greenDie1, 520);
  DrawFace(battle, kGreenDieFace, d.greenDie2, 550);
  DrawFace(battle, kRedDieFace, d.redDie1, 580);
  DrawFace(battle, kRedDieFace, d.redDie2, 610);
  FlipBuffers(-1);
}

}  // namespace

// 82 frames in all; the computer's variant draws its battlefield without the wheel step, the
// player's with it.
void AnimateAttackDice(Battle& battle, bool computerAttacks) {
  for (int frame = 0; frame < kRollingFrames; ++frame) DrawDiceFrame(battle, computerAttacks, true);
  for (int frame = 0; frame < kSettledFrames; ++frame) DrawDiceFrame(battle, computerAttacks, false);
}

void AnimatePlayerAttackDice(Battle& battle) { AnimateAttackDice(battle, false); }
void AnimateComputerAttackDice(Battle& battle) { AnimateAttackDice(battle, true); }

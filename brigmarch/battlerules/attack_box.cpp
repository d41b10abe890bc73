// The attack confirmation box: the attacker over the target at the clicked
// spot, the target's values, a blocked-sight mark and the BattleMod the
// attack would have; the tick confirms, the cross cancels, the arrow keys
// and Enter step the target among the computer units near the spot.
#include <algorithm>
#include <string>

#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "platform.h"

namespace {

// The box is kept wholly on screen (its tick ends 52 rows under the anchor),
// so both zones can always be clicked.
constexpr int kMaxPopupX = 774;
constexpr int kMaxPopupY = 547;

void DrawChitPicture(const Battle& battle, int chit, int x, int y) {
  const int slot = ChitSlot(chit);
  if (slot >= 0) DrawImageAt(battle.modulePictures.chitImage[slot], x, y, 0);
}

int ChitAt(const Battle& battle, int x, int y) { return battle.grids.chitGrid.ValueAt(x, y); }
bool IsPlayerChit(int chit) { return chit >= 1 && chit <= 15; }
bool IsComputerChit(int chit) { return chit >= 101 && chit <= 115; }

// One press or many since the last frame make one step.
bool KeyPressed(int key) {
  if (CountKeyPresses(key) == 0) return false;
  while (CountKeyPresses(key) != 0) {
  }
  return true;
}

void StepTarget(Battle& battle, void (*search)(Battle&), bool enter) {
  AttackState& a = battle.attack;
  SelectionState& s = battle.selection;
  s.candidateChit = a.targetChit;
  s.candidateX = a.targetX;
  s.candidateY = a.targetY;
  search(battle);
  const bool found = enter ? s.candidateChit > 99 : (s.candidateChit > 99 && s.candidateChit < 200);
  if (found) {
    a.targetChit = s.candidateChit;
    a.targetX = s.candidateX;
    a.targetY = s.candidateY;
  }
  s.selectedTemValid = 0;
}

std::string Number(int value) { return IntToString(value); }

}  // namespace

void ConfirmAttackPopup(Battle& battle) {
  SelectionState& s = battle.selection;
  AttackState& a = battle.attack;
  const BoardGrids& g = battle.grids;
  const ProgramPictures& pics = battle.pictures;

  battle.results.lastAttackMissed = 0;
  battle.results.losWasBad = 0;
  const int drawX = MousePosX();
  const int drawY = MousePosY();
  RandomIntInRange(drawX, drawY);  // drawn and dropped: it moves the game's one sequence on
  a.popupX = MousePosX();
  a.popupY = MousePosY();
  a.popupX = std::min(a.popupX, kMaxPopupX);
  a.popupY = std::min(a.popupY, kMaxPopupY);
  const int px = a.popupX, py = a.popupY;

  for (;;) {
    s.candidateChit = 0;
    s.candidateX = 0;
    s.candidateY = 0;
    // This pass counts for its side effects only; the wheel is not tested
    // so the attacker stays the selected unit.
    DrawBattlefield(battle, BattlefieldView::kBattle, /*wheelTest=*/false);
    if (KeyPressed(kKeyLeft)) StepTarget(battle, NextTargetNearPopup, false);
    if (KeyPressed(kKeyRight)) StepTarget(battle, PrevTargetNearPopup, false);
    if (KeyPressed(kKeyEnter)) StepTarget(battle, NextTargetNearPopup, true);
    s.wheelPos = s.wheelNow;
    ClearScreen();
    DrawBattlefield(battle, BattlefieldView::kBattle, /*wheelTest=*/false);
    a.popupChoice = 0;

    DrawImageAt(pics.popupImages.backn, 489, 565, 0);
    const int selectedType = ChitAt(battle, s.selectedX, s.selectedY);
    const int targetType = ChitAt(battle, a.targetX, a.targetY);
    if (IsPlayerChit(selectedType)) DrawChitPicture(battle, selectedType, 500, 570);
    if (IsComputerChit(targetType)) DrawChitPicture(battle, targetType, 550, 570);

    ComputeTargetTem(battle);
    if (a.targetChit > 99 && a.targetChit < 200) {
      const int tx = a.targetX, ty = a.targetY;
      DrawScreenString("Arm=" + Number(g.armorGrid.ValueAt(tx, ty)) + " AP=" +
                           Number(g.antiArmorGrid.ValueAt(tx, ty)) + " TEM=" + Number(a.popupTargetTem) +
                           " R=" + Number(g.rangeGrid.ValueAt(tx, ty)),
                       580, 570);
      DrawScreenString("Strength=" + Number(g.strengthGrid.ValueAt(tx, ty)) + " Shk-" +
                           Number(g.shakenGrid.ValueAt(tx, ty)),
                       580, 582);
    }

    DrawImageAt(pics.popupImages.back, px - 2, py - 2, 0);
    if (IsPlayerChit(selectedType)) DrawChitPicture(battle, selectedType, px, py);
    if (IsComputerChit(targetType)) DrawChitPicture(battle, targetType, px, py + 27);
    DrawImageAt(pics.popupImages.tick, px, py + 27, 0);
    DrawImageAt(pics.popupImages.cross, px, py, 0);

    CheckLosToTarget(battle);
    if (a.losBlocked == 1) DrawImageAt(pics.eyeyImage, px + 5, py + 37, 0);

    if (MouseButtonDown(1) && px < MousePosX() && MousePosX() < px + 25 && py + 27 < MousePosY() &&
        MousePosY() < py + 52) {
      a.popupChoice = 1;
    }
    if (MouseButtonDown(1) && px < MousePosX() && MousePosX() < px + 25 && py < MousePosY() &&
        MousePosY() < py + 26) {
      a.popupChoice = 2;
    }
    if (a.popupChoice > 0) {
      FlushKeyboard();
      if (MousePosY() > 565) MoveMousePointer(MousePosX(), 564);
      return;
    }

    ComputeBattleMod(battle, BattleModUse::kAttackBox);
    DrawScreenString(" BattleMod=" + Number(a.popupBattleMod), 225, 582);
    FlipBuffers(-1);
  }
}

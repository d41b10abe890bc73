// The dashboard buttons and the mouse-button actions of a battle frame.
#include "battleloop/battle_loop.h"

#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "computer/computer.h"
#include "platform.h"
#include "savedbattles/saved_battles.h"

namespace {

constexpr int kLeft = 1, kRight = 2;

void SaveAction(Battle& battle) { SaveBattle(battle); }
void LoadAction(Battle& battle) { LoadBattle(battle); }
void BackAction(Battle& battle) { UndoLastAction(battle); }
void QuickSetupAction(Battle& battle) { SetupThreeSquadGame(battle); }

void EndTurnAction(Battle& battle) {
  EndTurn(battle);
  battle.selection.selectedTemValid = 0;
  battle.turns.turnNumber += 1;
}

// The pointer is read after the release: the move goes where the button
// was let go.
void MoveAction(Battle& battle) {
  battle.attack.targetX = MousePosX();
  battle.attack.targetY = MousePosY();
  MovePlayerUnit(battle);
  battle.selection.selectedTemValid = 0;
}

// The target is the computer unit under the pointer at the release.
void AttackAction(Battle& battle) {
  PickTargetAtMouse(battle);
  ResolvePlayerAttack(battle);
  battle.selection.selectedTemValid = 0;
}

void SelectAction(Battle& battle) {
  battle.results.attackResult = 0;
  PickUnitAtMouse(battle);
  battle.selection.selectedTemValid = 0;
}

struct MouseAction {
  int button;
  bool needsArmedCursor;
  int left, right, top, bottom;  // strict: a pointer on a bound misses
  void (*action)(Battle&);
};

constexpr MouseAction kMouseActions[] = {
    {kLeft, false, 645, 685, 570, 595, SaveAction},
    {kLeft, false, 690, 730, 570, 595, LoadAction},
    {kLeft, false, 490, 515, 570, 595, BackAction},
    {kRight, false, 690, 730, 570, 595, QuickSetupAction},
    {kLeft, false, 735, 795, 570, 595, EndTurnAction},
    {kLeft, true, 0, 784, 0, 550, MoveAction},
    {kRight, true, 0, 800, 0, 565, AttackAction},
    {kLeft, false, 0, 800, 0, 565, SelectAction},
};

// Term by term, stopping at the first false one, with the pointer read
// afresh for each bound.
bool RowHolds(Battle& battle, const MouseAction& row) {
  if (row.needsArmedCursor && battle.selection.moveCursorArmed != 1) return false;
  return BattleButtonDown(battle, row.button) == 1 && MousePosX() > row.left && MousePosX() < row.right &&
         MousePosY() > row.top && MousePosY() < row.bottom;
}

}  // namespace

int BattleButtonDown(Battle& battle, int button) {
  const int down = MouseButtonDown(button);
  // A click anywhere answers the last file message, whatever it does.
  if (down == 1) battle.savedBattles.fileMessage.clear();
  return down;
}

void DrawBattleButtons(Battle& battle) {
  const ProgramPictures::ButtonImages& images = battle.pictures.buttonImages;
  const ToggleState& t = battle.toggles;
  if (t.endTurnButtonState == 1) DrawImageAt(images.endturn2, 735, 570, 0);
  if (t.endTurnButtonState == 0) DrawImageAt(images.endturn, 735, 570, 0);
  if (t.saveButtonState == 1) DrawImageAt(images.saved2, 645, 570, 0);
  if (t.saveButtonState == 0) DrawImageAt(images.saved, 645, 570, 0);
  if (t.loadButtonState == 1) DrawImageAt(images.loaded2, 690, 570, 0);
  if (t.loadButtonState == 0) DrawImageAt(images.loaded, 690, 570, 0);
  DrawImageAt(images.arrow, 490, 570, 0);
}

void HandleMouseActions(Battle& battle) {
  // Every row is tested in every frame, each after the action of the row
  // before it has returned (a move may re-arm or disarm the cursor).
  for (const MouseAction& row : kMouseActions) {
    if (!RowHolds(battle, row)) continue;
    // One press acts once: nothing is drawn until the button is let go.
    while (MouseButtonDown(row.button) != 0) {
    }
    row.action(battle);
  }
}

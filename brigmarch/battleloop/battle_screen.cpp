// The battle loop: one frame after another until Escape, and the key steps
// of a frame.
#include "battleloop/battle_loop.h"

#include "battlerules/battlefield.h"
#include "battlerules/player_actions.h"
#include "editor/editor.h"
#include "platform.h"

namespace {

constexpr int kKeyE = 69, kKeyT = 84, kKeyR = 82, kKeyU = 85, kKeyY = 89, kKeyN = 78;
constexpr int kMiddleButton = 3;

// A key acts once however often it was pressed since its last test; the
// drain swallows presses that arrive meanwhile.
void Drain(int key) {
  while (CountKeyPresses(key) != 0) {
  }
}

bool KeyWithDrain(int key) {
  if (CountKeyPresses(key) == 0) return false;
  Drain(key);
  return true;
}

void Toggle(int& flag) {
  flag += 1;
  if (flag > 1) flag = 0;
}

}  // namespace

void RunResultsViewer(Battle& battle) {
  int& page = battle.results.resultsPage;
  while (page > 0) {
    // Each test sees what the page before it left, so a left click on
    // page 1 goes straight on to page 2 within the same pass.
    if (page == 1) ShowResultsPage1(battle);
    if (page == 2) ShowResultsPage2(battle);
    if (page == 3) ShowResultsPage3(battle);
    if (page == 4) ShowResultsPage4(battle);
    // No page answers a value above 4: waiting on one would hang the game
    // without a frame.
    if (page > 4) page = 0;
  }
}

void HandleToggleAndEditorKeys(Battle& battle) {
  ToggleState& toggles = battle.toggles;
  if (KeyWithDrain(kKeyE)) {
    EditorState& editor = battle.editor;
    editor.losLineTool = LineTool{};
    editor.wallLineTool = LineTool{};
    editor.barrierLineTool = LineTool{};
    RunScenarioEditor(battle);
    battle.selection.selectedChit = 0;
    // The command dials always follow the editor.
    EditCommandValues(battle);
    battle.selection.selectedChit = 0;
  }
  if (KeyWithDrain(kKeyT)) Toggle(toggles.enemyLosShown);
  if (KeyWithDrain(kKeyR)) Toggle(toggles.commandRangeShown);
  if (KeyWithDrain(kKeyU)) Toggle(toggles.moveFireDotsShown);
  if (CountKeyPresses(kKeyY) != 0) battle.screens.animatedMovement = 1;
  if (CountKeyPresses(kKeyN) != 0) battle.screens.animatedMovement = 0;
}

void HandleArrowKeys(Battle& battle) {
  struct ArrowKey {
    int key;
    void (*scan)(Battle&);
    int low, high;  // the candidate is adopted when low < chit < high
  };
  static constexpr ArrowKey kArrows[] = {
      {kKeyLeft, CycleNextPlayerUnit, 0, 99},
      {kKeyRight, CyclePrevPlayerUnit, 0, 99},
      {kKeyUp, CycleNextComputerUnit, 99, 117},
      {kKeyDown, CyclePrevComputerUnit, 99, 117},
  };
  SelectionState& s = battle.selection;
  for (const ArrowKey& arrow : kArrows) {
    if (!KeyWithDrain(arrow.key)) continue;
    s.candidateChit = s.selectedChit;
    s.candidateX = s.selectedX;
    s.candidateY = s.selectedY;
    arrow.scan(battle);
    // A scan that found nothing leaves chit 0: the selection stays. The
    // command bonus stays as it was too; the next drawing works it out.
    if (s.candidateChit > arrow.low && s.candidateChit < arrow.high) {
      s.selectedChit = s.candidateChit;
      s.selectedX = s.candidateX;
      s.selectedY = s.candidateY;
    }
    s.selectedTemValid = 0;
  }
}

void HandleEnterAndMiddleButton(Battle& battle) {
  if (KeyWithDrain(kKeyEnter)) {
    battle.results.attackResult = 0;
    SelectNextUnit(battle);
    battle.selection.selectedTemValid = 0;
  }
  if (BattleButtonDown(battle, kMiddleButton) == 1) {
    // Wherever the pointer is; one press moves the selection one unit on.
    while (MouseButtonDown(kMiddleButton) != 0) {
    }
    battle.results.attackResult = 0;
    SelectNextUnit(battle);
    battle.selection.selectedTemValid = 0;
  }
}

void RunBattleFrame(Battle& battle) {
  RunResultsViewer(battle);
  battle.command.commandRadiusCopy = battle.command.commandRadius;
  HandleToggleAndEditorKeys(battle);
  // One draw per frame, so every later roll depends on how long the player
  // takes.
  RandomIntInRange(MousePosX() + 17, MousePosY() + 25);
  if (battle.selection.selectedChit == 0) battle.results.attackResult = 0;
  DrawBattlefield(battle);
  DrawBattleButtons(battle);
  HandleMouseActions(battle);
  HandleArrowKeys(battle);
  HandleEnterAndMiddleButton(battle);
  // The next frame's drawing compares the wheel with this.
  battle.selection.wheelPos = MouseWheelPos();
  DrawResultTexts(battle);
  DrawDiceFaces(battle);
  DrawMoveFireDots(battle);
  BattleReport(battle);
  DrawFileMessage(battle);
  FlipBuffers(-1);
}

void BattleScreen(Battle& battle) {
  // Escape is tested before the first frame too: pressed while the module
  // loaded, it ends the battle before anything is drawn.
  while (CountKeyPresses(kKeyEscape) == 0) RunBattleFrame(battle);
}

// Start values, grid creation, the after-menu values and the battle reset.
#include "battle.h"

#include "platform.h"

std::array<std::u16string, kChitTypes> StartChitNames() {
  std::array<std::u16string, kChitTypes> names;
  for (int slot = 0; slot < kChitTypes; ++slot) {
    const int chit = ChitOfSlot(slot);
    if (chit == 1) {
      names[slot] = u"Commander - Strength =";
    } else if (chit <= 15) {
      names[slot] = u"Inf -       Strength =";
    } else if (chit == 101 || chit == 106 || chit == 111) {
      names[slot] = u"Enemy Inf - Strength =";
    } else if (chit == 115) {
      names[slot] = u"Enemy HQ  - Strength =";
    } else {
      names[slot] = u"Enemy     - Strength =";
    }
  }
  return names;
}

void CreateBattleGrids(Battle& battle) {
  // Later battles reuse the grids; only the very first call allocates.
  for (Grid* grid : GridsInFileOrder(battle.grids)) {
    if (!grid->Created()) grid->cells.assign(kGridCells, 0);
  }
  for (Grid* grid : GridsInFileOrder(battle.backup)) {
    if (!grid->Created()) grid->cells.assign(kGridCells, 0);
  }
}

void ResetBattleStateAfterMenu(Battle& battle) {
  battle.backup.attackResultBackup = 0;
  battle.backup.cpuHitsBackup = 0;
  battle.backup.hitsSoFarBackup = 0;
  battle.results.attackResult = 0;
  battle.results.cpuHits = 0;
  battle.results.hitsSoFar = 0;
  battle.toggles.endTurnButtonState = 0;
  battle.toggles.saveButtonState = 0;
  battle.toggles.loadButtonState = 0;
  battle.command.commandRadius = 100;
  battle.command.commandRangeBonus = 35;
  // Every name must stay exactly 22 characters: the battle-state file has no
  // length fields. A longer one is cut; a shorter one (which no source
  // produces) is padded with spaces rather than left to shift the layout.
  for (std::u16string& name : battle.chitName) {
    name.resize(kChitNameLength, u' ');
  }
  battle.editor.editorPlaceX = 0;
  battle.editor.editorPlaceY = 0;
  battle.attack.popupTargetTem = 0;
  battle.computer.fireDelay = 0;
}

void ResetBattleState(Battle& battle) {
  // Two draws that only advance the sequence: the generator is never seeded,
  // so the rolls of a battle depend on every draw made before it.
  RandomIntInRange(1, 70);
  RandomIntInRange(1, 70);

  SelectionState& s = battle.selection;
  s = SelectionState{};

  AttackState& a = battle.attack;
  const int popupTargetTem = a.popupTargetTem;    // kept: reset only after the menu
  const int loggedTargetTem = a.loggedTargetTem;  // kept: never reset
  a = AttackState{};
  a.popupTargetTem = popupTargetTem;
  a.loggedTargetTem = loggedTargetTem;

  battle.results.losWasBad = 0;
  battle.results.lastAttackMissed = 0;

  battle.dice = DiceState{};  // 1, 6, 4, 3
  battle.lines = LineState{};

  battle.toggles.moveFireDotsShown = 0;
  battle.toggles.commandRangeShown = 0;
  battle.toggles.enemyLosShown = 0;
  battle.toggles.loadButtonState = 1;

  battle.turns = TurnState{};
  // Why the last Save or Load failed belongs to the battle it happened in.
  battle.savedBattles.fileMessage.clear();
  battle.command.commandRadiusCopy = 100;

  battle.computer.sweepRadius = 0;
  battle.computer.moveStepsLeft = 0;

  EditorState& e = battle.editor;
  e.editorPage = 0;
  e.editorSelection = 1;
  e.paletteDrawX = 0;
  e.paletteDrawY = 0;
  e.losLineTool = LineTool{};
  e.wallLineTool = LineTool{};
  e.barrierLineTool = LineTool{};
  e.antiArmorDial = {0, 0, 0};
  e.nameEntryText.clear();
}

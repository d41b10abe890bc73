// The pieces of one battle frame: the key steps, the dashboard buttons and
// the mouse actions, the result texts, dice faces and unit dots, the battle
// report and the saved-battle message. BattleScreen runs them in frame
// order; tests call them one by one.
#pragma once

#include "battle.h"

// The battle loop: tests Escape first, then runs battle frames until Escape.
void BattleScreen(Battle& battle);

// One whole battle frame, from the results viewer to the flip (the Escape
// test after the flip is BattleScreen's).
void RunBattleFrame(Battle& battle);

// The results viewer: page after page until a page closes it.
void RunResultsViewer(Battle& battle);

// 'E' (editor, then the command dials), 'T', 'R', 'U', 'Y' and 'N'.
void HandleToggleAndEditorKeys(Battle& battle);
// LEFT, RIGHT, UP, DOWN: cycle the player's or the computer's units.
void HandleArrowKeys(Battle& battle);
// Enter and the middle button: select the next unit of either side.
void HandleEnterAndMiddleButton(Battle& battle);

// MouseButtonDown of a battle frame: a button seen down also clears the
// Save/Load failure line, wherever the click is.
int BattleButtonDown(Battle& battle, int button);

// The End Turn, Save, Load and Back pictures over the dashboard.
void DrawBattleButtons(Battle& battle);
// The eight mouse-button actions: the four buttons, the quick set-up (right
// click on Load) and move, attack and select on the battlefield.
void HandleMouseActions(Battle& battle);

// The two result lines at x 240 of the dashboard.
void DrawResultTexts(Battle& battle);
// The faces of the player's and the computer's two dice.
void DrawDiceFaces(Battle& battle);
// While 'U' is on: the ready, moved, fired dots at every unit's anchor.
void DrawMoveFireDots(Battle& battle);

// The report overlay while the pointer rests on the dashboard left of Back.
void BattleReport(Battle& battle);

// Why the last Save or Load failed, in a dark band over the bottom of the
// battlefield; nothing when there is nothing to say.
void DrawFileMessage(Battle& battle);
// Where the message band lies and where its text starts.
constexpr int kFileMessageBandTop = 544;
constexpr int kFileMessageBandBottom = 564;  // exclusive
constexpr int kFileMessageX = 8;
constexpr int kFileMessageY = 546;

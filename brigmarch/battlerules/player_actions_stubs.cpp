// Placeholder bodies until the real routines land; the file goes then.
#include "battlerules/player_actions.h"

// Move, attack, dice and results-row routines here return without touching the battle.
void MovePlayerUnit(Battle&) {}
void ResolvePlayerAttack(Battle&) {}
void AnimatePlayerAttackDice(Battle&) {}
void AnimateComputerAttackDice(Battle&) {}
// Choice 2 makes ResolvePlayerAttack return before the undo copy and the fired mark, so every box
// answered here declines the attack.
void ConfirmAttackPopup(Battle& battle) { battle.attack.popupChoice = 2; }
void DrawResultsRow(Battle&, int, int) {}
// Each page only sets resultsPage to 0 and shows nothing.
void ShowResultsPage1(Battle& battle) { battle.results.resultsPage = 0; }
void ShowResultsPage2(Battle& battle) { battle.results.resultsPage = 0; }
void ShowResultsPage3(Battle& battle) { battle.results.resultsPage = 0; }
void ShowResultsPage4(Battle& battle) { battle.results.resultsPage = 0; }

// Placeholder bodies until the real routines land; the file goes then.
#include "battlerules/battlefield.h"

// Each routine below ignores the battle it is given and returns at once, so the selection, target,
// line and overlay fields keep whatever values callers last wrote.
void PickUnitAtMouse(Battle&) {}
void PickTargetAtMouse(Battle&) {}
void SelectNextUnit(Battle&) {}
void CycleNextPlayerUnit(Battle&) {}
void CyclePrevPlayerUnit(Battle&) {}
void CycleNextComputerUnit(Battle&) {}
void CyclePrevComputerUnit(Battle&) {}
void CycleNextAnyUnit(Battle&) {}
void CyclePrevAnyUnit(Battle&) {}
void NextTargetNearPopup(Battle&) {}
void PrevTargetNearPopup(Battle&) {}
void UpdateHqBonus(Battle&) {}
void ComputeSelectedTem(Battle&) {}
void ComputeTargetTem(Battle&) {}
void ComputeSelectedAndTargetTem(Battle&) {}
void ComputeAttackerAndTargetTem(Battle&) {}
void BuildLinePoints(Battle&) {}
void CheckLosFromEnemy(Battle&) {}
void CheckLosToTarget(Battle&) {}
void DrawEnemyRangeMarks(Battle&) {}
void DrawCommandSquares(Battle&) {}
void DrawCommandSquareAtMouse(Battle&) {}
// The view and the wheel-test flag are both ignored, and nothing is drawn.
void DrawBattlefield(Battle&, BattlefieldView, bool) {}

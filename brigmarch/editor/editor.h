// The scenario editor that 'E' opens from a battle, and the command dials
// that follow it.
#pragma once

#include <array>

#include "battle.h"

// The editor's own frame loop: palette, terrain tools, unit placement and
// deletion, chit names and command values, until E or the exit button.
void RunScenarioEditor(Battle& battle);
// The two command values of the CombatHQ on two dials (OK, Cancel, Enter).
void EditCommandValues(Battle& battle);

// ---------------------------------------------------------------- the editor's screens and tools

// The board as the editor sees it: battlefield, every terrain code made
// visible, all chits, the selected unit's dashboard and frame. Never flips.
void DrawEditorScreen(Battle& battle);

// Each paints its record's band into terrainGrid (codes 401, 301 and 361)
// and sets the record back to idle. A record with equal ends or a point
// outside rows 0..564 paints nothing; nothing is written outside the grid.
void PaintLosBlockLine(Battle& battle);
void PaintWallLine(Battle& battle);
void PaintComputerBarrierLine(Battle& battle);
// The painters' common walk, for a given record and code.
void PaintTerrainLine(Grid& terrain, LineTool& tool, int code);

// The editor's held-button tools. "Below": the pixel, then x..x+3 of rows
// y+1..y+4, rows up to 560 only. "To the right": the pixel, then y..y+3 of
// columns x+1..x+4, columns up to 794 only. Both stay inside the grid.
void FillBlockBelow(Grid& terrain, int x, int y, int code);
void FillBlockToTheRight(Grid& terrain, int x, int y, int code);

// The unit dials: places a unit of the palette's chit at
// [editorPlaceX, editorPlaceY] on OK with a strength above 0.
void EditUnitValues(Battle& battle);

// The chit name entry for the selected unit's chit type.
void EnterChitName(Battle& battle);

// Three independent digits (no carry), each changed by one on the release of
// a click in the zone below (add) or above (subtract) it.
struct ThreeDigitDial {
  int originX = 0, originY = 0;
  std::array<int, 3> digits{};  // hundreds, tens, ones

  void SetDigits(int hundreds, int tens, int ones) { digits = {hundreds, tens, ones}; }
  int Value() const { return 100 * digits[0] + 10 * digits[1] + digits[2]; }
};

// One frame of a dial: its face, then per column the digit's picture and its
// add and subtract clicks.
void DrawAndHandleDial(const Battle& battle, ThreeDigitDial& dial);

// The answer of a dial screen's OK and Cancel pictures in one frame.
enum class DialAnswer { kNone, kCancel, kOk };
// Draws Cancel at (370, 500) and OK at (500, 500), then tests a left click on
// Cancel and on OK, in that order, answering after the button's release.
DialAnswer DrawAndHandleOkCancel(const Battle& battle);

// The attack log on screen: one row per logged attack, and the four pages of
// seventeen rows shown after each end of turn.
#include <string>

#include "battlerules/player_actions.h"
#include "platform.h"

namespace {

// Records each attack as a row of the results log and pages through that log on screen.
// WriteResultsColumns copies the attacker's and target's grid values, the logged target TEM and
// the four dice into one row. DrawResultsRow turns one row into chit pictures, text and dice
// faces. ShowResultsPage redraws seventeen rows each frame until a click. A left click, or an
// empty first row on pages 2 to 4, sets resultsPage to the page's next number, so the pages chain
// 1, 2, 3, 4 and back to 1; a right click empties the log and sets resultsPage to 0.
bool IsPlayerChit(int chit) { return chit >= 1 && chit <= 15; }
bool IsComputerChit(int chit) { return chit >= 101 && chit <= 115; }

void DrawChitPicture(const Battle& battle, int chit, int x, int y) {
  const int slot = ChitSlot(chit);
  if (slot >= 0) DrawImageAt(battle.modulePictures.chitImage[slot], x, y, 0);
}

void DrawFace(const Battle& battle, int firstFace, int value, int x, int y) {
  // Faces 1..6 sit one after another from firstFace, so a 3 draws image firstFace + 2; any other
  // value draws nothing and leaves the blank die showing.
  if (value >= 1 && value <= 6) DrawImageAt(battle.pictures.dieImage[firstFace + value - 1], x, y, 0);
}

std::string Number(int value) { return IntToString(value); }

constexpr int kPageRows = 17;

struct Page {
  int firstRow;
  bool skipWhenEmpty;
  const char* title;
  int next;
};

// next is the resultsPage value set on leaving. Page 1 is never skipped, even when its first row
// is empty.
constexpr Page kPages[4] = {
    {0, false, "Results 1-17 . Left-Click to view more Results, Right-Click To Close Results", 2},
    {17, true, "Results 18-34 . Left-Click to view more Results, Right-Click To Close Results", 3},
    {34, true, "Results 35-51 . Left-Click to view more Results, Right-Click To Close Results ", 4},
    {51, true, "Results 52-68 . Left-Click to view more Results, Right-Click To Close Results ", 1},
};

bool PointerOnPage() {
  const int x = MousePosX(), y = MousePosY();
  return 0 < x && x < 799 && 0 < y && y < 600;
}

void WaitForRelease(int button) {
  // Busy-waits until release so that one click is not read again by the next page.
  while (MouseButtonDown(button)) {
  }
}

void ShowResultsPage(Battle& battle, const Page& page) {
  auto& log = battle.tables.resultsLog;
  for (;;) {
    bool leave = false;
    if (MouseButtonDown(1) && PointerOnPage()) {
      WaitForRelease(1);
      leave = true;
    }
    // This test comes after the left-button test but before leave is acted on, so with both
    // buttons down the right click still closes the log.
    if (MouseButtonDown(2) && PointerOnPage()) {
      WaitForRelease(2);
      battle.results.resultsPage = 0;
      // Closing empties columns 0..18 of rows 0..99, which covers the BattleMod in column 16 that
      // the end of turn leaves alone.
      for (int row = 0; row < 100; ++row) {
        for (int column = 0; column <= 18; ++column) log[row][column] = 0;
      }
      return;
    }
    // A page counts as empty when its first row has neither an attacker chit nor a target chit.
    if (page.skipWhenEmpty && log[page.firstRow][1] == 0 && log[page.firstRow][2] == 0) leave = true;
    if (leave) {
      battle.results.resultsPage = page.next;
      FlushKeyboard();
      return;
    }
    ClearScreen();
    DrawImageAt(battle.pictures.vpImage, 0, 0, 0);
    DrawScreenString(page.title, 10, 570);
    for (int slot = 0; slot < kPageRows; ++slot) {
      // After each frame resultsRow is left at 16, the last slot drawn.
      battle.results.resultsRow = slot;
      // Rows are 30 pixels apart, so slot 16 is drawn at y 490.
      DrawResultsRow(battle, page.firstRow + slot, 30 * slot + 10);
    }
    FlipBuffers(-1);
  }
}

}  // namespace

void WriteResultsColumns(Battle& battle, int row) {
  // Columns 0 and 16 onward are untouched here; callers write the BattleMod and the hit flag
  // themselves.
  if (row < 0 || row >= kResultsRows) return;
  const BoardGrids& g = battle.grids;
  const AttackState& a = battle.attack;
  const DiceState& d = battle.dice;
  const int ax = a.attackerX, ay = a.attackerY, tx = a.targetX, ty = a.targetY;
  auto& r = battle.tables.resultsLog[row];
  r[1] = g.chitGrid.ValueAt(ax, ay);
  r[2] = g.chitGrid.ValueAt(tx, ty);
  r[3] = g.strengthGrid.ValueAt(ax, ay);
  r[4] = g.strengthGrid.ValueAt(tx, ty);
  r[5] = g.armorGrid.ValueAt(ax, ay);
  r[6] = g.armorGrid.ValueAt(tx, ty);
  r[7] = g.antiArmorGrid.ValueAt(ax, ay);
  r[8] = g.antiArmorGrid.ValueAt(tx, ty);
  r[9] = g.shakenGrid.ValueAt(ax, ay);
  r[10] = g.shakenGrid.ValueAt(tx, ty);
  r[11] = a.loggedTargetTem;
  r[12] = d.redDie1;
  r[13] = d.redDie2;
  r[14] = d.greenDie1;
  r[15] = d.greenDie2;
}

void DrawResultsRow(Battle& battle, int row, int y) {
  if (row < 0 || row >= kResultsRows) return;
  const auto& c = battle.tables.resultsLog[row];
  // A row with no attacker chit, including every cleared row, draws nothing.
  if (c[1] <= 0) return;
  if (IsPlayerChit(c[1])) DrawChitPicture(battle, c[1], 10, y);
  if (IsComputerChit(c[2])) DrawChitPicture(battle, c[2], 290, y);
  // Attacker figures are in the left half and target figures in the right half; only the target's
  // half shows TEM.
  DrawScreenString("Str=" + Number(c[3]) + " Arm=" + Number(c[5]) + " AP=" + Number(c[7]) + " Shk-" + Number(c[9]), 40, y + 5);
  DrawScreenString("Str=" + Number(c[4]) + " Arm=" + Number(c[6]) + " AP=" + Number(c[8]) + " Shk-" + Number(c[10]) + " TEM=" + Number(c[11]),
                   320, y + 5);
  DrawScreenString("Mod=" + Number(c[16]), 710, y + 5);
  if (c[kResultsHitColumn] == 1) DrawImageAt(battle.pictures.xbonesImage, 765, y - 3, 0);
  // On screen the green dice stand left of the red, the reverse of the row.
  DrawImageAt(battle.pictures.dieImage[kGreenBlank], 590, y, 0);
  DrawImageAt(battle.pictures.dieImage[kGreenBlank], 620, y, 0);
  DrawImageAt(battle.pictures.dieImage[kRedBlank], 650, y, 0);
  DrawImageAt(battle.pictures.dieImage[kRedBlank], 680, y, 0);
  DrawFace(battle, kGreenDieFace, c[14], 590, y);
  DrawFace(battle, kGreenDieFace, c[15], 620, y);
  DrawFace(battle, kRedDieFace, c[12], 650, y);
  DrawFace(battle, kRedDieFace, c[13], 680, y);
  // Computer chits and player targets cover what was drawn before them.
  if (IsComputerChit(c[1])) DrawChitPicture(battle, c[1], 10, y);
  if (IsPlayerChit(c[2])) DrawChitPicture(battle, c[2], 290, y);
}

void ShowResultsPage1(Battle& battle) { ShowResultsPage(battle, kPages[0]); }
void ShowResultsPage2(Battle& battle) { ShowResultsPage(battle, kPages[1]); }
void ShowResultsPage3(Battle& battle) { ShowResultsPage(battle, kPages[2]); }
void ShowResultsPage4(Battle& battle) { ShowResultsPage(battle, kPages[3]); }

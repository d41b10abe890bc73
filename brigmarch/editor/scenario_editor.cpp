// The scenario editor's frame loop: keys, palette, terrain tools, unit
// placement and deletion. Every edit changes the battle at once; the editor
// saves nothing and takes no undo copy.
#include "battlerules/battlefield.h"
#include "editor/editor.h"
#include "editor/editor_input.h"
#include "platform.h"

using editor_input::LeftDownInside;
using editor_input::PointerInside;
using editor_input::TakeKey;
using editor_input::WaitForRelease;

namespace {

// ASCII codes of the capital letters, the same key numbering the name entry uses when it tests 'A'
// to 'Z' directly.
constexpr int kKeyC = 67;
constexpr int kKeyE = 69;

// Palette strip: every page button and item spans 571 < y < 596.
constexpr int kPaletteTop = 571, kPaletteBottom = 596;
// Indexed by page 1 to 3; slot 0 is never read, since DrawPalette returns early for any other
// page. Each page button spans left < x < left + 25.
constexpr int kPageButtonLeft[4] = {0, 235, 265, 295};  // also the frame's x

// The pointer read once, so both axes come from the same moment.
struct Point {
  int x, y;
};
// X is read before y; the struct's braces fix that order, which the comma-free call pair would
// not.
Point PointerNow() {
  const int x = MousePosX();
  return {x, MousePosY()};
}

// Areas tested at the press; a release outside the same area places nothing.
struct Area {
  // Bounds are strict: kMarkerArea accepts x from 21 to 778. HasPointer reads the live pointer at
  // the press, while Contains tests the point taken after the release.
  int left, right, top, bottom;
  bool HasPointer() const { return PointerInside(left, right, top, bottom); }
  bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

constexpr Area kMarkerArea{20, 779, 20, 544};
constexpr Area kLineToolArea{2, 795, 2, 560};  // tools 6 to 9, either button
// Keeps placed anchors at x up to 773 and y up to 538, inside the columns and rows the editor
// screen draws chits in (up to 774 and 541).
constexpr Area kPlacementArea{2, 774, 0, 539};

// Pointer y beyond which a line waiting for its end is dropped.
constexpr int kLastLineRow = 564;

bool IsTool(const EditorState& e, int tool) { return e.editorPage == 1 && e.editorSelection == tool; }

// Clearing all three records means at most one line is ever waiting. Starting any line drops a
// line half drawn with another tool.
void SetLineToolsIdle(EditorState& e) {
  e.losLineTool = LineTool{};
  e.wallLineTool = LineTool{};
  e.barrierLineTool = LineTool{};
}

// The two clicks of a line tool on its record.
void HandleLineClicks(EditorState& e, LineTool& tool) {
  // After WaitForRelease the button is normally up, so the end click is taken in a later frame
  // rather than by the second test below. A release outside the area returns and leaves the record
  // as it was.
  if (tool.state == 0 && MouseButtonDown(1) != 0 && kLineToolArea.HasPointer()) {
    WaitForRelease(1);
    const Point p = PointerNow();
    if (!kLineToolArea.Contains(p.x, p.y)) return;
    SetLineToolsIdle(e);
    tool.startX = p.x;
    tool.startY = p.y;
    tool.state = 1;
  }
  // State 2 is what RunScenarioEditor watches for. It then paints the band, and PaintTerrainLine
  // sets the record back to idle.
  if (tool.state == 1 && MouseButtonDown(1) != 0 && kLineToolArea.HasPointer()) {
    WaitForRelease(1);
    const Point p = PointerNow();
    if (!kLineToolArea.Contains(p.x, p.y)) return;
    tool.endX = p.x;
    tool.endY = p.y;
    // A second click on the start point leaves the line waiting.
    if (tool.endX != tool.startX || tool.endY != tool.startY) tool.state = 2;
  }
}

// The stamp and the erasers act in every frame while their button is held.
void FillWhileHeld(Battle& battle, int button, bool toTheRight, int code) {
  // No wait for release here, so the block is written again in every frame while the pointer
  // moves, leaving a trail.
  if (MouseButtonDown(button) == 0) return;
  const Point p = PointerNow();
  if (!kLineToolArea.Contains(p.x, p.y)) return;
  Grid& terrain = battle.grids.terrainGrid;
  if (toTheRight) {
    FillBlockToTheRight(terrain, p.x, p.y, code);
  } else {
    FillBlockBelow(terrain, p.x, p.y, code);
  }
}

// The cycle function moves the candidate from the current selection. Only a result from 1 to 199
// is taken, so a failed search keeps the old unit. Clearing selectedTemValid makes the dashboard
// call ComputeSelectedTem for the new anchor.
void CycleSelection(Battle& battle, void (*cycle)(Battle&)) {
  SelectionState& s = battle.selection;
  s.candidateChit = s.selectedChit;
  s.candidateX = s.selectedX;
  s.candidateY = s.selectedY;
  cycle(battle);
  if (s.candidateChit > 0 && s.candidateChit < 200) {
    s.selectedChit = s.candidateChit;
    s.selectedX = s.candidateX;
    s.selectedY = s.candidateY;
  }
  s.selectedTemValid = 0;
}

// Page 1's picture and both chit strips all start at x 330. For example, page 2 gives 265 + 5 + 60
// and page 3 gives 295 + 5 + 30. Item i is then drawn at 304 + 26i, which is the left edge of its
// click zone 305 + 26i < x < 330 + 26i in the frame loop.
void DrawPalette(Battle& battle) {
  EditorState& e = battle.editor;
  if (e.editorPage < 1 || e.editorPage > 3) return;
  e.paletteDrawX = kPageButtonLeft[e.editorPage];
  e.paletteDrawY = 570;
  const int lid = battle.pictures.lidImage[0];
  const int lid2 = battle.pictures.lidImage[1];
  DrawImageAt(lid, e.paletteDrawX, e.paletteDrawY + 1, 0);
  DrawImageAt(lid, e.paletteDrawX, e.paletteDrawY + 25, 0);
  DrawImageAt(lid2, e.paletteDrawX, e.paletteDrawY + 1, 0);
  DrawImageAt(lid2, e.paletteDrawX + 24, e.paletteDrawY + 1, 0);
  if (e.editorPage == 1) {
    e.paletteDrawX += 95;
    DrawImageAt(battle.pictures.paletteImage.temAll, e.paletteDrawX, e.paletteDrawY, 0);
    DrawScreenString("TEMs Roads & Walls", 580, 570);
    DrawScreenString("Or Block LOS", 580, 585);
    return;
  }
  // Both chit strips begin at x 330, one chit every 26 pixels.
  e.paletteDrawX += 5;
  e.paletteDrawX += e.editorPage == 2 ? 60 : 30;
  const int firstChit = e.editorPage == 2 ? 1 : 101;
  for (int i = 0; i < 15; ++i) {
    if (i > 0) e.paletteDrawX += 26;
    DrawImageAt(battle.modulePictures.chitImage[ChitSlot(firstChit + i)], e.paletteDrawX, e.paletteDrawY, 0);
  }
}

// Markers are offset by 20, like the 201 to 205 codes on the board, so the picture sits centred
// where the click will place it.
void DrawPointerPicture(const Battle& battle) {
  const EditorState& e = battle.editor;
  const int x = MousePosX();
  const int y = MousePosY();
  const int item = e.editorSelection;
  if ((e.editorPage == 2 || e.editorPage == 3) && item >= 1 && item <= 15) {
    const int chit = e.editorPage == 2 ? item : 100 + item;
    DrawImageAt(battle.modulePictures.chitImage[ChitSlot(chit)], x, y, 0);
  } else if (e.editorPage == 1) {
    const auto& tem = battle.pictures.paletteImage.tem;
    switch (item) {
      case 1: case 2: case 3: case 4: case 5: DrawImageAt(tem[item], x - 20, y - 20, 0); break;
      case 6: DrawImageAt(tem[7], x, y, 0); break;
      case 7: DrawImageAt(tem[6], x, y, 0); break;
      case 8: DrawImageAt(tem[11], x, y, 0); break;
      case 9: DrawImageAt(tem[10], x, y, 0); break;
      default: break;
    }
  }
}

// Only a line waiting for its end (state 1) draws a rubber band from its start to the pointer.
void DrawLineToPointer(const LineTool& tool) {
  if (tool.state == 1) DrawScreenLine(tool.startX, tool.startY, MousePosX(), MousePosY(), 0);
}

// The six unit grids are cleared at the anchor; movedGrid, firedGrid and terrain keep their
// values. The selection goes back to none, so the key hints show again.
void DeleteSelectedUnit(Battle& battle) {
  SelectionState& s = battle.selection;
  BoardGrids& g = battle.grids;
  for (Grid* grid : {&g.chitGrid, &g.strengthGrid, &g.armorGrid, &g.shakenGrid, &g.rangeGrid, &g.antiArmorGrid}) {
    grid->SetValue(s.selectedX, s.selectedY, 0);
  }
  s.selectedChit = 0;
  s.selectedX = 0;
  s.selectedY = 0;
}

}  // namespace

// The editor opens on page 2, item 1 (the player's first chit), with no unit selected.
void RunScenarioEditor(Battle& battle) {
  EditorState& e = battle.editor;
  SelectionState& s = battle.selection;
  Grid& terrain = battle.grids.terrainGrid;
  e.editorPage = 2;
  e.paletteDrawX = 0;
  e.paletteDrawY = 0;
  e.editorSelection = 1;
  s.selectedChit = 0;
  // A Space or C pressed in the battle must not act in the first frame.
  FlushKeyboard();

  for (;;) {
    // EnterChitName does nothing while no chit is selected.
    if (TakeKey(kKeyEnter)) EnterChitName(battle);
    if (TakeKey(kKeyE)) {
      ClearScreen();
      FlushKeyboard();
      return;
    }
    if (TakeKey(kKeyC)) EditCommandValues(battle);
    if (TakeKey(kKeyLeft)) CycleSelection(battle, CycleNextAnyUnit);
    if (TakeKey(kKeyRight)) CycleSelection(battle, CyclePrevAnyUnit);

    DrawEditorScreen(battle);
    DrawImageAt(battle.pictures.editorImages.buttons, 233, 570, 0);
    DrawImageAt(battle.pictures.editorImages.exitoff, 735, 570, 0);

    // This zone matches the exitoff picture drawn at (735, 570).
    if (LeftDownInside(735, 795, 570, 595)) {  // exit button
      WaitForRelease(1);
      FlushKeyboard();
      return;
    }
    if (s.selectedChit == 0) {
      DrawScreenString("LEFT/RIGHT keys to select", 10, 570);
      DrawScreenString("SPACE deletes.RETURN Text", 10, 585);
    }
    DrawPalette(battle);

    for (int page = 1; page <= 3; ++page) {
      const int left = kPageButtonLeft[page];
      if (LeftDownInside(left, left + 25, kPaletteTop, kPaletteBottom)) {
        WaitForRelease(1);
        e.editorPage = page;
      }
    }
    // Page 1 offers nine tools, and the chit pages offer fifteen chits each.
    const int items = e.editorPage == 1 ? 9 : 15;
    for (int i = 1; i <= items; ++i) {
      if (LeftDownInside(305 + 26 * i, 330 + 26 * i, kPaletteTop, kPaletteBottom)) {
        WaitForRelease(1);
        e.editorSelection = i;
      }
    }
    DrawPointerPicture(battle);

    // Markers 201..205.
    if (e.editorPage == 1 && e.editorSelection >= 1 && e.editorSelection <= 5 && MouseButtonDown(1) != 0 &&
        kMarkerArea.HasPointer()) {
      // The marker code is 200 plus the item, so item 3 writes 203. It is written at the release
      // point, and only if that point is still inside the area.
      WaitForRelease(1);
      const Point p = PointerNow();
      if (kMarkerArea.Contains(p.x, p.y)) terrain.SetValue(p.x, p.y, 200 + e.editorSelection);
    }
    // Tool 7 draws walls and tool 6 draws barriers. The right button erases: below for tool 7, to
    // the right for tool 6. Tool 8 stamps code 401 blocks with the left button and erases them
    // with the right.
    if (IsTool(e, 7)) HandleLineClicks(e, e.wallLineTool);
    if (IsTool(e, 6)) HandleLineClicks(e, e.barrierLineTool);
    if (IsTool(e, 7)) FillWhileHeld(battle, 2, false, 0);
    if (IsTool(e, 6)) FillWhileHeld(battle, 2, true, 0);
    if (IsTool(e, 8)) FillWhileHeld(battle, 1, false, 401);
    if (IsTool(e, 8)) FillWhileHeld(battle, 2, false, 0);
    if (IsTool(e, 9)) HandleLineClicks(e, e.losLineTool);

    // The palette strip lies below row 570, so moving there to pick a tool drops any waiting line.
    // PaintTerrainLine would refuse such a row anyway.
    if (MousePosY() > kLastLineRow) SetLineToolsIdle(e);
    if (e.losLineTool.state == 2) PaintLosBlockLine(battle);
    if (e.wallLineTool.state == 2) PaintWallLine(battle);
    if (e.barrierLineTool.state == 2) PaintComputerBarrierLine(battle);
    DrawLineToPointer(e.losLineTool);
    DrawLineToPointer(e.wallLineTool);
    DrawLineToPointer(e.barrierLineTool);

    // Tool 9's right-button eraser runs after the paint step. A line finished this frame is
    // therefore painted before any erasing.
    if (IsTool(e, 9)) FillWhileHeld(battle, 2, true, 0);

    if ((e.editorPage == 2 || e.editorPage == 3) && e.editorSelection >= 1 && e.editorSelection <= 15 &&
        MouseButtonDown(1) != 0 && kPlacementArea.HasPointer()) {
      // The unit is placed at the release point, and EditUnitValues runs its own dial screen
      // before this loop goes on.
      WaitForRelease(1);
      const Point p = PointerNow();
      if (kPlacementArea.Contains(p.x, p.y)) {
        e.editorPlaceX = p.x;
        e.editorPlaceY = p.y;
        EditUnitValues(battle);
      }
    }

    // Only a unit the screen shows as selected can be deleted.
    if (TakeKey(kKeySpace) && s.selectedChit > 0) DeleteSelectedUnit(battle);

    // Each frame ends here; every edit above has already changed the battle.
    FlipBuffers(-1);
  }
}

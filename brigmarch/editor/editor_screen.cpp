// The editor's board: every terrain code made visible, the chits, and the
// selected unit's dashboard.
#include <string>

#include "battlerules/battlefield.h"
#include "editor/editor.h"
#include "platform.h"

namespace {

constexpr int kLastTerrainRow = 564;   // row 565 is not shown
constexpr int kLastChitColumn = 774;   // anchors further right or lower are not drawn
constexpr int kLastChitRow = 541;

void DrawTerrainCodes(const Battle& battle) {
  const auto& tem = battle.pictures.paletteImage.tem;
  const int barrier = battle.pictures.paletteImage.tem82;
  const Grid& terrain = battle.grids.terrainGrid;
  for (int x = 0; x < kGridWidth; ++x) {
    const int32_t* column = terrain.Column(x);
    for (int y = 0; y <= kLastTerrainRow; ++y) {
      const int32_t code = column[y];
      if (code >= 201 && code <= 205) {
        DrawImageAt(tem[code - 200], x - 20, y - 20, 0);  // tem1..tem5, centred on the pixel
      } else if (code >= 300 && code <= 358) {
        DrawImageAt(tem[8], x, y, 0);  // wall
      } else if (code >= 359 && code <= 398) {
        DrawImageAt(barrier, x, y, 0);  // computer barrier
      } else if (code >= 400) {
        DrawImageAt(tem[9], x, y, 0);  // line-of-sight blocker
      }
    }
  }
}

// One pass per side, so the player's chits lie over the computer's.
void DrawChits(const Battle& battle, int firstChit, int lastChit) {
  const Grid& chits = battle.grids.chitGrid;
  for (int x = 0; x <= kLastChitColumn; ++x) {
    const int32_t* column = chits.Column(x);
    for (int y = 0; y <= kLastChitRow; ++y) {
      const int32_t chit = column[y];
      if (chit >= firstChit && chit <= lastChit) {
        DrawImageAt(battle.modulePictures.chitImage[ChitSlot(chit)], x, y, 0);
      }
    }
  }
}

void DrawDashboard(Battle& battle) {
  const SelectionState& s = battle.selection;
  const int chit = s.selectedChit;
  if (chit <= 0) return;
  const int slot = ChitSlot(chit);
  if (slot >= 0) DrawImageAt(battle.modulePictures.chitImage[slot], 5, 570, 0);
  if (chit <= 15) DrawScreenString(battle.chitName[slot], 35, 570);
  if (s.selectedTemValid == 0) ComputeSelectedTem(battle);

  // The anchor may be any pair a file left there: read checked.
  const BoardGrids& g = battle.grids;
  const int x = s.selectedX;
  const int y = s.selectedY;
  std::string values = "Arm+" + IntToString(g.armorGrid.ValueAt(x, y));
  values += " AP=" + IntToString(g.antiArmorGrid.ValueAt(x, y));
  values += " TEM=" + IntToString(s.selectedTem);
  values += " Rg" + IntToString(g.rangeGrid.ValueAt(x, y));
  DrawScreenString(values, 35, 582);
  if (chit >= 101 && chit <= 115) DrawScreenString(battle.chitName[slot], 35, 570);
  DrawScreenString(ConcatStrings("= ", IntToString(g.strengthGrid.ValueAt(x, y))), 200, 570);

  const int lid = battle.pictures.lidImage[0];
  const int lid2 = battle.pictures.lidImage[1];
  DrawImageAt(lid, x, y, 0);
  DrawImageAt(lid, x, y + 24, 0);
  DrawImageAt(lid2, x, y, 0);
  DrawImageAt(lid2, x + 24, y, 0);
}

}  // namespace

void DrawEditorScreen(Battle& battle) {
  ClearScreen();
  DrawImageAt(battle.modulePictures.baseboardImage, 0, 0, 0);
  if (battle.grids.terrainGrid.Created()) DrawTerrainCodes(battle);
  if (battle.grids.chitGrid.Created()) {
    DrawChits(battle, 101, 115);
    DrawChits(battle, 1, 15);
  }
  DrawDashboard(battle);
}

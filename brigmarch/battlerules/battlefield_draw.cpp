// The one battlefield drawing: board, markers, chits, overlays, the
// selection frame, the dashboard strip, the range line and the hit marker.
// The dice animations and the computer's attack draw reduced forms of it,
// chosen by the view.
#include <cstdint>
#include <string>
#include <vector>

#include "battlerules/battlefield.h"
#include "battlerules/board_scan.h"
#include "platform.h"

namespace {

using board_scan::Anchor;
using board_scan::kDrawnLastX;
using board_scan::kDrawnLastY;

constexpr int kStripTop = 570;     // first dashboard line
constexpr int kStripBottom = 582;  // second dashboard line

bool Within(int value, int low, int high) { return value >= low && value <= high; }

void DrawChitsOfSide(const Battle& battle, const std::vector<Anchor>& anchors, int low, int high) {
  for (const Anchor& a : anchors) {
    if (a.x <= kDrawnLastX && a.y <= kDrawnLastY && Within(a.chit, low, high)) {
      DrawImageAt(battle.modulePictures.chitImage[ChitSlot(a.chit)], a.x, a.y, 0);
    }
  }
}

void DrawMarkers(const Battle& battle) {
  const auto& pictures = battle.pictures.temMarkerImage;
  board_scan::ForEachCellInRange(battle.grids.terrainGrid, kDrawnLastX, kDrawnLastY, 201, 205,
                                 [&](int x, int y, int32_t code) { DrawImageAt(pictures[code - 201], x, y, 0); });
}

// The values of the unit anchored at (x, y), 0 wherever the anchor lies
// off the grids.
struct UnitValues {
  int strength, armor, antiArmor, range, shaken, moved, fired;
};

UnitValues ValuesAt(const BoardGrids& g, int x, int y) {
  return {g.strengthGrid.ValueAt(x, y), g.armorGrid.ValueAt(x, y), g.antiArmorGrid.ValueAt(x, y),
          g.rangeGrid.ValueAt(x, y),    g.shakenGrid.ValueAt(x, y), g.movedGrid.ValueAt(x, y),
          g.firedGrid.ValueAt(x, y)};
}

const char* ShakenWord(int shaken) {
  switch (shaken) {
    case 0: return "UnShaken";
    case 1: return "Shaken-1";
    case 2: return "Shaken-2";
    default: return nullptr;
  }
}

const char* HqWord(int chit, int hqBonus) {
  if (chit == 1) return "CombatHQ";
  if (Within(chit, 2, 98)) return hqBonus > 0 ? "Has HQ" : hqBonus == 0 ? "!NO-HQ!" : nullptr;
  if (Within(chit, 100, 199)) return "CPU-HQ";
  return nullptr;
}

// The move word; the computer's attack names a moved fixed chit "Fixed" and
// gives computer units none.
const char* MoveWord(int chit, int moved, BattlefieldView view) {
  if (Within(chit, 1, 12) || Within(chit, 16, 98)) return moved == 1 ? "Moved" : moved == 0 ? "NotMoved" : nullptr;
  if (Within(chit, 13, 15)) {
    if (moved == 0) return "Fixed--";
    if (moved == 1) return view == BattlefieldView::kComputerAttack ? "Fixed" : "Fixed--";
    return nullptr;
  }
  if (Within(chit, 100, 198) && moved == 0 && view == BattlefieldView::kBattle) return "Computer";
  return nullptr;
}

const char* FireWord(int chit, int fired) {
  if (Within(chit, 1, 98)) return fired == 1 ? "Fired" : fired == 0 ? "NotFired" : nullptr;
  if (Within(chit, 100, 198) && fired == 0) return "Computer";
  return nullptr;
}

void DrawWord(const char* word, int x, int y) {
  if (word != nullptr) DrawScreenString(std::string_view(word), x, y);
}

}  // namespace

void DrawBattlefield(Battle& battle, BattlefieldView view, bool wheelTest) {
  const bool mainView = view == BattlefieldView::kBattle;
  const bool diceView = view == BattlefieldView::kPlayerDice || view == BattlefieldView::kComputerDice;
  SelectionState& s = battle.selection;
  const BoardGrids& g = battle.grids;
  const auto& chitImage = battle.modulePictures.chitImage;

  // One sweep of chitGrid serves the chits, the HQ bonus and both overlays.
  std::vector<Anchor> anchors;
  board_scan::CollectUnitAnchors(g.chitGrid, anchors);

  ClearScreen();
  DrawImageAt(battle.modulePictures.baseboardImage, 0, 0, 0);
  DrawMarkers(battle);
  DrawChitsOfSide(battle, anchors, 101, 115);
  // The reduced views put the player chits here; what lies between draws
  // only in the strip, so the picture is the same.
  if (!mainView) DrawChitsOfSide(battle, anchors, 1, 15);

  // Dashboard. The words follow the chit number; the values come from the
  // grids at the selected anchor (at the attacker's anchor in the dice).
  const int c = s.selectedChit;
  const UnitValues selected = ValuesAt(g, s.selectedX, s.selectedY);
  const UnitValues attacker = ValuesAt(g, battle.attack.attackerX, battle.attack.attackerY);
  if (ChitSlot(c) >= 0) DrawImageAt(chitImage[ChitSlot(c)], 5, kStripTop, 0);
  if (Within(c, 1, 15)) DrawScreenString(battle.chitName[ChitSlot(c)], 35, kStripTop);
  if (c > 0 && s.selectedTemValid == 0) ComputeSelectedTem(battle);
  if (c > 0) {
    const std::string stats =
        diceView ? "Arm+" + std::to_string(attacker.armor) + " AP=" + std::to_string(attacker.antiArmor) +
                       " R=" + std::to_string(attacker.range) + " Sk-" + std::to_string(attacker.shaken)
                 : "Arm+" + std::to_string(selected.armor) + " AP=" + std::to_string(selected.antiArmor) +
                       " TEM=" + std::to_string(s.selectedTem) + " R=" + std::to_string(selected.range);
    DrawScreenString(stats, 35, kStripBottom);
  }
  // The HQ word shows the bonus as the previous draw left it.
  if (!diceView) DrawWord(HqWord(c, s.hqBonus), 423, kStripBottom);
  if (c > 0) DrawWord(ShakenWord(selected.shaken), 350, kStripBottom);
  if (Within(c, 101, 115)) DrawScreenString(battle.chitName[ChitSlot(c)], 35, kStripTop);
  if (c > 0) DrawScreenString("= " + std::to_string(diceView ? attacker.strength : selected.strength), 200, kStripTop);

  s.moveCursorArmed = 0;
  board_scan::UpdateHqBonus(battle, anchors);

  if (mainView) {
    if (battle.toggles.enemyLosShown == 1) board_scan::DrawEnemyRangeMarks(battle, anchors);
    if (battle.toggles.commandRangeShown == 1) board_scan::DrawCommandSquares(battle, anchors);
    DrawChitsOfSide(battle, anchors, 1, 15);
    if (c > 0) {
      const auto& lid = battle.pictures.lidImage;
      DrawImageAt(lid[0], s.selectedX, s.selectedY, 0);
      DrawImageAt(lid[0], s.selectedX, s.selectedY + 24, 0);
      DrawImageAt(lid[1], s.selectedX, s.selectedY, 0);
      DrawImageAt(lid[1], s.selectedX + 24, s.selectedY, 0);
    }
  }

  // Range square: the pointer strictly inside range + bonus of the selected
  // player unit's centre arms the move-and-attack cursor. Read once, so the
  // test, the preview and the line agree.
  int px = 0, py = 0;
  if (Within(c, 1, 15)) {
    px = MousePosX();
    py = MousePosY();
    const int64_t reach = int64_t{selected.range} + s.hqBonus;
    const int64_t cx = int64_t{s.selectedX} + 13, cy = int64_t{s.selectedY} + 13;
    if (cx - reach < px && px < cx + reach && cy - reach < py && py < cy + reach) s.moveCursorArmed = 1;
  }
  if (mainView && battle.toggles.commandRangeShown == 1 && c == 1 && s.moveCursorArmed == 1 && selected.moved == 0) {
    board_scan::DrawCommandSquareFor(battle, px, py);
  }
  if (view != BattlefieldView::kPlayerDice) {
    // The line shows while the armed unit can still move or still fire.
    s.moveLineDrawn = 0;
    if (s.moveCursorArmed == 1 && selected.moved == 0) {
      DrawScreenLine(s.selectedX + 13, s.selectedY + 13, px, py, 1);
      s.moveLineDrawn = 1;
    }
    if (s.moveCursorArmed == 1 && selected.fired == 0 && s.moveLineDrawn == 0) {
      DrawScreenLine(s.selectedX + 13, s.selectedY + 13, px, py, 1);
    }
  }
  if (!diceView) {
    DrawWord(MoveWord(c, selected.moved, view), 350, kStripTop);
    DrawWord(FireWord(c, selected.fired), 423, kStripTop);
  }

  // A wheel turn steps to the next unit, shown from the next draw on. Draws
  // made while a move, the attack box or the computer's turn acts on a unit
  // skip the step, so the turn cannot change that unit; they still read the
  // wheel, so a caller that stores wheelNow stays current.
  s.wheelNow = MouseWheelPos();
  if (wheelTest && s.wheelNow != s.wheelPos) {
    battle.results.attackResult = 0;
    SelectNextUnit(battle);
    s.selectedTemValid = 0;
  }

  if (battle.attack.lastHitX > 0) DrawImageAt(battle.pictures.xbonesImage, battle.attack.lastHitX, battle.attack.lastHitY, 0);
}

// Terrain effects (the cover a unit takes from markers near it) and the
// headquarters' command bonus.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "battlerules/battlefield.h"
#include "battlerules/board_scan.h"

namespace {

constexpr int kLastX = kGridWidth - 1;               // 799
constexpr int kLastY = kBattlefieldRows - 1;         // 565: the dashboard's markers never count
constexpr int kWindowReach = 19;                     // strictly under 20 pixels from the centre

// The TEM of a marker code, or -1 for a code that is no marker.
int TemOfMarker(int32_t code) {
  switch (code) {
    case 201: return 0;
    case 202: return 1;
    case 203: return 2;
    case 204: return 3;
    case 205: return 0;
    default: return -1;
  }
}

// The TEM of the unit anchored at (ax, ay): the last marker in sweep order
// under 20 pixels from its centre on both axes. Only that window can hold a
// counting marker, so only the window is swept, in the same order.
int LookUpTem(const Grid& terrain, int ax, int ay) {
  if (!terrain.Created()) return 0;
  const int64_t cx = int64_t{ax} + 13, cy = int64_t{ay} + 13;
  const int64_t firstX = std::max<int64_t>(0, cx - kWindowReach);
  const int64_t lastX = std::min<int64_t>(kLastX, cx + kWindowReach);
  const int64_t firstY = std::max<int64_t>(0, cy - kWindowReach);
  const int64_t lastY = std::min<int64_t>(kLastY, cy + kWindowReach);
  int tem = 0;
  for (int64_t x = firstX; x <= lastX; ++x) {
    const int32_t* column = terrain.Column(static_cast<int>(x));
    for (int64_t y = firstY; y <= lastY; ++y) {
      const int found = TemOfMarker(column[y]);
      if (found >= 0) tem = found;
    }
  }
  return tem;
}

}  // namespace

void ComputeSelectedTem(Battle& battle) {
  SelectionState& s = battle.selection;
  s.selectedTem = LookUpTem(battle.grids.terrainGrid, s.selectedX, s.selectedY);
  s.selectedTemValid = 1;
}

void ComputeTargetTem(Battle& battle) {
  battle.attack.popupTargetTem = LookUpTem(battle.grids.terrainGrid, battle.attack.targetX, battle.attack.targetY);
  battle.selection.selectedTemValid = 1;
}

void ComputeSelectedAndTargetTem(Battle& battle) {
  AttackState& a = battle.attack;
  a.temModifier = 0;
  a.attackTargetTem = LookUpTem(battle.grids.terrainGrid, a.targetX, a.targetY);
}

void ComputeAttackerAndTargetTem(Battle& battle) { ComputeSelectedAndTargetTem(battle); }

namespace board_scan {

void UpdateHqBonus(Battle& battle, const std::vector<Anchor>& anchors) {
  SelectionState& s = battle.selection;
  // A CombatHQ never takes the bonus, not even from another CombatHQ.
  if (s.selectedChit == 1) {
    s.hqBonus = 0;
    return;
  }
  // Anchor to anchor, strict on all four sides. Never lowered here: once
  // raised the bonus stays until a pick, a step to the next unit or a
  // selected CombatHQ clears it.
  const int64_t r = battle.command.commandRadiusCopy;
  for (const Anchor& a : anchors) {
    if (a.chit == 1 && s.selectedX - r < a.x && a.x < s.selectedX + r && s.selectedY - r < a.y &&
        a.y < s.selectedY + r) {
      s.hqBonus = battle.command.commandRangeBonus;
      return;
    }
  }
}

}  // namespace board_scan

void UpdateHqBonus(Battle& battle) {
  if (battle.selection.selectedChit == 1) {
    battle.selection.hqBonus = 0;
    return;
  }
  std::vector<board_scan::Anchor> anchors;
  board_scan::ForEachCellInRange(battle.grids.chitGrid, kLastX, kLastY, 1, 1, [&](int x, int y, int32_t chit) {
    anchors.push_back({x, y, chit});
  });
  board_scan::UpdateHqBonus(battle, anchors);
}

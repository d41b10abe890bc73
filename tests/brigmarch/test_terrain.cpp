// Terrain effects near a unit and the headquarters' command bonus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle.h"
#include "battlerules/battlefield.h"

namespace {

// A grid position and the value stored there: a terrain code when it stands for a marker, a chit
// number when it stands for a unit.
struct Cell {
  int x, y, value;
};

// Allocates the Battle on the heap and runs CreateBattleGrids on it before any test writes through
// terrainGrid or chitGrid.
std::unique_ptr<Battle> BattleWithGrids() {
  auto battle = std::make_unique<Battle>();
  CreateBattleGrids(*battle);
  return battle;
}

// The window spans 19 pixels each way from the centre. Anchor 100 gives centre 113, so markers
// from 94 through 132 on both axes count and 93 or 133 do not. Codes 201 to 204 give 0 to 3, and
// 205 gives 0. Among several markers, the one with the larger x wins, then the one with the larger
// y.
TEST(TerrainTest, TheLastMarkerInSweepOrderWithinTheWindowGivesTheTem) {
  const struct {
    const char* name;
    int anchorX, anchorY;  // centre = anchor + 13
    std::vector<Cell> markers;
    int expected;
  } cases[] = {
      {"no marker", 100, 100, {}, 0},
      {"each code", 100, 100, {{113, 113, 204}}, 3},
      {"larger x decides, not nearness", 100, 100, {{113, 113, 204}, {132, 113, 202}}, 1},
      {"same column: larger y decides", 100, 100, {{120, 100, 203}, {120, 120, 201}}, 0},
      {"205 replaces an earlier value", 100, 100, {{110, 110, 204}, {111, 110, 205}}, 0},
      {"203 gives 2", 100, 100, {{110, 110, 203}}, 2},
      {"19 away on both axes counts", 100, 100, {{132, 132, 204}}, 3},
      {"19 below on both axes counts", 100, 100, {{94, 94, 204}}, 3},
      {"20 right does not count", 100, 100, {{133, 113, 204}}, 0},
      {"20 left does not count", 100, 100, {{93, 113, 204}}, 0},
      {"20 down does not count", 100, 100, {{113, 133, 204}}, 0},
      {"20 up does not count", 100, 100, {{113, 93, 204}}, 0},
      {"other codes are no markers", 100, 100, {{113, 113, 200}, {114, 113, 206}, {115, 113, 400}}, 0},
      {"rows below 565 never count", 100, 560, {{113, 566, 204}, {113, 580, 203}}, 0},
      {"row 565 counts", 100, 560, {{113, 565, 204}}, 3},
      {"window cut at x 799", 790, 100, {{799, 113, 202}}, 1},
      {"window cut at x 0", 0, 0, {{0, 0, 203}}, 2},
      {"anchor far off the board", 5000, -5000, {{799, 0, 204}}, 0},
  };
  // One Battle serves every case, so each case first zeroes the grid it uses before writing its
  // own markers.
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(b.grids.terrainGrid.cells.begin(), b.grids.terrainGrid.cells.end(), 0);
    for (const Cell& m : c.markers) b.grids.terrainGrid(m.x, m.y) = m.value;

    b.selection.selectedX = c.anchorX;
    b.selection.selectedY = c.anchorY;
    // No case expects 7, so the check proves that ComputeSelectedTem wrote the field, even when no
    // marker is found and the result is 0.
    b.selection.selectedTem = 7;
    ComputeSelectedTem(b);
    EXPECT_EQ(b.selection.selectedTem, c.expected);
    EXPECT_EQ(b.selection.selectedTemValid, 1);

    // The box's lookup and the attacks' lookup on the same target agree.
    b.attack.targetX = c.anchorX;
    b.attack.targetY = c.anchorY;
    // The flag is cleared here so that the next check shows ComputeTargetTem sets it again by
    // itself.
    b.selection.selectedTemValid = 0;
    ComputeTargetTem(b);
    EXPECT_EQ(b.attack.popupTargetTem, c.expected);
    EXPECT_EQ(b.selection.selectedTemValid, 1);

    // Both fields start at values no case expects. The combined lookup must store the target's tem
    // and reset the modifier to 0.
    b.attack.temModifier = -9;
    b.attack.attackTargetTem = 9;
    ComputeAttackerAndTargetTem(b);
    EXPECT_EQ(b.attack.attackTargetTem, c.expected);
    EXPECT_EQ(b.attack.temModifier, 0);

    // The modifier is preset again, so the reset is proven for this second combined lookup as
    // well.
    b.attack.temModifier = -9;
    ComputeSelectedAndTargetTem(b);
    EXPECT_EQ(b.attack.attackTargetTem, c.expected);
    EXPECT_EQ(b.attack.temModifier, 0);
  }
}

// Chit 1 counts as the HQ. From a selection at 200 with radius 100, an HQ at 299 or 101 is in
// reach, but one at 300 or 100 is not, so the distance must stay below the radius on both axes.
// When no HQ is in reach, the earlier hqBonus stands. A selected chit 1 ends at 0.
TEST(TerrainTest, CommandBonusComesFromACombatHqStrictlyWithinTheRadiusAndSticks) {
  const struct {
    const char* name;
    int selectedChit, selectedX, selectedY;
    std::vector<Cell> units;  // chit numbers
    int radius, bonus, before, expected;
  } cases[] = {
      {"HQ 99 away on both axes", 2, 200, 200, {{299, 299, 1}}, 100, 35, 0, 35},
      {"HQ 99 below on both axes", 2, 200, 200, {{101, 101, 1}}, 100, 35, 0, 35},
      {"HQ 100 away on one axis", 2, 200, 200, {{300, 200, 1}}, 100, 35, 0, 0},
      {"HQ 100 away above", 2, 200, 200, {{200, 100, 1}}, 100, 35, 0, 0},
      {"no HQ in reach keeps a raised bonus", 2, 200, 200, {{300, 200, 1}}, 100, 35, 35, 35},
      {"no HQ at all keeps a raised bonus", 2, 200, 200, {}, 100, 35, 35, 35},
      {"one of two HQs in reach", 2, 200, 200, {{500, 500, 1}, {250, 250, 1}}, 100, 35, 0, 35},
      {"a selected HQ never has it", 1, 200, 200, {{200, 200, 1}, {210, 210, 1}}, 100, 35, 35, 0},
      {"other chits give nothing", 2, 200, 200, {{210, 210, 2}, {220, 220, 101}}, 100, 35, 0, 0},
      {"the side is not looked at", 104, 200, 200, {{210, 210, 1}}, 100, 35, 0, 35},
      {"nothing selected tests the anchor as it stands", 0, 0, 0, {{50, 50, 1}}, 100, 35, 0, 35},
      {"radius 0 gives nothing", 2, 200, 200, {{200, 200, 1}}, 0, 35, 0, 0},
      {"negative radius gives nothing", 2, 200, 200, {{200, 200, 1}}, -50, 35, 0, 0},
      {"bonus 0", 2, 200, 200, {{210, 210, 1}}, 100, 0, 35, 0},
      {"HQ anchored under the battlefield is not swept", 2, 200, 520, {{200, 570, 1}}, 100, 35, 0, 0},
      {"huge radius from a file", 2, 0, 0, {{799, 565, 1}}, 2147483647, 35, 0, 35},
  };
  auto battle = BattleWithGrids();
  Battle& b = *battle;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(b.grids.chitGrid.cells.begin(), b.grids.chitGrid.cells.end(), 0);
    for (const Cell& u : c.units) b.grids.chitGrid(u.x, u.y) = u.value;
    b.selection.selectedChit = c.selectedChit;
    b.selection.selectedX = c.selectedX;
    b.selection.selectedY = c.selectedY;
    // The radius under test goes into commandRadiusCopy, and commandRadius is left untouched.
    b.command.commandRadiusCopy = c.radius;
    b.command.commandRangeBonus = c.bonus;
    // This starts at the case's earlier bonus, which shows whether UpdateHqBonus keeps the bonus
    // or drops it.
    b.selection.hqBonus = c.before;
    UpdateHqBonus(b);
    EXPECT_EQ(b.selection.hqBonus, c.expected);
  }
}

}  // namespace

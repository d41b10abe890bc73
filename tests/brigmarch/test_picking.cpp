// Picking the unit under the pointer and stepping from unit to unit: which
// unit each routine answers for a start cell on a small board.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "battlerules/battlefield.h"
#include "platform.h"

namespace {

// Each value picks one routine under test. Run handles the three pointer and selection routines in
// its first switch, and sends the rest to the candidate scans in its second switch.
enum class Routine {
  kPickUnit, kPickTarget, kSelectNext,
  kNextPlayer, kPrevPlayer, kNextComputer, kPrevComputer, kNextAny, kPrevAny,
  kNextNearPopup, kPrevNearPopup,
};

// A unit as the grid holds it: its anchor cell and its chit value. A result of (0, 0, 0) means
// that nothing was found.
struct Unit {
  int x, y, chit;
};

// One row of the table. The popup fields default to 0, and only the near-popup cases set them.
struct Case {
  const char* name;
  Routine routine;
  std::vector<Unit> units;
  int startX, startY;  // the pointer for the picks, else the unit to start from
  Unit expected;       // (0, 0, 0): nothing found
  int popupX = 0, popupY = 0;
};

class PickingTest : public ::testing::Test {
 protected:
  // Graphics are opened at 800x600 before the grids are built, and every test runs headless.
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    CreateBattleGrids(*battle_);
  }

  // Runs the routine the way its callers do and returns its answer.
  Unit Run(const Case& c) {
    // Each case writes only its own units' chits at their anchors. If two units share a cell, the
    // later entry overwrites the earlier one.
    Battle& b = *battle_;
    for (const Unit& u : c.units) b.grids.chitGrid(u.x, u.y) = u.chit;
    SelectionState& s = b.selection;
    // The pop-up anchor is set for every case, so it is (0, 0) unless the case gives one.
    b.attack.popupX = c.popupX;
    b.attack.popupY = c.popupY;
    switch (c.routine) {
      // The picks read the pointer, so the pointer is moved before each call. The unit pick
      // answers in the selection, and the target pick answers in the attack's target.
      case Routine::kPickUnit:
        MoveMousePointer(c.startX, c.startY);
        PickUnitAtMouse(b);
        return {s.selectedX, s.selectedY, s.selectedChit};
      case Routine::kPickTarget:
        MoveMousePointer(c.startX, c.startY);
        PickTargetAtMouse(b);
        return {b.attack.targetX, b.attack.targetY, b.attack.targetChit};
      // SelectNextUnit steps from the selected cell rather than from the candidate, so the start
      // goes into the selection.
      case Routine::kSelectNext:
        s.selectedX = c.startX;
        s.selectedY = c.startY;
        SelectNextUnit(b);
        return {s.selectedX, s.selectedY, s.selectedChit};
      default:
        break;
    }
    // The scans step from the candidate. Its chit is read from the grid, so a start on an empty
    // cell carries chit 0, as in "next from a cell without a unit".
    s.candidateX = c.startX;
    s.candidateY = c.startY;
    s.candidateChit = b.grids.chitGrid.ValueAt(c.startX, c.startY);
    switch (c.routine) {
      case Routine::kNextPlayer: CycleNextPlayerUnit(b); break;
      case Routine::kPrevPlayer: CyclePrevPlayerUnit(b); break;
      case Routine::kNextComputer: CycleNextComputerUnit(b); break;
      case Routine::kPrevComputer: CyclePrevComputerUnit(b); break;
      case Routine::kNextAny: CycleNextAnyUnit(b); break;
      case Routine::kPrevAny: CyclePrevAnyUnit(b); break;
      case Routine::kNextNearPopup: NextTargetNearPopup(b); break;
      case Routine::kPrevNearPopup: PrevTargetNearPopup(b); break;
      default: break;
    }
    // Every scan answers in the candidate, including a scan that finds nothing and empties it.
    return {s.candidateX, s.candidateY, s.candidateChit};
  }

  // The battle is made when the fixture is constructed, before SetUp builds its grids.
  std::unique_ptr<Battle> battle_ = std::make_unique<Battle>();
};

TEST_F(PickingTest, EachRoutineAnswersTheUnitItsSweepMeetsFirst) {
  using R = Routine;
  const Unit none{0, 0, 0};
  // Worked case "columns before rows": the forward sweep runs x in the outer loop, so (10, 500) is
  // met before (20, 5). Worked case "next from the last unit": (5, 5) comes before (10, 20) in
  // that order, so nothing follows the start. Worked case "unit pick: equal x, larger y wins": the
  // pointer at (110, 110) lies within both anchors' reach, and (100, 100) comes after (100, 95) in
  // the sweep, so it is the last match.
  const Case cases[] = {
      // Forward sweep: x outer, y inner; the start cell itself never answers.
      {"next skips an acceptable start cell", R::kNextPlayer, {{10, 20, 2}, {10, 30, 3}}, 10, 20, {10, 30, 3}},
      {"next from a cell without a unit", R::kNextPlayer, {{10, 20, 2}, {10, 30, 3}}, 10, 25, {10, 30, 3}},
      {"next from nothing: first after (0,0)", R::kNextPlayer, {{0, 0, 1}, {5, 5, 2}}, 0, 0, {5, 5, 2}},
      {"a unit at (0,0) is never next", R::kNextPlayer, {{0, 0, 1}}, 0, 0, none},
      {"columns before rows", R::kNextPlayer, {{20, 5, 2}, {10, 500, 3}}, 0, 0, {10, 500, 3}},
      {"next from the last unit: nothing", R::kNextPlayer, {{10, 20, 2}, {5, 5, 3}}, 10, 20, none},
      {"next reaches row 565", R::kNextPlayer, {{10, 565, 2}}, 0, 0, {10, 565, 2}},
      {"rows below 565 are never swept", R::kNextPlayer, {{10, 566, 2}}, 0, 0, none},
      {"next from a computer unit", R::kNextPlayer, {{30, 30, 104}, {40, 10, 7}, {20, 10, 8}}, 30, 30, {40, 10, 7}},
      // Backward sweep: x from 799 down, y from 540 down.
      {"prev steps back", R::kPrevPlayer, {{10, 20, 2}, {10, 30, 3}}, 10, 30, {10, 20, 2}},
      {"prev from nothing finds nothing", R::kPrevPlayer, {{10, 20, 2}}, 0, 0, none},
      {"prev reaches (0,0)", R::kPrevPlayer, {{0, 0, 1}}, 5, 5, {0, 0, 1}},
      {"prev starts at row 540", R::kPrevPlayer, {{10, 541, 2}, {10, 540, 3}}, 20, 0, {10, 540, 3}},
      {"prev from row 541 finds nothing", R::kPrevPlayer, {{10, 20, 2}}, 30, 541, none},
      {"prev from the previous column's bottom", R::kPrevPlayer, {{9, 540, 2}, {9, 0, 3}}, 10, 0, {9, 540, 2}},
      {"down from nothing finds nothing", R::kPrevComputer, {{10, 20, 101}}, 0, 0, none},
      // Chit ranges.
      {"player finds 98", R::kNextPlayer, {{10, 10, 99}, {10, 11, 98}}, 0, 0, {10, 11, 98}},
      {"player passes 99 and 100", R::kNextPlayer, {{10, 10, 99}, {10, 11, 100}}, 0, 0, none},
      {"computer finds 100", R::kNextComputer, {{10, 10, 99}, {10, 11, 100}}, 0, 0, {10, 11, 100}},
      {"computer finds 116, passes 117", R::kNextComputer, {{10, 10, 117}, {10, 11, 116}}, 0, 0, {10, 11, 116}},
      {"prev computer passes player units", R::kPrevComputer, {{10, 10, 101}, {10, 11, 5}}, 20, 20, {10, 10, 101}},
      {"any finds 99", R::kNextAny, {{10, 10, 200}, {10, 11, 99}}, 0, 0, {10, 11, 99}},
      {"any finds 199", R::kPrevAny, {{10, 10, 199}, {10, 11, 200}}, 20, 20, {10, 10, 199}},
      {"any passes 200", R::kNextAny, {{10, 10, 200}}, 0, 0, none},
      {"select next takes any chit above 0", R::kSelectNext, {{10, 10, 250}}, 0, 0, {10, 10, 250}},
      {"select next after the last unit: nothing", R::kSelectNext, {{10, 10, 3}}, 10, 10, none},
      // The pop-up scans: under 35 pixels from both the target and the box.
      {"popup 34 away on both axes", R::kNextNearPopup, {{134, 134, 101}}, 100, 100, {134, 134, 101}, 100, 100},
      {"popup 35 away on x", R::kNextNearPopup, {{135, 100, 101}}, 100, 100, none, 100, 100},
      {"popup 35 away on y from the box", R::kNextNearPopup, {{110, 135, 101}}, 110, 130, none, 100, 100},
      {"popup passes a unit far from the box", R::kNextNearPopup, {{110, 140, 101}, {120, 110, 102}}, 110, 130,
       {120, 110, 102}, 100, 100},
      {"popup takes 199, passes 200 and 99", R::kNextNearPopup, {{101, 90, 200}, {101, 91, 99}, {101, 92, 199}}, 100,
       100, {101, 92, 199}, 100, 100},
      {"popup backward", R::kPrevNearPopup, {{90, 90, 101}, {110, 90, 102}}, 100, 100, {90, 90, 101}, 100, 100},
      // Pointer picks: the unit pick reacts to anchor + 1 .. + 24, the target
      // pick to anchor .. + 24; the last match in sweep order wins.
      {"unit pick: anchor column misses", R::kPickUnit, {{100, 100, 2}}, 100, 110, none},
      {"unit pick: anchor + 24 hits", R::kPickUnit, {{100, 100, 2}}, 124, 124, {100, 100, 2}},
      {"unit pick: anchor + 25 misses", R::kPickUnit, {{100, 100, 2}}, 125, 110, none},
      {"unit pick: anchor row misses", R::kPickUnit, {{100, 100, 2}}, 110, 100, none},
      {"unit pick: either side", R::kPickUnit, {{100, 100, 105}}, 110, 110, {100, 100, 105}},
      {"unit pick: larger x wins", R::kPickUnit, {{100, 100, 2}, {105, 90, 3}}, 110, 110, {105, 90, 3}},
      {"unit pick: equal x, larger y wins", R::kPickUnit, {{100, 100, 2}, {100, 95, 3}}, 110, 110, {100, 100, 2}},
      {"unit pick at (0,0) reaches anchor (0,0)", R::kPickUnit, {{0, 0, 1}}, 1, 1, {0, 0, 1}},
      {"target pick: anchor column hits", R::kPickTarget, {{100, 100, 101}}, 100, 110, {100, 100, 101}},
      {"target pick: anchor row hits", R::kPickTarget, {{100, 100, 101}}, 110, 100, {100, 100, 101}},
      {"target pick: anchor + 25 misses", R::kPickTarget, {{100, 100, 101}}, 110, 125, none},
      {"target pick: 100 is no target", R::kPickTarget, {{100, 100, 100}}, 110, 110, none},
      {"target pick: player unit is no target", R::kPickTarget, {{100, 100, 3}}, 110, 110, none},
      {"target pick: last match wins", R::kPickTarget, {{100, 100, 101}, {110, 110, 102}}, 110, 110, {110, 110, 102}},
  };
  // The whole table runs on one board, so each case must begin from an empty one.
  for (const Case& c : cases) {
    // Labels any failure with the case's name.
    SCOPED_TRACE(c.name);
    // Run writes only the case's cells, so without this clear the units of earlier cases would
    // still lie on the board.
    std::fill(battle_->grids.chitGrid.cells.begin(), battle_->grids.chitGrid.cells.end(), 0);
    // The selection and the attack are value-initialised so that no answer or pop-up anchor
    // carries over from the case before.
    battle_->selection = {};
    battle_->attack = {};
    const Unit got = Run(c);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.chit, c.expected.chit);
  }
}

// Both the pointer pick and SelectNextUnit clear the HQ bonus. The pointer pick also clears the
// computer's hit count, even when it picks nothing.
TEST_F(PickingTest, PicksClearTheOldSelectionAndItsBonus) {
  Battle& b = *battle_;
  b.grids.chitGrid(100, 100) = 2;
  b.selection.selectedX = 300;
  b.selection.selectedY = 300;
  b.selection.selectedChit = 5;
  b.selection.hqBonus = 35;
  b.results.cpuHits = 3;
  // The pointer is over no unit, so the old selection at (300, 300) is dropped, leaving (0, 0, 0).
  MoveMousePointer(500, 500);  // on no chit
  PickUnitAtMouse(b);
  EXPECT_EQ(b.selection.selectedChit, 0);
  EXPECT_EQ(b.selection.selectedX, 0);
  EXPECT_EQ(b.selection.hqBonus, 0);
  EXPECT_EQ(b.results.cpuHits, 0);

  b.selection.hqBonus = 35;
  // The selection is now (0, 0), so the sweep starts there and meets the unit at (100, 100).
  SelectNextUnit(b);
  EXPECT_EQ(b.selection.selectedChit, 2);
  EXPECT_EQ(b.selection.hqBonus, 0);
}

// The units come in sweep order: (5, 5), then (5, 560), which is within the swept rows up to 565,
// then (700, 0). The fourth call finds nothing and leaves the selection at (0, 0), so the fifth
// call starts the sweep over.
TEST_F(PickingTest, SelectNextVisitsEveryUnitThenNothingThenStartsAgain) {
  Battle& b = *battle_;
  b.grids.chitGrid(5, 5) = 2;
  b.grids.chitGrid(5, 560) = 101;
  b.grids.chitGrid(700, 0) = 3;
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    SelectNextUnit(b);
    seen.push_back(b.selection.selectedChit);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 101, 3, 0, 2}));
}

// The adoption test of the callers relies on a scan leaving the candidate
// empty when it finds nothing, whatever it held before.
TEST_F(PickingTest, AScanThatFindsNothingEmptiesTheCandidateAndRecordsItsStart) {
  // The start cell is the board's only player unit, and the start never answers for itself, so the
  // forward scan comes up empty.
  Battle& b = *battle_;
  b.grids.chitGrid(10, 20) = 2;
  b.selection.candidateX = 10;
  b.selection.candidateY = 20;
  b.selection.candidateChit = 2;
  CycleNextPlayerUnit(b);
  EXPECT_EQ(b.selection.candidateChit, 0);
  EXPECT_EQ(b.selection.candidateX, 0);
  EXPECT_EQ(b.selection.candidateY, 0);
  // The start is recorded even though nothing was found.
  EXPECT_EQ(b.selection.cycleFromX, 10);
  EXPECT_EQ(b.selection.cycleFromY, 20);
  EXPECT_EQ(b.selection.scanBeforeCurrent, 0);

  // A start the backward order never visits leaves the flag at 1.
  b.selection.candidateX = 10;
  // Row 545 lies below 540, where the backward sweep begins, so the scan never passes its start.
  b.selection.candidateY = 545;
  CyclePrevPlayerUnit(b);
  EXPECT_EQ(b.selection.candidateChit, 0);
  EXPECT_EQ(b.selection.scanBeforeCurrent, 1);
}

// Starts and pop-up anchors far off the board read nothing outside the grid.
TEST_F(PickingTest, StartsOffTheBoardFindNothingAndReadNothingOutside) {
  // (799, 565) is the last cell of the forward sweep, so a scan that ran on from an off-board
  // start would reach it. The test expects these scans to find nothing.
  Battle& b = *battle_;
  b.grids.chitGrid(799, 565) = 101;
  // Starts just off each edge, followed by the int extremes.
  const int starts[][2] = {{-5, 10}, {800, 10}, {10, -1}, {10, 600}, {2147483647, -2147483647 - 1}};
  for (const auto& start : starts) {
    // The candidate is set again before each scan because the scan before it empties the
    // candidate.
    b.selection.candidateX = start[0];
    b.selection.candidateY = start[1];
    CycleNextAnyUnit(b);
    EXPECT_EQ(b.selection.candidateChit, 0);
    b.selection.candidateX = start[0];
    b.selection.candidateY = start[1];
    // The pop-up anchor is placed at the same off-board point as the start, so neither distance
    // test falls on the board.
    b.attack.popupX = start[0];
    b.attack.popupY = start[1];
    PrevTargetNearPopup(b);
    EXPECT_EQ(b.selection.candidateChit, 0);
  }
}

}  // namespace

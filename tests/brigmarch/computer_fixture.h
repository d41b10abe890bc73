#pragma once
// What the computer opponent's tests start from: the headless display open,
// a battle with its grids, and units put on the board by their values.

#include <gtest/gtest.h>

#include <memory>

#include "battle.h"
#include "platform.h"

namespace computer_test {

// Writes a unit's values at its anchor. Each test file keeps a unit record of
// its own (the field order and defaults its tables are written in); a record
// without a shaken state leaves shakenGrid as it is.
template <class Unit>
void PlaceUnit(Battle& b, const Unit& u) {
  BoardGrids& g = b.grids;
  g.chitGrid(u.x, u.y) = u.chit;
  g.strengthGrid(u.x, u.y) = u.strength;
  g.armorGrid(u.x, u.y) = u.armor;
  g.antiArmorGrid(u.x, u.y) = u.antiArmor;
  g.rangeGrid(u.x, u.y) = u.range;
  g.movedGrid(u.x, u.y) = u.moved;
  g.firedGrid(u.x, u.y) = u.fired;
  if constexpr (requires { u.shaken; }) g.shakenGrid(u.x, u.y) = u.shaken;
}

class ComputerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectHeadlessBackend();
    OpenGraphics(800, 600, 32, 60, 0);
    battle = NewBattle();
  }
  void TearDown() override { SelectHeadlessBackend(); }

  static std::unique_ptr<Battle> NewBattle() {
    auto b = std::make_unique<Battle>();
    CreateBattleGrids(*b);
    return b;
  }

  std::unique_ptr<Battle> battle;
};

}  // namespace computer_test

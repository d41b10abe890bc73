/*
 * Turns a parsed scenario into the files of a scenario folder. WriteScenarioFolder builds the
 * terrain map once. For a scenario with units, FillBattle then checks placements, starting
 * distances and the SideTotals balance before filling a fresh Battle, which is written as
 * savedata.dat. After that the battlefield, preview and one picture per chit slot are painted and
 * written, stopping at the first error; placement errors come back in the form At builds.
 */
#include "build.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "battle.h"
#include "savedbattles/battle_file.h"
#include "pictures.h"

namespace content {
namespace {

std::string At(const Scenario& s, int line, const std::string& message) {
  return s.file + ":" + std::to_string(line) + ": " + message;
}

}  // namespace

// Each unit counts 1 plus its strength, armour and anti-armour, plus 1 more for any armour and 1
// more for any anti-armour. Strength 5, armour 2 and no anti-armour give 1 + 5 + 2 + 0 + 1 + 0 =
// 9. Chits up to 15 count for the player, all others for the computer. The result of s.Chit is
// used unchecked, so every placed chit must be known.
void SideTotals(const Scenario& s, long& player, long& computer) {
  player = computer = 0;
  for (const Placed& u : s.units) {
    const ChitType* t = s.Chit(u.chit);
    const long total = 1 + t->strength + t->armour + t->antiArmour + (t->armour > 0) + (t->antiArmour > 0);
    (u.chit <= 15 ? player : computer) += total;
  }
}

// All checks run before any unit is written, so a refused scenario leaves zeroed unit grids with
// the terrain copied in.
std::string FillBattle(const Scenario& s, const TerrainMap& map, Battle& battle) {
  CreateBattleGrids(battle);
  for (Grid* g : GridsInFileOrder(battle.grids)) std::fill(g->cells.begin(), g->cells.end(), 0);
  for (int x = 0; x < 800; ++x)
    for (int y = 0; y < 600; ++y) battle.grids.terrainGrid(x, y) = map.CodeAt(x, y);
  for (const Placed& u : s.units) {
    // The ground is read 13 pixels right of and below the unit's anchor. Codes of 400 and up are
    // tested first, so the second message covers only 300 to 399.
    const int code = map.CodeAt(u.x + 13, u.y + 13);
    if (code >= 400) return At(s, u.line, "unit at " + std::to_string(u.x) + "," + std::to_string(u.y) +
                                              " stands inside woods or a house: nothing could see it or be seen by it");
    if (code >= 300) return At(s, u.line, "unit at " + std::to_string(u.x) + "," + std::to_string(u.y) +
                                              " stands in a river or on a hedge");
  }
  // Neither side may stand in reach of the other at the start, so a side
  // that waits wins nothing: the player must come forward.
  for (const Placed& c : s.units) {
    if (c.chit <= 15) continue;
    const ChitType* ct = s.Chit(c.chit);
    // Distance is the larger of the two axis gaps, and reach is at least 100. A computer unit of
    // range 60 at (400, 200) therefore reaches 100, and a player unit at (470, 260), 70 away, is
    // refused.
    const int reach = std::max(ct->range, 100);
    for (const Placed& p : s.units) {
      if (p.chit > 15) continue;
      const int d = std::max(std::abs(c.x - p.x), std::abs(c.y - p.y));
      if (d < reach)
        return At(s, p.line, "unit at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                 " starts within reach of the computer's unit placed on line " + std::to_string(c.line));
    }
  }
  long player = 0, computer = 0;
  SideTotals(s, player, computer);
  // An integer form of 0.9 to 2 times. With a computer total of 100, a player total of 90 passes
  // (900 is not below 900) and 201 fails. With no units both totals are 0 and the test passes, so
  // back() is reached only when units exist.
  if (player * 10 < computer * 9 || player > computer * 2)
    return At(s, s.units.back().line, "forces out of balance: player total " + std::to_string(player) +
                                          " against computer total " + std::to_string(computer) +
                                          " (the attacker needs 0.9 to 2 times the defender)");
  for (const Placed& u : s.units) {
    const ChitType* t = s.Chit(u.chit);
    battle.grids.chitGrid(u.x, u.y) = u.chit;
    battle.grids.strengthGrid(u.x, u.y) = t->strength;
    battle.grids.armorGrid(u.x, u.y) = t->armour;
    battle.grids.rangeGrid(u.x, u.y) = t->range;
    battle.grids.antiArmorGrid(u.x, u.y) = t->antiArmour;
  }
  // Every slot gets a name, taken from the scenario's chit or from DefaultChit and padded with
  // spaces or cut to kChitNameLength. Each byte becomes one char16_t, so the name is widened, not
  // decoded.
  for (int slot = 0; slot < kChitTypes; ++slot) {
    const int number = ChitOfSlot(slot);
    const ChitType* t = s.Chit(number);
    std::string name = t ? t->name : DefaultChit(number).name;
    name.resize(kChitNameLength, ' ');
    battle.chitName[slot] = std::u16string(name.begin(), name.end());
  }
  battle.command.commandRadius = s.commandRadius;
  battle.command.commandRangeBonus = s.commandRangeBonus;
  return {};
}

std::string WriteScenarioFolder(const Scenario& s, const std::string& folder) {
  const TerrainMap map = BuildTerrain(s);
  if (s.hasUnits) {
    auto battle = std::make_unique<Battle>();
    std::string error = FillBattle(s, map, *battle);
    if (!error.empty()) return error;
    if (!WriteBattleStateFile(*battle, folder + "/savedata.dat")) return "cannot write " + folder + "/savedata.dat";
  }
  const Canvas field = PaintBattlefield(s, map);
  std::string error = WritePng(field, folder + "/baseboard.png", false);
  if (error.empty()) error = WritePng(DrawInfo(s, field), folder + "/info.png", false);
  // A chit is written only while no error has come up, so the first failing picture's message is
  // the one returned.
  for (int slot = 0; slot < kChitTypes && error.empty(); ++slot) {
    const int number = ChitOfSlot(slot);
    const ChitType* t = s.Chit(number);
    error = WritePng(DrawChit(t ? *t : DefaultChit(number)), folder + "/chit" + std::to_string(number) + ".png", false);
  }
  return error;
}

}  // namespace content

// Turns a description into a scenario folder: battlefield, chits, preview
// and the initial battle state, written through the game's own writer.
#pragma once

#include <string>

#include "description.h"
#include "terrain.h"

struct Battle;

namespace content {

// Checks what only the finished ground can tell (a unit standing in water or
// inside woods, a side in reach of the other at the start, forces out of
// balance) and fills the battle's grids, names and command values.
// Returns "file:line: message" on a mistake, empty on success.
std::string FillBattle(const Scenario& scenario, const TerrainMap& map, Battle& battle);

// Both sides' totals as the game's score counts them (units, strength,
// armour, anti-armour, armoured and anti-armoured units).
void SideTotals(const Scenario& scenario, long& player, long& computer);

// Writes baseboard.png, info.png, the 30 chits and, for a battle,
// savedata.dat into `folder` (which must exist). `menuLabel` receives the
// label for the module menu. Returns an error text, empty on success.
std::string WriteScenarioFolder(const Scenario& scenario, const std::string& folder);

}  // namespace content

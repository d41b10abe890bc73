// A scenario description: one small text file per battle, in our own format.
//
//   # comment                          blank lines and comments are skipped
//   title "Kessel Bridge"               menu label and heading (1..21 chars)
//   brief "Take the bridge ..."         briefing lines for the preview (0..6, 1..54 chars)
//   season summer|autumn|winter|spring  colours of the ground
//   seed 7                              varies the texture of the ground
//   command 100 35                      command radius and range bonus
//   road x,y x,y ... [width N]          a road along the points
//   river x,y x,y ... [width N]         a river: a wall for both sides
//   bridge x,y                          a crossing where a road meets a river
//   woods x,y x,y x,y ...               a wood: blocks sight, cover at its edge
//   village x1,y1 x2,y2 [houses N]      houses block sight, yards give cover
//   hill x,y rx,ry                      a hill: light cover
//   hedge x,y x,y ...                   stops the computer's units, not the player's
//   trench x,y x,y ...                  field works: the best cover
//   chit N TYPE STR ARM RANGE AA "Name" a chit type (1..15 the player's, 101..115 the computer's)
//   unit N x,y [x,y ...]                units of chit N, anchored at the points
//   post x,y ...                        the computer's posts (205)
//   waypoint x,y ...                    the computer's waypoints (201)
//
// Every mistake is reported as "file:line: what is wrong".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace content {

enum class UnitType {
  kHq, kRifle, kMachineGun, kMortar, kAntiTank, kRecon, kTank, kMechanised, kEngineer, kSniper,
  kArtillery, kAtGun, kBunker,
};

struct ChitType {
  int number = 0;
  UnitType type = UnitType::kRifle;
  int strength = 0, armour = 0, range = 0, antiArmour = 0;
  std::string name;
  int line = 0;  // where it was defined, for messages
};

struct Placed {
  int chit = 0;
  int x = 0, y = 0;
  int line = 0;
};

struct Feature {
  enum Kind { kRoad, kRiver, kBridge, kWoods, kVillage, kHill, kHedge, kTrench } kind;
  std::vector<Point> points;
  double width = 0;   // roads and rivers
  int houses = 0;     // villages
  int line = 0;
};

enum class Season { kSummer, kAutumn, kWinter, kSpring };

struct Scenario {
  std::string file;  // for messages
  std::string title;
  std::vector<std::string> brief;
  Season season = Season::kSummer;
  unsigned seed = 1;
  int commandRadius = 100, commandRangeBonus = 35;
  std::vector<Feature> features;
  std::vector<ChitType> chits;  // in the order defined
  std::vector<Placed> units;
  std::vector<Placed> posts;      // chit 0
  std::vector<Placed> waypoints;  // chit 0
  bool hasUnits = true;  // false: a picture set without a battle (the top-level userstuff)

  const ChitType* Chit(int number) const;
};

// The reachable area for a unit's anchor: every sweep, pick and cycle of the
// game finds a unit there, and its picture lies wholly on the battlefield.
constexpr int kAnchorMinX = 12, kAnchorMaxX = 774, kAnchorMinY = 12, kAnchorMaxY = 540;

// Parses the text of a description. On a mistake returns nothing and puts
// "file:line: message" into `error`.
std::optional<Scenario> ParseScenario(const std::string& text, const std::string& file, std::string& error);
std::optional<Scenario> LoadScenarioFile(const std::string& path, std::string& error);

const char* UnitTypeName(UnitType type);
bool IsFixedChit(int chit);  // 13..15 and 112..114 never move

}  // namespace content

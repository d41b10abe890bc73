// A scenario's ground: what lies on every pixel of the 800 x 566 battlefield,
// the terrain codes the game reads there, and the picture drawn from it.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"
#include "description.h"

namespace content {

constexpr int kFieldWidth = 800, kFieldHeight = 566;

// Terrain codes written into the scenario (the game's ranges: markers
// 201..205, walls 300..358, computer barriers 359..398, sight blockers 400+).
constexpr int kCodeWaypoint = 201, kCodeCover1 = 202, kCodeCover2 = 203, kCodeCover3 = 204, kCodePost = 205;
constexpr int kCodeRiver = 301, kCodeHedge = 361, kCodeWoods = 401, kCodeHouse = 402;

enum class Ground : uint8_t {
  kField, kRoad, kWater, kBridge, kWoodsEdge, kWoodsCore, kYard, kHouse, kHedge, kTrench,
};

struct House {
  int x, y, w, h;
  bool ridgeAcross;  // roof ridge runs left-right
};

struct TerrainMap {
  std::vector<Ground> ground;    // [y * 800 + x], rows 0..565
  std::vector<float> height;     // hill height 0..1
  std::vector<int32_t> code;     // [x * 600 + y], 800 x 600, the terrainGrid
  std::vector<House> houses;
  std::vector<Point> bridgeDirections;  // per bridge: unit vector along the crossing

  Ground At(int x, int y) const { return ground[static_cast<size_t>(y) * kFieldWidth + x]; }
  float HeightAt(int x, int y) const { return height[static_cast<size_t>(y) * kFieldWidth + x]; }
  int32_t CodeAt(int x, int y) const { return code[static_cast<size_t>(x) * 600 + y]; }
  void SetCode(int x, int y, int32_t v) { code[static_cast<size_t>(x) * 600 + y] = v; }
};

TerrainMap BuildTerrain(const Scenario& scenario);
Canvas PaintBattlefield(const Scenario& scenario, const TerrainMap& map);

}  // namespace content

// The editor's terrain bands and the blocks of its held-button tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "battle.h"
#include "editor/editor.h"

namespace {

using Pixel = std::pair<int, int>;

struct Rect {
  int x1, x2, y1, y2;  // inclusive
};

void AddRect(std::set<Pixel>& pixels, const Rect& r) {
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y = r.y1; y <= r.y2; ++y) pixels.insert({x, y});
  }
}

// Every pixel that holds `code`, and whether any other non-zero value exists.
std::set<Pixel> PixelsHolding(const Grid& grid, int code, bool* otherValues) {
  std::set<Pixel> found;
  *otherValues = false;
  for (int x = 0; x < kGridWidth; ++x) {
    for (int y = 0; y < kGridHeight; ++y) {
      const int v = grid(x, y);
      if (v == code) found.insert({x, y});
      else if (v != 0) *otherValues = true;
    }
  }
  return found;
}

class EditorPaintersTest : public ::testing::Test {
 protected:
  void SetUp() override { battle_.grids.terrainGrid.cells.assign(kGridCells, 0); }
  Battle battle_;
};

// Each point of the walk covers columns x + 1 and x + 2 of rows y and y + 1,
// and no column from 795 on.
TEST_F(EditorPaintersTest, LinePaintersWalkAndStampTheBand) {
  enum Painter { kLos, kWall, kBarrier };
  const struct {
    const char* name;
    Painter painter;
    int sx, sy, ex, ey;
    std::vector<Rect> band;        // pixels expected, as blocks
    std::vector<Pixel> walk;       // or as the points walked, each stamped 2 x 2
  } cases[] = {
      {"horizontal", kLos, 100, 200, 110, 200, {{101, 112, 200, 201}}, {}},
      {"horizontal, clicked right to left", kWall, 110, 200, 100, 200, {{101, 112, 200, 201}}, {}},
      {"vertical", kBarrier, 300, 50, 300, 60, {{301, 302, 50, 61}}, {}},
      {"vertical, clicked bottom to top", kLos, 300, 60, 300, 50, {{301, 302, 50, 61}}, {}},
      {"45 degrees is x-major", kWall, 10, 10, 20, 20, {},
       {{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}}},
      // Truncation toward zero keeps the second point in row 12 (floor: 11).
      {"slope truncates toward zero", kBarrier, 10, 12, 13, 10, {}, {{10, 12}, {11, 12}, {12, 11}, {13, 10}}},
      {"same slope, other end first", kLos, 13, 10, 10, 12, {}, {{10, 12}, {11, 12}, {12, 11}, {13, 10}}},
      {"steep slope truncates toward zero", kWall, 12, 10, 10, 13, {}, {{12, 10}, {12, 11}, {11, 12}, {10, 13}}},
      // x 793 writes only column 794; x 794 and beyond write nothing.
      {"right-edge columns", kLos, 790, 100, 799, 100, {{791, 794, 100, 101}}, {}},
      {"bottom row 564 writes row 565", kWall, 100, 564, 110, 564, {{101, 112, 564, 565}}, {}},
      {"a point below row 564 paints nothing", kWall, 100, 500, 110, 565, {}, {}},
      {"a point above row 0 paints nothing", kBarrier, 100, -1, 100, 20, {}, {}},
      {"a point at the bottom of the grid paints nothing", kLos, 100, 599, 100, 590, {}, {}},
      {"equal ends paint nothing", kLos, 100, 100, 100, 100, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid& terrain = battle_.grids.terrainGrid;
    std::fill(terrain.cells.begin(), terrain.cells.end(), 0);
    EditorState& e = battle_.editor;
    LineTool& tool = c.painter == kLos ? e.losLineTool : c.painter == kWall ? e.wallLineTool : e.barrierLineTool;
    tool = LineTool{c.sx, c.sy, c.ex, c.ey, 2};
    const int code = c.painter == kLos ? 401 : c.painter == kWall ? 301 : 361;
    if (c.painter == kLos) PaintLosBlockLine(battle_);
    if (c.painter == kWall) PaintWallLine(battle_);
    if (c.painter == kBarrier) PaintComputerBarrierLine(battle_);

    std::set<Pixel> expected;
    for (const Rect& r : c.band) AddRect(expected, r);
    for (const Pixel& p : c.walk) AddRect(expected, {p.first + 1, p.first + 2, p.second, p.second + 1});
    bool otherValues = false;
    EXPECT_EQ(PixelsHolding(terrain, code, &otherValues), expected);
    EXPECT_FALSE(otherValues);
    const LineTool idle{};
    EXPECT_EQ(std::make_tuple(tool.startX, tool.startY, tool.endX, tool.endY, tool.state),
              std::make_tuple(idle.startX, idle.startY, idle.endX, idle.endY, idle.state));
  }
}

TEST_F(EditorPaintersTest, PainterOverwritesAnyCodeOnItsBand) {
  Grid& terrain = battle_.grids.terrainGrid;
  terrain(105, 200) = 203;  // a marker
  terrain(106, 201) = 401;  // a blocker
  battle_.editor.wallLineTool = LineTool{100, 200, 110, 200, 2};
  PaintWallLine(battle_);
  EXPECT_EQ(terrain(105, 200), 301);
  EXPECT_EQ(terrain(106, 201), 301);
}

// The stamp and erasers: "below" is the pixel and x..x+3 of rows y+1..y+4 up
// to row 560; "to the right" the pixel and y..y+3 of columns x+1..x+4 up to
// column 794. Neither leaves the grid, whatever point it is given.
TEST_F(EditorPaintersTest, HeldToolBlocksStayInTheirBoundsAndInTheGrid) {
  const struct {
    const char* name;
    bool toTheRight;
    int x, y;
    std::vector<Rect> block;
  } cases[] = {
      {"below", false, 100, 100, {{100, 100, 100, 100}, {100, 103, 101, 104}}},
      {"below, near row 560", false, 300, 558, {{300, 300, 558, 558}, {300, 303, 559, 560}}},
      {"below, at row 560", false, 300, 560, {{300, 300, 560, 560}}},
      {"below, under row 560", false, 300, 561, {}},
      {"below, at the right edge of the grid", false, 798, 100, {{798, 798, 100, 100}, {798, 799, 101, 104}}},
      {"below, left of the grid", false, -2, 100, {{0, 1, 101, 104}}},
      {"to the right", true, 100, 100, {{100, 100, 100, 100}, {101, 104, 100, 103}}},
      {"to the right, near column 794", true, 792, 100, {{792, 792, 100, 100}, {793, 794, 100, 103}}},
      {"to the right, beyond column 794", true, 795, 100, {}},
      {"to the right, at the bottom of the grid", true, 100, 598, {{100, 100, 598, 598}, {101, 104, 598, 599}}},
      {"to the right, above the grid", true, 100, -2, {{101, 104, 0, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Grid& terrain = battle_.grids.terrainGrid;
    std::fill(terrain.cells.begin(), terrain.cells.end(), 0);
    if (c.toTheRight) {
      FillBlockToTheRight(terrain, c.x, c.y, 401);
    } else {
      FillBlockBelow(terrain, c.x, c.y, 401);
    }
    std::set<Pixel> expected;
    for (const Rect& r : c.block) AddRect(expected, r);
    bool otherValues = false;
    EXPECT_EQ(PixelsHolding(terrain, 401, &otherValues), expected);

    // Erasing the same block clears exactly those pixels, whatever they held.
    std::fill(terrain.cells.begin(), terrain.cells.end(), 301);
    if (c.toTheRight) {
      FillBlockToTheRight(terrain, c.x, c.y, 0);
    } else {
      FillBlockBelow(terrain, c.x, c.y, 0);
    }
    EXPECT_EQ(PixelsHolding(terrain, 0, &otherValues), expected);
  }
}

}  // namespace
